/*
 * Tests the link check, the merging of duplicates, and the places where both show up: the
 * locations list and the frame's menus. Checks run against a small web server inside the test,
 * whose routes decide status, redirect target and delay. Start only begins a run; the outcomes
 * arrive through the event loop, so the tests wait for runFinished before they read the counters,
 * the summary or the store. Routes, stored locations and limits therefore have to be in place
 * before Start is pressed. Address replacement and merging act on the store at once and are
 * checked there by address.
 */
#include "engine/links/LinkResults.h"
#include "gui/common/ListEnhancer.h"
#include "gui/links/DuplicatesWindow.h"
#include "gui/links/LinkCheckWindow.h"
#include "store/DataDictionary.h"
#include "store/ProcedureNames.h"
#include "support/gui/BrowseFixture.h"
#include "support/gui/ProgramFrame.h"
#include "support/LocalWebServer.h"
#include "support/LocationPositions.h"
#include "support/StoreFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTreeWidget>
#include <QtTest>

using namespace zendrel;
using namespace zendrel::test;

class tst_LinkWindows : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the other slots, so that requests to the local server are not sent through
    // a proxy set on the machine.
    void initTestCase() { LocalWebServer::bypassProxies(); }
    void checkShowsOutcomesAndUsesNewAddress();
    void aNewAddressStoredAlreadyIsLeftAlone();
    void stopKeepsWhatWasFound();
    void enterStartsTheCheck_data();
    void enterStartsTheCheck();
    void categoryListFollowsCategoryChanges_data();
    void categoryListFollowsCategoryChanges();
    void duplicatesAreMergedIntoTheTickedOne();
    void browseShowsEachOutcome();
    void openedFromTheBrowseMenuAndTheList();
};

void tst_LinkWindows::checkShowsOutcomesAndUsesNewAddress()
{
    LocalWebServer server;
    // A route with no settings answers as a good page. Only /ok, /old and /gone are stored below;
    // /ok2 exists just as the target of the redirect, so the run has one ok, one moved and one
    // gone.
    server.route("/ok", {});
    server.route("/old", {.status = 301, .location = "/ok2"});
    server.route("/ok2", {});
    server.route("/gone", {.status = 404});
    StoreFixture f;
    QVERIFY(f.addCategory(QStringLiteral("Web")));
    for (const char* path : {"/ok", "/old", "/gone"})
        QVERIFY(f.addLocation(server.url(QString::fromLatin1(path)), QStringLiteral("Web")));
    LinkCheckWindow window(*f.store);
    window.show();
    // There is nothing to replace until a run has found a moved location.
    QVERIFY(!window.useNewAddressButton()->isEnabled());
    QSignalSpy finished(&window, &LinkCheckWindow::runFinished);
    QTest::mouseClick(window.startButton(), Qt::LeftButton);
    QVERIFY(finished.wait(20000));
    QCOMPARE(window.outcomeCount(LinkOutcome::Ok)->text(), QStringLiteral("1"));
    QCOMPARE(window.outcomeCount(LinkOutcome::Moved)->text(), QStringLiteral("1"));
    QCOMPARE(window.outcomeCount(LinkOutcome::Gone)->text(), QStringLiteral("1"));
    // The bar counts locations, not requests: three, although following /old leads to a fourth
    // page.
    QCOMPARE(window.progressBar()->value(), 3);
    QVERIFY(window.summaryText()->text().startsWith(QStringLiteral("Checked 3 locations: 1 ok, 1 moved")));
    QVERIFY(window.startButton()->isEnabled());
    QVERIFY(!window.stopButton()->isEnabled());

    QVERIFY(window.useNewAddressButton()->isEnabled());
    QTest::mouseClick(window.useNewAddressButton(), Qt::LeftButton);
    QCOMPARE(window.summaryText()->text(), QStringLiteral("1 address replaced by its new one."));
    // positionOf gives -1 for an address that is not stored. The old one is gone and the new one
    // present, so the record was changed in place of being left beside a second one.
    QCOMPARE(positionOf(f, server.url(QStringLiteral("/old"))), -1);
    QVERIFY(positionOf(f, server.url(QStringLiteral("/ok2"))) > 0);
    // The one moved location has been dealt with, so the button has no work left.
    QVERIFY(!window.useNewAddressButton()->isEnabled());
}

// A location that moved to an address another location has keeps its own: the two are duplicates.
void tst_LinkWindows::aNewAddressStoredAlreadyIsLeftAlone()
{
    // Here the redirect target is itself a stored location, which is what sets this case apart
    // from the test above.
    LocalWebServer server;
    server.route("/old", {.status = 301, .location = "/new"});
    server.route("/new", {});
    StoreFixture f;
    QVERIFY(f.addCategory(QStringLiteral("Web")));
    for (const char* path : {"/old", "/new"})
        QVERIFY(f.addLocation(server.url(QString::fromLatin1(path)), QStringLiteral("Web")));
    LinkCheckWindow window(*f.store);
    window.show();
    QSignalSpy finished(&window, &LinkCheckWindow::runFinished);
    QTest::mouseClick(window.startButton(), Qt::LeftButton);
    QVERIFY(finished.wait(20000));
    // The move alone enables the button; that the address is taken comes out only when the
    // replacement is tried.
    QVERIFY(window.useNewAddressButton()->isEnabled());
    QTest::mouseClick(window.useNewAddressButton(), Qt::LeftButton);
    QCOMPARE(window.summaryText()->text(),
             QStringLiteral("No address replaced. 1 left as it was: the new address is another "
                            "location's already."));
    QVERIFY(positionOf(f, server.url(QStringLiteral("/old"))) > 0);
    QVERIFY(positionOf(f, server.url(QStringLiteral("/new"))) > 0);
}

void tst_LinkWindows::stopKeepsWhatWasFound()
{
    LocalWebServer server;
    StoreFixture f;
    QVERIFY(f.addCategory(QStringLiteral("Web")));
    for (int i = 0; i < 20; ++i) {
        // With one request at a time, 20 pages of 30 ms take at least 600 ms, which leaves time to
        // press Stop while the run is under way.
        server.route("/p" + QByteArray::number(i), {.delayMs = 30});
        QVERIFY(f.addLocation(server.url(QStringLiteral("/p%1").arg(i)), QStringLiteral("Web")));
    }
    LinkCheckWindow window(*f.store);
    // Must come before Start. With more requests at once, the run could be over before Stop is
    // clicked.
    window.setLimits({.perHost = 1, .total = 1});
    window.show();
    QSignalSpy finished(&window, &LinkCheckWindow::runFinished);
    QTest::mouseClick(window.startButton(), Qt::LeftButton);
    // Holds directly after the click, before the event loop has had a turn.
    QVERIFY(window.stopButton()->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(window.progressBar()->value() >= 2, 10000);
    QTest::mouseClick(window.stopButton(), Qt::LeftButton);
    QVERIFY(finished.wait(5000));
    QVERIFY(window.summaryText()->text().startsWith(QStringLiteral("Stopped after ")));
    // Read back from the locations file by a separate object, so this shows what was stored and
    // not what the window remembers. At least the 2 seen on the bar must be there, and fewer than
    // 20, or Stop had no effect.
    std::vector<LinkResult> kept;
    QVERIFY(LinkResults(locationsFile(f)).all(&kept).ok());
    QVERIFY(kept.size() >= 2 && kept.size() < 20);
}

void tst_LinkWindows::enterStartsTheCheck_data()
{
    // Rows name the control in words, because the window does not exist yet when the data is made;
    // the test maps the word to the widget.
    QTest::addColumn<QString>("control");
    QTest::newRow("category") << "category";
    QTest::newRow("days") << "days";
    QTest::newRow("every location") << "every location";
    QTest::newRow("start") << "start";
}

// Enter where the keyboard is starts a check, as Start does; the keypad's Enter too.
void tst_LinkWindows::enterStartsTheCheck()
{
    QFETCH(QString, control);
    StoreFixture f;
    QVERIFY(f.addCategory(QStringLiteral("Mail")));
    // A mailto address is not something to request from a web server, so the run ends without any
    // network: 0 checked and 1 passed over.
    QVERIFY(f.addLocation(QStringLiteral("mailto:someone@example.org"), QStringLiteral("Mail")));
    LinkCheckWindow window(*f.store);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QHash<QString, QWidget*> controls{{QStringLiteral("category"), window.categoryChoice()},
                                            {QStringLiteral("days"), window.olderThanBox()},
                                            {QStringLiteral("every location"), window.everyLocationBox()},
                                            {QStringLiteral("start"), window.startButton()}};
    // An unknown word gives a null pointer, so a misspelt row fails on the next line instead of
    // crashing.
    QWidget* focus = controls.value(control);
    QVERIFY(focus);
    focus->setFocus();
    QSignalSpy finished(&window, &LinkCheckWindow::runFinished);
    QTest::keyClick(focus, Qt::Key_Return);
    QTRY_COMPARE(finished.count(), 1);
    QCOMPARE(window.summaryText()->text(),
             QStringLiteral("Checked 0 locations: 0 ok, 0 moved, 0 gone, 0 failed, 0 unreachable, 0 "
                            "certificate faults; 1 other address passed over."));
    // The keypad sends Key_Enter, not the Key_Return used above, so it needs a check of its own.
    // It goes to the category list whichever row is running.
    QTest::keyClick(window.categoryChoice(), Qt::Key_Enter, Qt::KeypadModifier);
    QTRY_COMPARE(finished.count(), 2);
}

void tst_LinkWindows::categoryListFollowsCategoryChanges_data()
{
    // A change is a verb, a category and, for a rename, the new name. The test splits it at
    // spaces, so category names here must be single words.
    QTest::addColumn<QString>("change");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QString>("chosen");
    const QString every = QStringLiteral("(every category)");
    QTest::newRow("added") << "add Films" << QStringList{every, "Films", "News", "Web"} << "News";
    // The renamed category moves to its place in the order: News, Web becomes Daily, Web, with
    // Daily still chosen.
    QTest::newRow("the chosen one renamed")
        << "rename News Daily" << QStringList{every, "Daily", "Web"} << "Daily";
    QTest::newRow("another renamed") << "rename Web Sites" << QStringList{every, "News", "Sites"} << "News";
    QTest::newRow("the chosen one deleted") << "delete News" << QStringList{every, "Web"} << every;
    QTest::newRow("another deleted") << "delete Web" << QStringList{every, "News"} << "News";
}

// While the window is open, its category list shows the categories as they are now; the one chosen
// stays chosen, under its new name when renamed, and gives way to every category when deleted.
void tst_LinkWindows::categoryListFollowsCategoryChanges()
{
    QFETCH(QString, change);
    StoreFixture f;
    // As the desktop program keeps it: every change is noticed.
    f.store->undo().setRecording(true);
    QVERIFY(f.addCategory(QStringLiteral("News")));
    QVERIFY(f.addCategory(QStringLiteral("Web")));
    LinkCheckWindow window(*f.store);
    window.show();
    QComboBox* box = window.categoryChoice();
    // All rows start from the same state, with News chosen out of News and Web; the expected
    // choice depends on whether the change touches News.
    box->setCurrentIndex(box->findText(QStringLiteral("News")));
    QCOMPARE(box->currentText(), QStringLiteral("News"));

    const QStringList words = change.split(QLatin1Char(' '));
    if (words[0] == QLatin1String("add")) {
        QVERIFY(f.addCategory(words[1]));
    } else if (words[0] == QLatin1String("rename")) {
        std::optional<CategoryRecord> category = f.fetchCategory(words[1]);
        QVERIFY(category);
        category->category = words[2];
        QCOMPARE(f.store->categories().update(*category), Outcome::Done);
    } else {
        // deleteRecord takes no argument and works on the record fetched last, so this fetch is
        // what picks the category to delete.
        QVERIFY(f.fetchCategory(words[1]));
        QCOMPARE(f.store->categories().deleteRecord(), Outcome::Done);
    }
    QVERIFY(f.messages.shown().empty());
    // The window hears of the change through a posted event. Without this line the list would be
    // read before it is refreshed.
    QCoreApplication::sendPostedEvents();

    QStringList listed;
    for (int i = 0; i < box->count(); ++i)
        listed << box->itemText(i);
    // QTEST compares with the column of that name in the current data row.
    QTEST(listed, "listed");
    QTEST(box->currentText(), "chosen");
}

void tst_LinkWindows::duplicatesAreMergedIntoTheTickedOne()
{
    StoreFixture f;
    QVERIFY(f.addCategory(QStringLiteral("Web")));
    QVERIFY(f.addLocation(QStringLiteral("https://example.org/a"), QStringLiteral("Web"), QStringLiteral("A"),
                          3));
    QVERIFY(f.addLocation(QStringLiteral("https://www.example.org/a/"), QStringLiteral("Web"),
                          QStringLiteral("The longest"), 7));
    QVERIFY(
        f.addLocation(QStringLiteral("https://example.org/b"), QStringLiteral("Web"), QStringLiteral("B")));
    DuplicatesWindow window(*f.store);
    window.show();
    QTreeWidget* groups = window.groupList();
    QCOMPARE(groups->topLevelItemCount(), 1);
    QTreeWidgetItem* group = groups->topLevelItem(0);
    QCOMPARE(group->childCount(), 2);
    QCOMPARE(group->child(0)->checkState(DuplicatesWindow::Location), Qt::Checked);
    // Ticking the second keeps it alone.
    group->child(1)->setCheckState(DuplicatesWindow::Location, Qt::Checked);
    // Within a group the ticks work like radio buttons: ticking one location clears the other, so
    // exactly one is kept.
    QCOMPARE(group->child(0)->checkState(DuplicatesWindow::Location), Qt::Unchecked);
    groups->setCurrentItem(group->child(1));
    QTest::mouseClick(window.mergeButton(), Qt::LeftButton);
    QCOMPARE(groups->topLevelItemCount(), 0);
    QCOMPARE(positionOf(f, QStringLiteral("https://example.org/a")), -1);
    // Only the address is filled in, being the key of the fetch; the rest of the record comes from
    // the store.
    LocationRecord kept;
    kept.location = QStringLiteral("https://www.example.org/a/");
    QCOMPARE(f.store->locations().fileManager().tryFetch(LocationKey::ByLocation, kept), Outcome::Done);
    // Description and rating were the kept record's own. Merging in the one with "A" and 3 must
    // not overwrite them.
    QCOMPARE(kept.description, QStringLiteral("The longest"));
    QCOMPARE(kept.rating, 7);
    QVERIFY(window.statusText()->text().contains(QStringLiteral("Merged 1 location into the one kept.")));
}

// The outcome at the start of the Location column, in words in its tooltip and for a screen reader;
// "status:gone" in the Find box lists the gone one alone.
void tst_LinkWindows::browseShowsEachOutcome()
{
    BrowseFixture fixture;
    LocationsBrowse* browse = fixture.open();
    const QStringList listed = BrowseFixture::locations(*browse);
    QVERIFY(listed.size() >= 2);
    const QString gone = listed.at(0), fine = listed.at(1);
    // The outcomes are written straight to the results, with no check run. They carry both the
    // position and the address of the location, so the two have to come from the same record.
    QVERIFY(
        LinkResults(locationsFile(fixture.data))
            .write({{positionOf(fixture.data, gone), gone, 1767225600, LinkOutcome::Gone, 404, gone, false},
                    {positionOf(fixture.data, fine), fine, 1767225600, LinkOutcome::Ok, 200, fine, false}})
            .ok());
    // Writing the results this way does not tell the open list, so a change is published and
    // delivered by hand. It is marked as many and names no single record.
    CatalogueChange change;
    change.many = true;
    fixture.data.store->changes().publish(change);
    fixture.data.store->changes().deliver();
    PagedListModel* model = browse->model();
    // The list catches up through the event loop, so the mark is waited for; the lines after it
    // may then read the model directly.
    QTRY_VERIFY(!model->data(model->index(0, LocationColumns::Location), Qt::DecorationRole).isNull());
    const QModelIndex first = model->index(0, LocationColumns::Location);
    QVERIFY(
        model->data(first, Qt::ToolTipRole).toString().startsWith(QStringLiteral("Gone (404), checked ")));
    // A screen reader gets the address followed by the outcome in words, since the mark itself
    // cannot be read aloud.
    QCOMPARE(model->data(first, Qt::AccessibleTextRole).toString(), gone + QStringLiteral(", link gone"));
    // The mark belongs to the Location column alone.
    QVERIFY(model->data(model->index(0, LocationColumns::Description), Qt::DecorationRole).isNull());
    QCOMPARE(model->data(model->index(1, LocationColumns::Location), Qt::AccessibleTextRole).toString(),
             fine + QStringLiteral(", link ok"));

    browse->findBox()->setText(QStringLiteral("status:gone"));
    QTRY_COMPARE(BrowseFixture::locations(*browse), QStringList{gone});
}

// "Check Links..." and "Find Duplicates..." from the frame's Browse menu and from the list's right-click
// menu.
void tst_LinkWindows::openedFromTheBrowseMenuAndTheList()
{
    ProgramFrame f;
    f.frame.show();
    QMenu* browseMenu = nullptr;
    for (QAction* a : f.frame.menuBar()->actions())
        if (a->text() == QStringLiteral("&Browse"))
            browseMenu = a->menu();
    QVERIFY(browseMenu);
    // Compares captions with the shortcut ampersands taken out. text() returns a copy, so the
    // action keeps its caption. A caption that is not in the menu gives null, which callers must
    // check before use.
    const auto item = [](QMenu* menu, const QString& text) -> QAction* {
        for (QAction* a : menu->actions())
            if (a->text().remove(QLatin1Char('&')) == text)
                return a;
        return nullptr;
    };
    QAction* check = item(browseMenu, QStringLiteral("Check Links..."));
    QVERIFY(check);
    check->trigger();
    // The window is looked for below the frame, so it has to be opened as the frame's child.
    QTRY_VERIFY(f.frame.findChild<LinkCheckWindow*>());

    f.frame.startWindow(QString::fromLatin1(Procedure::BrowseZENDRL));
    LocationsBrowse* browse = nullptr;
    QTRY_VERIFY((browse = f.frame.findChild<LocationsBrowse*>()));
    // The menu is handed over to the caller, who has to delete it. Its actions go with it, so
    // duplicates must be triggered before the delete and not touched afterwards.
    QMenu* menu = browse->enhancer()->menu(LocationColumns::Location);
    QAction* duplicates = item(menu, QStringLiteral("Find Duplicates..."));
    QVERIFY(duplicates);
    QVERIFY(item(menu, QStringLiteral("Check Links...")));
    duplicates->trigger();
    delete menu;
    // Waited for after the menu is gone: opening the window must not depend on the menu still
    // being there.
    QTRY_VERIFY(f.frame.findChild<DuplicatesWindow*>());
}

QTEST_MAIN(tst_LinkWindows)
#include "tst_LinkWindows.moc"
