/*
 * Opens the program's windows in a real main frame and checks their screen rectangles against the
 * part of the frame that can be seen. Every test builds its own Fixture, which stores one location
 * and starts a frame with the locations browse open; most then start a further window by its
 * procedure name. Tests that run an import or a merge click the window's OK button and wait for
 * its finished signal before they look at the summary. Sizes are read after a window has opened,
 * because opening one may make the frame grow.
 */
#include "gui/frame/MainFrame.h"
#include "gui/import/BrowserLoaderWindow.h"
#include "gui/import/ImportOptionsWindow.h"
#include "gui/import/MergeWindow.h"
#include "store/ProcedureNames.h"
#include "support/gui/PlaceText.h"
#include "support/gui/ProgramFrame.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QtTest>

using namespace zendrel;
using test::placeText;

namespace {

// A frame at its first-start size (no place of its own stored), with the locations browse open, as
// after the program's start.
struct Fixture : test::ProgramFrame
{
    // The one location stored here is what mergesSummaryIsSeenWhole later counts as "Read 1".
    Fixture()
    {
        data.addLocation(QStringLiteral("http://one.example/"), QStringLiteral("News"),
                         QStringLiteral("One"));
        frame.start();
        frame.startWindow(QString::fromLatin1(Procedure::BrowseZENDRL));
    }

    // The frame's window area, on the screen.
    QRect windowArea()
    {
        // The viewport leaves out the area's scroll bars, so the rectangle is what can really be
        // seen. It is read anew on each call, as the frame may have grown since the last one.
        const QWidget* viewport = frame.area().viewport();
        return QRect(viewport->mapToGlobal(QPoint(0, 0)), viewport->size());
    }
    static QRect onScreen(const QWidget& widget)
    {
        // Global coordinates let widgets with different parents be compared. For a subwindow,
        // size() takes in the title bar and border as well.
        return QRect(widget.mapToGlobal(QPoint(0, 0)), widget.size());
    }
    // Returns the widget inside the subwindow, or null when the frame opens none. Callers reach
    // the subwindow itself through parentWidget().
    QWidget* open(const char* procedure)
    {
        QMdiSubWindow* child = frame.startWindow(QString::fromLatin1(procedure));
        if (!child)
            return nullptr;
        QTest::qWait(0); // the area places it, and it takes its place
        return child->widget();
    }
};

} // namespace

class tst_WindowsSeenWhole : public QObject
{
    Q_OBJECT

private slots:
    void everyOptionWindowOpensWhole_data();
    void everyOptionWindowOpensWhole();
    void importsSummaryIsSeen();
    void mergesSummaryIsSeenWhole();
    void browserLoaderOpensInsideTheFrame();
    void aFrameTooSmallGrowsOnItsScreen();
    void reportProgressOpensCentred();
    void theBrowseFitsInALargeFont();
};

// In a 16-point font the locations browse lays its controls out to fit the screen's width: it opens
// whole inside the frame, unscrolled, with room for every control; in height too where the screen
// has it.
void tst_WindowsSeenWhole::theBrowseFitsInALargeFont()
{
    const QFont before = QApplication::font();
    QFont large = before;
    large.setPointSize(16);
    // Set before the Fixture is built, so that its widgets are laid out in the large font. The
    // inner block destroys the frame before the former font is put back.
    QApplication::setFont(large);
    {
        Fixture f;
        // value(0) gives null on an empty list, so a missing browse fails the next check and does
        // not crash the test.
        QMdiSubWindow* child = f.frame.area().subWindowList().value(0);
        QVERIFY(child);
        QTest::qWait(0);
        const QRect visible = f.frame.area().viewport()->rect();
        // A subwindow's geometry is already in the viewport's coordinates, as visible is, so
        // neither needs mapping.
        QVERIFY2(child->width() <= visible.width() && child->x() >= 0,
                 qPrintable(placeText(child->geometry(), visible)));
        QVERIFY(!f.frame.area().horizontalScrollBar()->isVisible());
        QWidget* browse = child->widget();
        QVERIFY(browse->width() >= browse->minimumSizeHint().width());
        const QRect screen = f.frame.screen()->availableGeometry();
        // The part of the frame's height that the window area cannot use. With a frame 600 high
        // and a viewport of 500 it is 100, so on a screen with 1000 free, a window that needs up
        // to 900 must fit in height.
        const int chrome = f.frame.height() - visible.height();
        if (child->minimumSizeHint().height() <= screen.height() - chrome) {
            QVERIFY2(child->height() <= visible.height() && child->y() >= 0,
                     qPrintable(placeText(child->geometry(), visible)));
            QVERIFY(!f.frame.area().verticalScrollBar()->isVisible());
        }
        // Every button can be reached and seen whole.
        for (QPushButton* button : browse->findChildren<QPushButton*>()) {
            // isVisibleTo() asks about the button within the browse, so buttons hidden on purpose
            // are passed over.
            if (!button->isVisibleTo(browse))
                continue;
            const QRect inArea(button->mapTo(f.frame.area().viewport(), QPoint(0, 0)), button->size());
            // On a low screen the window itself may reach beyond the area; its buttons are then
            // not held to this check.
            QVERIFY2(visible.contains(inArea) || !visible.contains(child->geometry()),
                     qPrintable(button->text() + QStringLiteral(": ") + placeText(inArea, visible)));
        }
    }
    QApplication::setFont(before);
}

// A report's progress window opens in the middle of the frame's window area, and where it was left
// once it has a place of its own.
void tst_WindowsSeenWhole::reportProgressOpensCentred()
{
    Fixture f;
    QMdiSubWindow* child = f.frame.startWindow(QString::fromLatin1(Procedure::PrintCategories));
    QVERIFY(child);
    const QPoint centre = f.frame.area().viewport()->rect().center();
    // QRect::center() rounds to whole pixels, so a small difference is allowed: one pixel off both
    // ways gives 2 and passes, two and one give 3 and fail.
    const QPoint offset = child->geometry().center() - centre;
    QVERIFY2(offset.manhattanLength() <= 2,
             qPrintable(placeText(child->geometry(), f.frame.area().viewport()->rect())));

    // Stored under the procedure's name, the key by which the next start finds it. The size stays
    // the same, so the position alone tells the stored place from the centred one.
    f.positions.store(QString::fromLatin1(Procedure::PrintCategories),
                      {WindowShowState::Normal, QRect(QPoint(5, 6), child->size())});
    QMdiSubWindow* again = f.frame.startWindow(QString::fromLatin1(Procedure::PrintCategories));
    QVERIFY(again);
    QCOMPARE(again->pos(), QPoint(5, 6));
}

void tst_WindowsSeenWhole::everyOptionWindowOpensWhole_data()
{
    // The column holds the name that startWindow() takes. Each row runs with a new Fixture, so
    // windows of one row take no room from the next.
    QTest::addColumn<QString>("procedure");
    QTest::newRow("import") << QString::fromLatin1(Procedure::ImportMain);
    QTest::newRow("export") << QString::fromLatin1(Procedure::Export);
    QTest::newRow("merge") << QString::fromLatin1(Procedure::ImportZENDRL);
}

void tst_WindowsSeenWhole::everyOptionWindowOpensWhole()
{
    QFETCH(QString, procedure);
    Fixture f;
    // Opened twice: the second lies beside the first, where the room left is least.
    for (int i = 0; i < 2; ++i) {
        QWidget* window = f.open(procedure.toLatin1().constData());
        QVERIFY(window);
        const QRect area = f.windowArea();
        // The parent is the subwindow, so its title bar and border must lie inside the area too.
        const QRect child = Fixture::onScreen(*window->parentWidget());
        QVERIFY2(area.contains(child), qPrintable(placeText(child, area)));
    }
    f.frame.closeWithoutAsking();
}

void tst_WindowsSeenWhole::importsSummaryIsSeen()
{
    Fixture f;
    // qobject_cast passes null through, so the next check catches both a window that did not open
    // and one of another type.
    auto* import = qobject_cast<ImportOptionsWindow*>(f.open(Procedure::ImportMain));
    QVERIFY(import);
    const QString document = f.data.folder.file(QStringLiteral("links.htm"));
    QFile file(document);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<H3>News</H3>\n<DT><A HREF=\"http://two.example/\">Two</A>\n");
    // Closing flushes the text to disk before the import reads the file.
    file.close();
    QLineEdit* name = import->fileNameBox()->lineEdit();
    // keyClicks() types after whatever is there, so any text already offered must go first.
    name->clear();
    QTest::keyClicks(name, document);
    // The spy must exist before the click, or a signal sent at once would be missed.
    QSignalSpy finished(import, &ImportOptionsWindow::importFinished);
    import->okButton()->click();
    QTRY_COMPARE(finished.size(), 1);
    QVERIFY(import->statusText()->text().startsWith(QStringLiteral("Import complete.")));
    QVERIFY(f.windowArea().contains(Fixture::onScreen(*import->statusText())));
    QVERIFY(f.data.messages.shown().empty()); // seen in the window, so no message besides
    f.frame.closeWithoutAsking();
}

void tst_WindowsSeenWhole::mergesSummaryIsSeenWhole()
{
    Fixture f;
    auto* merge = qobject_cast<MergeWindow*>(f.open(Procedure::ImportZENDRL));
    QVERIFY(merge);
    // This database merged into itself: every location is stored already.
    merge->fileEntry()->setText(f.data.store->locations().fileManager().path());
    QSignalSpy finished(merge, &MergeWindow::mergeFinished);
    merge->okButton()->click();
    QTRY_COMPARE(finished.size(), 1);
    QLabel* summary = merge->summaryText();
    // The file read is the store's own, with the Fixture's single location in it: 1 read, 1 found
    // already stored, 0 added.
    QVERIFY(summary->text().startsWith(QStringLiteral("Read 1: added 0, already stored 1")));
    QVERIFY(f.windowArea().contains(Fixture::onScreen(*summary)));
    // Its lines fit in the label: none is cut off below.
    QVERIFY(summary->heightForWidth(summary->width()) <= summary->height());
    f.frame.closeWithoutAsking();
}

void tst_WindowsSeenWhole::browserLoaderOpensInsideTheFrame()
{
    Fixture f;
    auto* import = qobject_cast<ImportOptionsWindow*>(f.open(Procedure::ImportMain));
    QVERIFY(import);
    // The button is looked up by its caption, with the & of its shortcut key; another caption
    // leaves this null and fails the check below.
    QPushButton* browsers = nullptr;
    for (QPushButton* b : import->findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("Web Browser&s..."))
            browsers = b;
    QVERIFY(browsers);
    browsers->click();
    BrowserLoaderWindow* loader = nullptr;
    // The search is repeated on every poll, since the loader may be created or shown after click()
    // returns.
    QTRY_VERIFY((loader = import->findChild<BrowserLoaderWindow*>()) && loader->isVisible());
    // For a top-level window frameGeometry() is in screen coordinates and includes the title bar,
    // so it compares with windowArea() directly.
    QVERIFY2(f.windowArea().contains(loader->frameGeometry()),
             qPrintable(placeText(loader->frameGeometry(), f.windowArea())));
    f.frame.closeWithoutAsking();
}

void tst_WindowsSeenWhole::aFrameTooSmallGrowsOnItsScreen()
{
    Fixture f;
    f.frame.resize(320, 240);
    // Waits until the small size has really taken effect; otherwise the later growth would prove
    // nothing.
    QTRY_COMPARE(f.frame.size(), QSize(320, 240));
    QWidget* import = f.open(Procedure::ImportMain);
    QVERIFY(import);
    QTest::qWait(0);
    const QRect child = Fixture::onScreen(*import->parentWidget());
    QVERIFY2(f.windowArea().contains(child), qPrintable(placeText(child, f.windowArea())));
    QVERIFY(f.frame.width() > 320 && f.frame.height() > 240);
    // frameGeometry() counts the window's decorations, and availableGeometry() leaves out space
    // taken by a task bar, so the grown frame must fit with both allowed for.
    QVERIFY(f.frame.screen()->availableGeometry().contains(f.frame.frameGeometry()));
    f.frame.closeWithoutAsking();
}

QTEST_MAIN(tst_WindowsSeenWhole)
#include "tst_WindowsSeenWhole.moc"
