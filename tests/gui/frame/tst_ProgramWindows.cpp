/*
 * Drives a shown main frame by mouse and keyboard, then checks what happens to its sub-windows,
 * forms, messages and stored locations. Each test builds its own Fixture, which joins a store, the
 * program's windows and the frame, so no state passes from one test to the next. Clicks go through
 * click() and chooseFromMenu(), which address the native window, so modality decides whether they
 * arrive. Answers to message boxes are queued in the fixture's messages before the action that
 * raises the question. Windows that close are watched through QPointer, because closing deletes
 * them from the event loop.
 */
#include "engine/app/QueryBuilderTexts.h"
#include "engine/query/QueryBuilder.h"
#include "gui/categories/CategoriesBrowse.h"
#include "gui/common/ProgressWindow.h"
#include "gui/frame/MainFrame.h"
#include "gui/frame/ProgramWindows.h"
#include "gui/locations/LocationFormWindow.h"
#include "gui/locations/LocationsBrowse.h"
#include "gui/reports/ReportPreview.h"
#include "gui/reports/ReportProgress.h"
#include "platform/WindowPositionStore.h"
#include "store/ProcedureNames.h"
#include "support/StoreFixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPageLayout>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#ifdef Q_OS_UNIX
#include <csignal>
#include <unistd.h>
#endif

using namespace zendrel;

// QSignalSpy keeps signal arguments as QVariant, so their types must be known to the meta-type
// system. The preview is later read back from the spy with value<ReportPreview*>().
Q_DECLARE_METATYPE(zendrel::ReportResult)
Q_DECLARE_METATYPE(zendrel::ReportPreview*)

namespace {

// The program's own windows in a running frame, on a store with two locations.
struct Fixture
{
    // The order of these members matters: positions takes its path from data, windows takes the
    // store, positions and queryBuilder, and frame takes the printer held by windows. Destruction
    // runs backwards, so the frame goes before what it refers to.
    test::StoreFixture data;
    WindowPositionStore positions{data.folder.settingsPath() + QStringLiteral("/zndl.INI")};
    QueryBuilder queryBuilder;
    ProgramWindows windows{*data.store, positions, queryBuilder, data.messages};
    MainFrame frame{*data.store, positions, windows.printer()};

    Fixture()
    {
        QueryBuilderTexts::handTo(queryBuilder.texts());
        // The frame starts windows by procedure name, so the registration has to be done before
        // openBrowse() or a menu asks for one.
        windows.registerWith(frame.windows());
        data.addCategory(QStringLiteral("News"));
        // These two locations are the base of the later counts: 3 after one form is saved, still 2
        // when a typed one is dropped.
        data.addLocation(QStringLiteral("http://one.example"), QStringLiteral("News"), QStringLiteral("One"));
        data.addLocation(QStringLiteral("http://two.example"), QStringLiteral("News"), QStringLiteral("Two"));
    }

    // Gives null when the frame starts no window or the sub-window holds another type. Each call
    // starts another browse, which the modality test relies on to get two side by side.
    LocationsBrowse* openBrowse()
    {
        QMdiSubWindow* child = frame.startWindow(QString::fromLatin1(Procedure::BrowseZENDRL));
        return child ? qobject_cast<LocationsBrowse*>(child->widget()) : nullptr;
    }
    // Counts sub-windows of the MDI area. A location form is not among them: with one browse and
    // its form open the count is 1.
    qsizetype openWindows() const { return frame.findChild<QMdiArea*>()->subWindowList().size(); }
};

// Clicks through the window system, as a user's click arrives: a window blocked by a modal one
// does not get it.
void click(QWidget* widget, QPoint at = QPoint(-1, -1))
{
    QWidget* window = widget->window();
    // A widget has a native window handle only once its window has been created, so the frame must
    // be shown before the first click. A failed QVERIFY here leaves click() alone; the calling
    // test runs on.
    QVERIFY(window->windowHandle());
    // The event is addressed to the window, so the point is mapped from widget to window
    // coordinates. (-1, -1) stands for the centre: a widget of 80 by 24 is clicked at its own (39,
    // 11).
    const QPoint point = widget->mapTo(window, at == QPoint(-1, -1) ? widget->rect().center() : at);
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, point);
}

// Opens the frame's menu `title` and chooses `item` in it, with the mouse, as a user would.
void chooseFromMenu(MainFrame& frame, const QString& title, const QString& item)
{
    QMenuBar* bar = frame.menuBar();
    QAction* top = nullptr;
    // Titles are compared with their ampersands, so callers pass "&File" and not "File". With two
    // equal titles the last one would win.
    for (QAction* action : bar->actions())
        if (action->text() == title)
            top = action;
    QVERIFY(top && top->menu());
    click(bar, bar->actionGeometry(top).center());
    QMenu* menu = top->menu();
    // The menu opens while events are processed, and its item positions are used next, so the test
    // waits until it is visible.
    QTRY_VERIFY(menu->isVisible());
    QAction* chosen = nullptr;
    for (QAction* action : menu->actions())
        if (action->text() == item)
            chosen = action;
    QVERIFY(chosen);
    click(menu, menu->actionGeometry(chosen).center());
    // An open popup grabs the mouse, so the next click would go to it if the helper returned
    // earlier.
    QTRY_VERIFY(!menu->isVisible());
}

} // namespace

class tst_ProgramWindows : public QObject
{
    Q_OBJECT

private slots:
    void formIsModalToItsBrowseOnly();
    void printSetupHoldsForTheReports();
    void exitAsksAboutAFormHoldingTyping();
    void endOfSessionClosesAFormHoldingTypingWithoutAsking_data();
    void endOfSessionClosesAFormHoldingTypingWithoutAsking();
};

// Opens a form from each of two browses and uses the second browse and the menus while the first
// form stays open, so a form that blocked more than its own browse would fail here.
void tst_ProgramWindows::formIsModalToItsBrowseOnly()
{
    Fixture f;
    f.frame.show();
    LocationsBrowse* first = f.openBrowse();
    LocationsBrowse* second = f.openBrowse();
    QVERIFY(first && second);
    // Side by side, so that a click reaches the browse it is aimed at.
    f.frame.resize(1400, 900);
    f.frame.findChild<QMdiArea*>()->tileSubWindows();

    click(first->insertButton());
    // The form is found as a child of its browse, yet must stay enabled while that browse is
    // disabled. The QPointer turns null when the form is deleted, which is how its closing is seen
    // below.
    QPointer<LocationFormWindow> firstForm = first->findChild<LocationFormWindow*>();
    QVERIFY(firstForm && firstForm->isVisible());
    QTest::keyClicks(firstForm->locationEntry(), QStringLiteral("http://typed.example"));
    QVERIFY(!first->isEnabled());
    QVERIFY(firstForm->isEnabled());
    QVERIFY(second->isEnabled());
    QVERIFY(f.frame.isEnabled());

    // The second browse works: it opens its own form, which saves.
    click(second->insertButton());
    QPointer<LocationFormWindow> secondForm = second->findChild<LocationFormWindow*>();
    QVERIFY(secondForm && secondForm->isVisible());
    QVERIFY(!second->isEnabled());
    QTest::keyClicks(secondForm->locationEntry(), QStringLiteral("http://three.example"));
    QTest::keyClicks(secondForm->descriptionEntry(), QStringLiteral("Three"));
    secondForm->categoryBox()->setEditText(QStringLiteral("News"));
    click(secondForm->okButton());
    QTRY_VERIFY(!secondForm);
    QVERIFY(second->isEnabled());
    // Two locations from the fixture plus the one saved here make 3; the text typed in the first
    // form has not been stored.
    QCOMPARE(f.data.count(f.data.store->locations().fileManager()), 3);
    QVERIFY(!first->isEnabled());
    QVERIFY(firstForm && firstForm->isVisible());

    // The frame's menus open and start windows while the first form is open.
    const qsizetype before = f.openWindows();
    chooseFromMenu(f.frame, QStringLiteral("&Browse"), QStringLiteral("&Categories"));
    QCOMPARE(f.openWindows(), before + 1);
    QVERIFY(qobject_cast<CategoriesBrowse*>(f.frame.findChild<QMdiArea*>()->activeSubWindow()->widget()));

    // The first form still holds its typing; cancelled, it gives its browse back.
    QCOMPARE(firstForm->locationEntry()->text(), QStringLiteral("http://typed.example"));
    f.data.messages.answerNext(MessageAnswer::Yes); // "Changes will be lost!"
    click(firstForm->cancelButton());
    QTRY_VERIFY(!firstForm);
    QVERIFY(first->isEnabled());
    // The categories browse was the active window before the cancel, so this also checks that
    // focus goes back to the form's own browse.
    QVERIFY(first->isAncestorOf(QApplication::focusWidget()));
}

// Follows one printer object from the set-up dialog to the report preview. The comparisons are of
// addresses, so a copy with equal settings would fail.
void tst_ProgramWindows::printSetupHoldsForTheReports()
{
    Fixture f;
    f.frame.show();
    QPrinter& programs = f.windows.printer().printer();
    chooseFromMenu(f.frame, QStringLiteral("&File"), QStringLiteral("&Print Setup ..."));
    // chooseFromMenu() has returned with the dialog still open, so the set-up must not block its
    // caller in a loop of its own.
    auto* setUp = f.frame.findChild<QPrintDialog*>();
    QVERIFY(setUp && setUp->isVisible());
    QCOMPARE(setUp->printer(), &programs);
    setUp->reject();
    // What the set-up would have chosen, had it been accepted.
    const QPageLayout small(QPageSize(QPageSize::A5), QPageLayout::Landscape, QMarginsF(8, 8, 8, 8),
                            QPageLayout::Millimeter);
    QVERIFY(programs.setPageLayout(small));

    QMdiSubWindow* child = f.frame.startWindow(QString::fromLatin1(Procedure::PrintByRating));
    auto* window = child ? qobject_cast<ProgressWindow*>(child->widget()) : nullptr;
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), QStringLiteral("Report Progress..."));
    auto* report = window->findChild<ReportProgress*>();
    QVERIFY(report);
    // The spy is attached before events are processed again. wait() counts a signal that arrives
    // during the wait, so a report that finished inside startWindow() would fail the test.
    QSignalSpy finished(report, &ReportProgress::reportFinished);
    const QPointer<QMdiSubWindow> shown(child);
    QVERIFY(finished.wait());
    QTRY_VERIFY(!shown); // the progress window closed its sub-window
    QPointer<ReportPreview> preview = finished.at(0).at(1).value<ReportPreview*>();
    QVERIFY(preview);
    QCOMPARE(preview->printer(), &programs);
    QVERIFY(preview->printer()->pageLayout().isEquivalentTo(small));
    preview->close();
    // Passes when the preview has been deleted, not merely hidden.
    QTRY_VERIFY(!preview);
}

// Chooses Exit twice with unsaved typing in a form: the answer No must leave everything open, the
// answer Yes must close it all.
void tst_ProgramWindows::exitAsksAboutAFormHoldingTyping()
{
    Fixture f;
    f.frame.show();
    LocationsBrowse* browse = f.openBrowse();
    click(browse->insertButton());
    QPointer<LocationFormWindow> form = browse->findChild<LocationFormWindow*>();
    QVERIFY(form);
    QTest::keyClicks(form->locationEntry(), QStringLiteral("http://typed.example"));
    QSignalSpy finished(&f.frame, &MainFrame::finished);

    // Kept: the form, its browse and the frame stay.
    f.data.messages.answerNext(MessageAnswer::No);
    chooseFromMenu(f.frame, QStringLiteral("&File"), QStringLiteral("E&xit"));
    // Compares the whole list, so exactly one message may have been shown, and it must be number
    // 8.
    QCOMPARE(f.data.shownNumbers(), std::vector<int>{8});
    QVERIFY(form && form->isVisible());
    QCOMPARE(f.openWindows(), 1);
    QVERIFY(f.frame.isVisible());
    QCOMPARE(finished.size(), 0);

    // Dropped: everything closes.
    f.data.messages.answerNext(MessageAnswer::Yes);
    chooseFromMenu(f.frame, QStringLiteral("&File"), QStringLiteral("E&xit"));
    QTRY_COMPARE(finished.size(), 1);
    QTRY_VERIFY(!form);
    QCOMPARE(f.openWindows(), 0);
}

void tst_ProgramWindows::endOfSessionClosesAFormHoldingTypingWithoutAsking_data()
{
    QTest::addColumn<bool>("bySignal");
    QTest::newRow("SIGTERM") << true;
    QTest::newRow("session end") << false;
}

// Ends the program in two ways, by signal and by a direct call, and expects the same result:
// windows closed, no question shown and the typing dropped.
void tst_ProgramWindows::endOfSessionClosesAFormHoldingTypingWithoutAsking()
{
    QFETCH(bool, bySignal);
#ifndef Q_OS_UNIX
    if (bySignal)
        QSKIP("SIGTERM is a Unix signal");
#endif
    Fixture f;
    f.frame.start();
    LocationsBrowse* browse = f.openBrowse();
    QVERIFY(browse);
    click(browse->insertButton());
    QPointer<LocationFormWindow> form = browse->findChild<LocationFormWindow*>();
    QVERIFY(form && form->isVisible());
    QTest::keyClicks(form->locationEntry(), QStringLiteral("http://typed.example"));
    QSignalSpy finished(&f.frame, &MainFrame::finished);
    // Empties the record of messages, so the check at the end covers just the closing. No answer
    // is queued, since none should be needed.
    f.data.messages.clear();

#ifdef Q_OS_UNIX
    // The signal goes to this very process, whose default action would be to terminate, so the
    // frame must be handling it by now. Outside Unix the if and else disappear and the call below
    // stands alone, reached just by the row without a signal.
    if (bySignal)
        ::kill(::getpid(), SIGTERM);
    else
#endif
        f.frame.closeWithoutAsking();

    QTRY_COMPARE(finished.size(), 1);
    QTRY_VERIFY(!form);
    QCOMPARE(f.openWindows(), 0);
    QVERIFY(f.data.messages.shown().empty());
    // Still the fixture's two locations: the typed one was not saved on the way out.
    QCOMPARE(f.data.count(f.data.store->locations().fileManager()), 2);
}

QTEST_MAIN(tst_ProgramWindows)
#include "tst_ProgramWindows.moc"
