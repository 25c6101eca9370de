// Draws the program's icons and its splash picture as PNG files into the folder given as the only
// argument. make-artwork.sh turns them into the .ICO and .GIF files that the program carries.
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cstdio>
#include <functional>

namespace {

using Drawing = std::function<void(QPainter&)>;

// Every drawing is made on a 256 by 256 canvas (the splash picture on its own canvas) and scaled.
QImage render(const Drawing& draw, QSize size, QSize canvas = QSize(256, 256))
{
    // A new QImage holds uninitialised pixels, so the fill below has to come before any painting.
    // Whatever a drawing does not cover stays transparent in the PNG.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Maps canvas units to pixels, so a drawing never needs to know its output size. For a
    // 16-pixel icon the factor is 16 / 256 = 0.0625, and a pen 8 units wide comes out half a pixel
    // wide. The cast to qreal keeps the division from being done in whole numbers, which would
    // give 0.
    p.scale(qreal(size.width()) / canvas.width(), qreal(size.height()) / canvas.height());
    draw(p);
    return image;
}

// Paints the disc first and then the grid inside it. The painter is left with the sea brush and
// the white pen, since those are set before save(), so a caller sets its own before it draws on.
void drawGlobe(QPainter& p, QPointF centre, qreal radius, qreal line)
{
    // The light spot sits up and to the left of the centre. The far edge of the disc is about
    // 1.495 radii from it, beyond the gradient's 1.4, and there the gradient simply holds its last
    // colour.
    QRadialGradient sea(centre - QPointF(radius * 0.35, radius * 0.35), radius * 1.4);
    sea.setColorAt(0, QColor(0xf2, 0xfa, 0xff));
    sea.setColorAt(1, QColor(0x6c, 0xb4, 0xe8));
    p.setBrush(sea);
    p.setPen(QPen(Qt::white, line * 1.3));
    p.drawEllipse(centre, radius, radius);

    // The horizontal lines span the full diameter, but half a radius above or below the centre the
    // disc is only about 0.87 of that wide. The clip cuts off the ends, and restore() lifts it
    // again so that later drawing is not cut.
    QPainterPath clip;
    clip.addEllipse(centre, radius, radius);
    p.save();
    p.setClipPath(clip);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x1d, 0x4f, 0x8a), line, Qt::SolidLine, Qt::RoundCap));
    p.drawEllipse(centre, radius * 0.42, radius);
    p.drawLine(QPointF(centre.x(), centre.y() - radius), QPointF(centre.x(), centre.y() + radius));
    for (qreal f : {-0.5, 0.0, 0.5}) {
        const qreal y = centre.y() + f * radius;
        p.drawLine(QPointF(centre.x() - radius, y), QPointF(centre.x() + radius, y));
    }
    p.restore();
}

// Takes the ribbon's outer rectangle; the outline is 6 canvas units wide whatever the size, so it
// reaches 3 units beyond that rectangle.
void drawRibbon(QPainter& p, QRectF r)
{
    QPainterPath ribbon;
    ribbon.moveTo(r.topLeft());
    ribbon.lineTo(r.topRight());
    ribbon.lineTo(r.bottomRight());
    // The notch point rises 45% of the width above the lower edge. For the program icon's ribbon,
    // 52 wide with its bottom at 110, that is 110 - 23.4 = 86.6 at x = 194.
    ribbon.lineTo(r.center().x(), r.bottom() - r.width() * 0.45);
    ribbon.lineTo(r.bottomLeft());
    ribbon.closeSubpath();
    QLinearGradient red(r.topLeft(), r.topRight());
    red.setColorAt(0, QColor(0xe2, 0x4a, 0x35));
    red.setColorAt(1, QColor(0xb3, 0x25, 0x1a));
    p.setBrush(red);
    p.setPen(QPen(Qt::white, 6, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.drawPath(ribbon);
}

void drawTile(QPainter& p, QColor top, QColor bottom)
{
    // The gradient is given in canvas coordinates and ends where the tile does: 12 + 232 = 244. If
    // the tile moves, both numbers must follow.
    QLinearGradient g(0, 12, 0, 244);
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.setBrush(g);
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(12, 12, 232, 232), 44, 44);
}

// The program's icon: a globe with a bookmark ribbon on a blue tile.
void drawProgramIcon(QPainter& p)
{
    // Later shapes cover earlier ones, so the order is tile, globe, ribbon. The ribbon starts at y
    // = 6, above the tile's edge at 12, and overlaps the globe's right side.
    drawTile(p, QColor(0x4f, 0x9b, 0xe0), QColor(0x1d, 0x4f, 0x8a));
    drawGlobe(p, QPointF(122, 136), 84, 9);
    drawRibbon(p, QRectF(168, 6, 52, 104));
}

// Forms and small windows: an index card with a link on it.
void drawCardIcon(QPainter& p)
{
    p.setPen(QPen(QColor(0x7a, 0x5b, 0x1e), 8));
    QLinearGradient paper(0, 40, 0, 220);
    paper.setColorAt(0, QColor(0xff, 0xf8, 0xdc));
    paper.setColorAt(1, QColor(0xf2, 0xdc, 0x9b));
    p.setBrush(paper);
    p.drawRoundedRect(QRectF(16, 44, 224, 172), 18, 18);
    p.setPen(QPen(QColor(0xd8, 0x4b, 0x3a), 8));
    p.drawLine(QPointF(20, 92), QPointF(236, 92));
    p.setPen(QPen(QColor(0x8f, 0xb3, 0xd9), 7));
    for (int y : {128, 160, 192})
        p.drawLine(QPointF(32, y), QPointF(120, y));
    // Two chain links.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x1d, 0x4f, 0x8a), 16, Qt::SolidLine, Qt::RoundCap));
    p.save();
    // Moving before turning makes (176, 156) the pivot; the other way round the offset itself
    // would be turned. The links are then placed about the origin and overlap from x = -8 to 8.
    // Their corner radius of 20 is half their height, which makes the ends round.
    p.translate(176, 156);
    p.rotate(-40);
    p.drawRoundedRect(QRectF(-62, -20, 70, 40), 20, 20);
    p.drawRoundedRect(QRectF(-8, -20, 70, 40), 20, 20);
    p.restore();
}

// The export window: a page with an arrow leaving it.
void drawExportIcon(QPainter& p)
{
    p.setPen(QPen(QColor(0x55, 0x55, 0x66), 8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::white);
    QPainterPath page;
    page.moveTo(28, 16);
    page.lineTo(128, 16);
    page.lineTo(172, 60);
    page.lineTo(172, 240);
    page.lineTo(28, 240);
    page.closeSubpath();
    p.drawPath(page);
    p.drawPolyline(QPolygonF({QPointF(128, 16), QPointF(128, 60), QPointF(172, 60)}));
    p.setPen(QPen(QColor(0x8f, 0xb3, 0xd9), 9, Qt::SolidLine, Qt::RoundCap));
    for (int y : {100, 132, 164, 196})
        p.drawLine(QPointF(52, y), QPointF(140, y));
    // Drawn after the page and its text lines because it covers part of them; its tip at x = 246
    // stands well past the page's edge at 172.
    QPainterPath arrow;
    arrow.moveTo(100, 128);
    arrow.lineTo(176, 128);
    arrow.lineTo(176, 90);
    arrow.lineTo(246, 156);
    arrow.lineTo(176, 222);
    arrow.lineTo(176, 184);
    arrow.lineTo(100, 184);
    arrow.closeSubpath();
    QLinearGradient green(0, 90, 0, 222);
    green.setColorAt(0, QColor(0x5c, 0xc4, 0x4f));
    green.setColorAt(1, QColor(0x2a, 0x8a, 0x2a));
    p.setBrush(green);
    p.setPen(QPen(QColor(0x1e, 0x5e, 0x1e), 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(arrow);
}

// The dynamic filter switch: a funnel.
void drawFilterIcon(QPainter& p)
{
    QPainterPath funnel;
    funnel.moveTo(24, 36);
    funnel.lineTo(232, 36);
    funnel.lineTo(150, 132);
    funnel.lineTo(150, 220);
    funnel.lineTo(106, 244);
    funnel.lineTo(106, 132);
    funnel.closeSubpath();
    QLinearGradient amber(24, 0, 232, 0);
    amber.setColorAt(0, QColor(0xff, 0xc8, 0x3d));
    amber.setColorAt(1, QColor(0xe0, 0x84, 0x12));
    p.setBrush(amber);
    p.setPen(QPen(QColor(0x7a, 0x45, 0x05), 10, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(funnel);
    p.setPen(QPen(QColor(0xff, 0xf1, 0xc4), 8, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(60, 56), QPointF(196, 56));
}

// The picture of the splash and About windows, in the proportions 71 by 55.
const QSize kPictureCanvas(284, 220);

void drawPicture(QPainter& p)
{
    QLinearGradient sky(0, 0, 0, 220);
    sky.setColorAt(0, QColor(0x1d, 0x4f, 0x8a));
    sky.setColorAt(1, QColor(0x4f, 0x9b, 0xe0));
    p.fillRect(QRectF(0, 0, 284, 220), sky);
    // The rings have radii 60, 82 and so on up to 170, in white at 60 of 255 opacity. They must be
    // drawn before the globe: the painter still has no brush here, whereas drawGlobe() leaves one
    // set that would fill them.
    p.setPen(QPen(QColor(255, 255, 255, 60), 2));
    for (int i = 0; i < 6; ++i)
        p.drawEllipse(QPointF(70, 118), 60.0 + i * 22, 60.0 + i * 22);
    drawGlobe(p, QPointF(70, 118), 50, 5);
    drawRibbon(p, QRectF(96, 52, 28, 56));

    QFont title(QStringLiteral("DejaVu Sans"));
    title.setBold(true);
    // A pixel size is measured in canvas units, so the text fits its box whatever the screen
    // resolution is.
    title.setPixelSize(33);
    p.setFont(title);
    // The shadow goes down first, 2 units right of and below the white title that then covers it.
    p.setPen(QColor(0, 0, 0, 90));
    p.drawText(QRectF(132, 80, 150, 44), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Zendrel"));
    p.setPen(Qt::white);
    p.drawText(QRectF(130, 78, 150, 44), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Zendrel"));

    QFont line(QStringLiteral("DejaVu Sans"));
    line.setPixelSize(14);
    p.setFont(line);
    p.setPen(QColor(0xe8, 0xf4, 0xff));
    p.drawText(QRectF(132, 124, 146, 44), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
               QStringLiteral("Your catalogue of web locations"));
}

bool save(const QImage& image, const QString& path)
{
    if (image.save(path))
        return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    // Fonts need the application object. It also takes the options Qt knows out of argc and argv,
    // which is why the argument count is tested after it is built.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: DrawArtwork FOLDER\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    struct Icon
    {
        const char* name;
        Drawing draw;
    };
    const Icon icons[] = {{"zendrel", drawProgramIcon},
                          {"card", drawCardIcon},
                          {"export", drawExportIcon},
                          {"filter", drawFilterIcon}};
    // save() stands to the left of && below, so one failed file does not keep the others from
    // being tried, yet still makes the exit status 1. Four drawings in seven sizes give 28 icon
    // files, named like card-16.png.
    bool ok = true;
    for (const Icon& icon : icons) {
        for (int size : {16, 24, 32, 48, 64, 128, 256})
            ok = save(render(icon.draw, QSize(size, size)),
                      out.filePath(QStringLiteral("%1-%2.png").arg(QLatin1String(icon.name)).arg(size))) &&
                 ok;
    }
    ok = save(render(drawPicture, kPictureCanvas, kPictureCanvas),
              out.filePath(QStringLiteral("picture.png"))) &&
         ok;
    return ok ? 0 : 1;
}
