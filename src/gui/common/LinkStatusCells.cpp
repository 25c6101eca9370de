/*
 * Supplies the extra cell roles that show a location's last link check. data() turns away other
 * columns and roles, then asks resultOf() for the record's result, which comes from a cache or
 * from the locations file. The result becomes an icon, a tooltip or accessible text. The cache
 * belongs to each object and is emptied when locations change, while the drawn icons are shared by
 * all lists.
 */
#include "gui/common/LinkStatusCells.h"

#include "store/DataDictionary.h"
#include "store/Store.h"

#include <QDateTime>
#include <QLocale>
#include <QPainter>

namespace zendrel {

namespace {

QColor colourOf(LinkOutcome outcome)
{
    switch (outcome) {
    case LinkOutcome::Ok:
        return QColor(0x2e, 0x8b, 0x57);
    case LinkOutcome::Moved:
        return QColor(0x1e, 0x6f, 0xd9);
    case LinkOutcome::Gone:
        return QColor(0xc6, 0x28, 0x28);
    case LinkOutcome::Failed:
        return QColor(0xe0, 0x7b, 0x00);
    case LinkOutcome::Unreachable:
        return QColor(0x75, 0x75, 0x75);
    case LinkOutcome::Certificate:
        return QColor(0x8e, 0x24, 0xaa);
    }
    // Reached only by a value outside the listed outcomes. Without a default in the switch,
    // compilers can warn when a new outcome has no colour.
    return Qt::black;
}

// A dot in the outcome's colour with a mark that tells the outcomes apart without colour as well.
QPixmap dot(LinkOutcome outcome, int size, qreal ratio)
{
    // The pixmap is sized in device pixels, but drawing uses logical units: size 16 at ratio 2
    // gives 32 by 32 pixels, still painted as 0 to 16. The ratio has to be set before the painter
    // starts.
    QPixmap p(int(size * ratio), int(size * ratio));
    p.setDevicePixelRatio(ratio);
    p.fill(Qt::transparent);
    QPainter painter(&p);
    painter.setRenderHint(QPainter::Antialiasing);
    // One unit is left free around the circle so that its smoothed edge is not cut off. At size 16
    // it runs from 1 to 15 with its centre at 8, and the mark reaches d = 16 / 4.5, about 3.6,
    // from there.
    const QRectF r(1, 1, size - 2, size - 2);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colourOf(outcome));
    painter.drawEllipse(r);
    painter.setPen(QPen(Qt::white, size / 8.0, Qt::SolidLine, Qt::RoundCap));
    const QPointF c = r.center();
    const qreal d = size / 4.5;
    switch (outcome) {
    case LinkOutcome::Ok:
        painter.drawPolyline(
            QPolygonF{{c.x() - d, c.y()}, {c.x() - d / 3, c.y() + d * 0.8}, {c.x() + d, c.y() - d}});
        break;
    case LinkOutcome::Moved:
        painter.drawLine(QPointF(c.x() - d, c.y()), QPointF(c.x() + d, c.y()));
        painter.drawPolyline(QPolygonF{
            {c.x() + d / 4, c.y() - d * 0.8}, {c.x() + d, c.y()}, {c.x() + d / 4, c.y() + d * 0.8}});
        break;
    case LinkOutcome::Gone:
    case LinkOutcome::Certificate:
        painter.drawLine(QPointF(c.x() - d, c.y() - d), QPointF(c.x() + d, c.y() + d));
        painter.drawLine(QPointF(c.x() - d, c.y() + d), QPointF(c.x() + d, c.y() - d));
        break;
    case LinkOutcome::Failed:
        painter.drawLine(QPointF(c.x(), c.y() - d), QPointF(c.x(), c.y() + d / 4));
        // The round cap of the pen turns this single point into the dot of an exclamation mark.
        painter.drawPoint(QPointF(c.x(), c.y() + d));
        break;
    case LinkOutcome::Unreachable:
        painter.drawLine(QPointF(c.x() - d, c.y()), QPointF(c.x() + d, c.y()));
        break;
    }
    return p;
}

} // namespace

LinkStatusCells::LinkStatusCells(Store& store, int locationColumn, QObject* parent)
    : QObject(parent), m_store(store), m_column(locationColumn)
{
    // The whole cache goes, since the notice is not examined for which records changed. Passing
    // `this` as context ends the connection with the object.
    connect(&store.changes(), &ChangeNotice::changed, this, [this](const CatalogueChange& change) {
        if (change.touchesLocations())
            m_results.clear();
    });
}

QIcon LinkStatusCells::icon(LinkOutcome outcome)
{
    static QHash<int, QIcon> made;
    // A first request inserts a null icon, which is filled in place through the reference; later
    // requests find it ready.
    QIcon& i = made[int(outcome)];
    if (i.isNull()) {
        // One pixmap for normal and one for double-density screens, so that Qt can pick the
        // sharper match.
        for (qreal ratio : {1.0, 2.0})
            i.addPixmap(dot(outcome, 16, ratio));
    }
    return i;
}

QString LinkStatusCells::describe(const LinkResult& r)
{
    QString text = LinkOutcomes::title(r.outcome);
    // A code of zero or less is left out; 404 adds " (404)" after the title.
    if (r.code > 0)
        text += QStringLiteral(" (%1)").arg(r.code);
    if (r.outcome == LinkOutcome::Moved)
        text +=
            (r.permanent ? QStringLiteral(" for good to ") : QStringLiteral(" for now to ")) + r.finalAddress;
    // The stored seconds since the epoch are turned into local time before the date is taken, so
    // the day shown is the user's own.
    return text + QStringLiteral(", checked ") +
           QLocale().toString(QDateTime::fromSecsSinceEpoch(r.checked).date(), QLocale::LongFormat);
}

std::optional<LinkResult> LinkStatusCells::resultOf(const StoredRecord& record)
{
    // The cached value is itself optional: a key that is present with no result means the record
    // was looked up and had none. Keeping that too spares a file lookup at each repaint of an
    // unchecked location.
    const auto it = m_results.constFind(record.position);
    if (it != m_results.constEnd())
        return *it;
    std::optional<LinkResult> found;
    FileManager& fm = m_store.locations().fileManager();
    if (fm.file())
        found =
            LinkResults(*fm.file()).find(record.position, record.values[LocationField::Location].toString());
    m_results.insert(record.position, found);
    return found;
}

QVariant LinkStatusCells::data(const StoredRecord& record, int column, int role)
{
    // These tests come before resultOf() so that painting other cells or asking for other roles
    // never reads the file.
    if (column != m_column ||
        (role != Qt::DecorationRole && role != Qt::ToolTipRole && role != Qt::AccessibleTextRole))
        return {};
    const std::optional<LinkResult> r = resultOf(record);
    if (!r)
        return {};
    switch (role) {
    case Qt::DecorationRole:
        return icon(r->outcome);
    case Qt::ToolTipRole:
        return describe(*r);
    // Only the accessible text is left here, as the test above let through three roles. It repeats
    // the location itself, because a screen reader reads this text in place of the displayed one.
    default:
        return record.values[LocationField::Location].toString() + QStringLiteral(", link ") +
               LinkOutcomes::title(r->outcome).toLower();
    }
}

} // namespace zendrel
