#include "gui/common/HelpViewer.h"
#include "gui/frame/MainFrame.h"
#include "gui/reports/ReportPreview.h"
#include "store/ProcedureNames.h"
#include "support/gui/EveryWindow.h"
#include "support/gui/OpenedWindow.h"
#include "support/gui/PlaceText.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

using namespace zendrel;
using test::placeText;

// Every window on a screen of 1400 by 900 pixels at twice the scale (700 by 450 of the windows' own
// units), as a user with a high-density screen sees it, or (built with ZENDREL_LARGE_FONT) at the
// normal scale in a 16-point font: each opens whole, on the screen or inside the frame's window area,
// and so does the help page its F1 shows.
class tst_EveryWindowAtTwiceTheScale : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void opensWhole_data() { test::addEveryWindow(); }
    void opensWhole();
    void theReportPreviewOpensWhole();
};

// A report ends in its print preview, a window of its own.
void tst_EveryWindowAtTwiceTheScale::theReportPreviewOpensWhole()
{
    test::OpenedWindow w(QString::fromLatin1(Procedure::PrintCategories));
    QPointer<ReportPreview> preview;
    QVERIFY(QTest::qWaitFor([&] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<ReportPreview*>(widget); p && p->isVisible())
                preview = p;
        return !preview.isNull();
    }));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY2(screen.contains(preview->geometry()), qPrintable(placeText(preview->geometry(), screen)));
    preview->close();
}

void tst_EveryWindowAtTwiceTheScale::initTestCase()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    QVERIFY(screen);
#ifdef ZENDREL_LARGE_FONT
    QCOMPARE(screen->geometry().size(), QSize(1400, 900));
    QFont large = QApplication::font();
    large.setPointSize(16);
    QApplication::setFont(large);
#else
    QCOMPARE(screen->geometry().size(), QSize(700, 450));
#endif
}

void tst_EveryWindowAtTwiceTheScale::opensWhole()
{
    QFETCH(QString, procedure);
    QFETCH(QStringList, steps);
    test::OpenedWindow w(procedure, steps);
    QVERIFY2(w.window, qPrintable(w.failure));
    QTest::qWait(0); // the sub-windows take their places
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // (The window manager's decorations around a window are its own.)
    QVERIFY2(screen.contains(w.frame.geometry()), qPrintable(placeText(w.frame.geometry(), screen)));
    if (w.window->isWindow()) {
        QVERIFY2(screen.contains(w.window->geometry()), qPrintable(placeText(w.window->geometry(), screen)));
    } else {
        // Every sub-window on the way, and the one reached, inside the area.
        const QRect area = w.frame.area().viewport()->rect();
        for (const QMdiSubWindow* child : w.frame.area().subWindowList())
            QVERIFY2(area.contains(child->geometry()), qPrintable(placeText(child->geometry(), area)));
    }
    QFETCH(QString, page);
    if (page.isEmpty())
        return;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    QPointer<HelpViewer> viewer = w.frame.helpViewer();
    QVERIFY(viewer && viewer->isVisible());
    QVERIFY2(screen.contains(viewer->geometry()), qPrintable(placeText(viewer->geometry(), screen)));
}

int main(int argc, char** argv)
{
    // A screen of 1400 by 900 pixels, at twice the scale (or in a large font).
    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("screen.json"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(R"({"screens": [{"name": "wide", "x": 0, "y": 0, "width": 1400, "height": 900,
                        "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})") <= 0)
        return 1;
    file.close();
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + QFile::encodeName(config));
#ifndef ZENDREL_LARGE_FONT
    qputenv("QT_SCALE_FACTOR", "2");
#endif
    QApplication app(argc, argv);
    tst_EveryWindowAtTwiceTheScale test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_EveryWindowAtTwiceTheScale.moc"
