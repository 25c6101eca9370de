/*
 * Drives a LocationsBrowse window with simulated clicks, keys, drags and typing, and checks what
 * comes of it. A new BrowseFixture for each test supplies the store, the favorites folder and the
 * doubles that record desktop calls, messages and form openings. A test seeds any extra rows,
 * opens the window, acts on it, then compares the recorded calls, the stored rows and the
 * highlighted row with fixed expectations. The recordings add up within a test, so they are
 * cleared, or counted beforehand, where a later check must see new entries only.
 */
#include "BrowseTestSteps.h"
#include "gui/common/DialogUnits.h"
#include "gui/common/ListEnhancer.h"
#include "gui/locations/LocationFormWindows.h"
#include "gui/query/QueryWizardWindow.h"
#include "platform/IniFile.h"
#include "platform/WindowPositionStore.h"
#include "store/DataDictionary.h"
#include "support/gui/BrowseFixture.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

using namespace zendrel;
using namespace zendrel::test;

// Lets a BrowseTab be carried in a QVariant. The macro specialises a Qt template, so it has to
// stand outside any namespace and name the type in full.
Q_DECLARE_METATYPE(zendrel::BrowseTab)

class tst_LocationsBrowseActions : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds init and cleanup by name and runs them around each test function, and around
    // each data row of a data-driven one.
    void init();
    void cleanup();

    void copyAndLaunch();
    void launchingACommandLineAsksFirst();
    void droppedShortcutBecomesALocation();
    void linkFromABrowserBecomesALocation();
    void formsOpenFromButtonsAndKeys();
    void ctrlEnterLaunchesTheHighlightedLocation();
    void rowDeletedMeanwhileIsReportedAndLeavesTheList_data();
    void rowDeletedMeanwhileIsReportedAndLeavesTheList();
    void buttonsOpenTheFormAndThePicker();
    void scrollsThroughALongList();
    void findBoxNarrowsTheList();

private:
    // Owns the store, the doubles and the window that open() returns, so the raw LocationsBrowse
    // pointers in the tests are valid only until cleanup.
    std::unique_ptr<BrowseFixture> m_f;
};

void tst_LocationsBrowseActions::init()
{
    // Built anew so that rows, logs and messages left by one test cannot change the next one's
    // counts.
    m_f = std::make_unique<BrowseFixture>();
}

void tst_LocationsBrowseActions::cleanup()
{
    // cleanup runs after a failed check too, so the fixture goes away even when a test returns
    // halfway.
    m_f.reset();
}

void tst_LocationsBrowseActions::copyAndLaunch()
{
    // The action field decides what the copy and launch buttons work on: the address by default,
    // or the value of the field it names.
    LocationsBrowse* b = m_f->open();
    QVERIFY(b);
    b->setTab(BrowseTab::Rating);
    // Home takes the first row in the Rating tab's order, which is Beta, the location rated 9.
    QTest::keyClick(b->list(), Qt::Key_Home);
    QCOMPARE(highlightedLetter(*b), QStringLiteral("B"));
    test::DesktopDouble& desktop = m_f->desktop;
    desktop.acceptEverything();

    click(b->copyButton());
    click(b->launchButton());
    b->actionField()->setCurrentText(QStringLiteral("Rating"));
    click(b->copyButton());
    // The first copy and the launch act on the address, the launch leaving two entries: the open
    // and the change to /start. With Rating in the field, the second copy takes the value 9
    // instead.
    QCOMPARE(desktop.log(), (QStringList{"clipboard https://Beta.example/",
                                         "open https://Beta.example/ |  | ", "cd /start", "clipboard 9"}));
    // Without clearing, the earlier entries would hide whether the launch by Rating touched the
    // desktop.
    desktop.clearLog();
    click(b->launchButton());
    QVERIFY(desktop.log().isEmpty());
    QCOMPARE(m_f->data.messages.shown().back().text, QStringLiteral("No program associated with Rating."));
    // Any other text typed acts on the location.
    b->actionField()->setCurrentText(QStringLiteral("whatever"));
    // Down moves on from Beta to delta, so the address copied next also shows that the highlighted
    // row is read at the click.
    QTest::keyClick(b->list(), Qt::Key_Down);
    click(b->copyButton());
    QCOMPARE(desktop.log(), (QStringList{"clipboard http://delta.example/"}));
}

// A command line taken in by an import is a location like any other; launching it shows the program
// and its arguments first, and No (the default) runs nothing.
void tst_LocationsBrowseActions::launchingACommandLineAsksFirst()
{
    const QString command = QStringLiteral(R"(sh -c "touch X")");
    // Stored before the window opens, so the list has the row from its first read.
    QVERIFY(m_f->data.addLocation(command, QStringLiteral("News"), QStringLiteral("imported"), 1));
    LocationsBrowse* b = m_f->open();
    QVERIFY(b);
    b->setTab(BrowseTab::Location);
    // The command sorts after the other addresses, so End reaches it; the comparison below
    // confirms that.
    QTest::keyClick(b->list(), Qt::Key_End);
    QCOMPARE(BrowseFixture::highlighted(*b), command);
    test::DesktopDouble& desktop = m_f->desktop;
    desktop.treatAsProgram(QStringLiteral("sh"), QStringLiteral("/usr/bin/sh"));
    // Only sh is accepted, not the command as a whole. The attempt to open the whole text
    // therefore fails, and the launch goes on to treat it as a program with arguments.
    desktop.accept(QStringLiteral("sh"));
    const std::size_t before = m_f->data.messages.shown().size();

    click(b->launchButton());
    // The log holds the failed open and the return to /start, but no entry that opens sh: the
    // question was answered with its default, No.
    QCOMPARE(desktop.log(),
             (QStringList{QStringLiteral("open ") + command + QStringLiteral(" |  | "), "cd /start"}));
    QCOMPARE(m_f->data.messages.shown().size(), before + 1);
    const test::ScriptedMessages::Shown& question = m_f->data.messages.shown().back();
    QCOMPARE(question.level, MessageLevel::QuestionDefaultNo);
    QVERIFY2(question.text.contains(QStringLiteral(R"(/usr/bin/sh -c "touch X")")),
             qPrintable(question.text));

    desktop.clearLog();
    // The answer has to be queued before the click, because the question is asked and answered
    // while the click is being handled.
    m_f->data.messages.answerNext(MessageAnswer::Yes);
    click(b->launchButton());
    QCOMPARE(desktop.log(), (QStringList{QStringLiteral("open ") + command + QStringLiteral(" |  | "),
                                         R"(open sh | -c "touch X" | )", "cd /start"}));
}

void tst_LocationsBrowseActions::droppedShortcutBecomesALocation()
{
    LocationsBrowse* b = m_f->open();
    QVERIFY(b);
    // The subfolder's name gives the category: a shortcut in News is filed under News.
    const QString folder = m_f->favoritesFolder() + QStringLiteral("/News");
    QVERIFY(QDir().mkpath(folder));
    QFile shortcut(folder + QStringLiteral("/Daily.url"));
    QVERIFY(shortcut.open(QIODevice::WriteOnly));
    shortcut.write("[InternetShortcut]\r\nURL=http://daily.example/\r\n");
    // Closing writes the buffered text to disk; the drop passes only the file's name, so the
    // content must be there to read.
    shortcut.close();

    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(shortcut.fileName())});
    // A Qt item view gets its drag and drop events through its viewport, so they are sent there
    // and not to the list itself.
    QWidget* target = b->list()->viewport();
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // sendEvent delivers at once, so whether the event was accepted can be read on the next line.
    QApplication::sendEvent(target, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    QVERIFY(drop.isAccepted());

    // News held four locations before the drop, so the new one makes five.
    QCOMPARE(m_f->data.countFiledUnder(QStringLiteral("News")), 5);
    // The list shows it at once, highlighted.
    QVERIFY(BrowseFixture::locations(*b).contains(QStringLiteral("http://daily.example/")));
    QCOMPARE(BrowseFixture::highlighted(*b), QStringLiteral("http://daily.example/"));

    // A file that is no shortcut is not taken.
    QMimeData other;
    // No drag enter comes first here, so the drop itself has to turn the file away; the count
    // stays at five.
    other.setUrls({QUrl::fromLocalFile(m_f->data.folder.file(QStringLiteral("notes.txt")))});
    QDropEvent ignored(at, Qt::CopyAction, &other, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &ignored);
    QCOMPARE(m_f->data.countFiledUnder(QStringLiteral("News")), 5);
}

// A link dragged from a web browser becomes a location, shown at once and highlighted; a drag the
// list cannot take is refused as it enters.
void tst_LocationsBrowseActions::linkFromABrowserBecomesALocation()
{
    LocationsBrowse* b = m_f->open();
    QVERIFY(b);
    QMimeData data;
    // The same link is offered in three formats, as a browser does. Only text/x-moz-url carries
    // the page title, on the line after the address.
    data.setData(QStringLiteral("text/uri-list"), "https://lwn.net/\r\n");
    const QString mozUrl = QStringLiteral("https://lwn.net/\nLWN.net");
    // This format is UTF-16, two bytes to a unit, hence the size times two. The QByteArray copies
    // the bytes, so it does not depend on mozUrl afterwards.
    data.setData(QStringLiteral("text/x-moz-url"),
                 QByteArray(reinterpret_cast<const char*>(mozUrl.utf16()), mozUrl.size() * 2));
    data.setText(QStringLiteral("https://lwn.net/"));
    QWidget* target = b->list()->viewport();
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    QVERIFY(drop.isAccepted());
    // A link has no folder to name its category, so it goes into a fixed one, which held nothing
    // before.
    QCOMPARE(m_f->data.countFiledUnder(QStringLiteral("Internet Explorer")), 1);
    QCOMPARE(BrowseFixture::highlighted(*b), QStringLiteral("https://lwn.net/"));
    const StoredRecord* shown = b->model()->record(b->list()->currentRow());
    QVERIFY(shown);
    // The title line became the description, and the keyword is the address's scheme, which shows
    // that the richer format was used and not just the plain text.
    QCOMPARE(shown->values[LocationField::Description].toString(), QStringLiteral("LWN.net"));
    QCOMPARE(shown->values[LocationField::Keyword].toString(), QStringLiteral("https"));

    QMimeData words;
    words.setText(QStringLiteral("just some words"));
    QDragEnterEvent refused(at, Qt::CopyAction, &words, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &refused);
    QVERIFY(!refused.isAccepted());
}

void tst_LocationsBrowseActions::formsOpenFromButtonsAndKeys()
{
    LocationsBrowse* b = m_f->open();
    QVERIFY(b);
    // A reference to the recorder's own list, so clear() further down empties the record itself
    // and not a copy.
    QStringList& calls = m_f->forms->calls;
    click(b->insertButton());
    click(b->changeButton());
    QTest::keyClick(b->list(), Qt::Key_Down);
    click(b->deleteButton());
    QTest::keyClick(b->list(), Qt::Key_Insert);
    QTest::keyClick(b->list(), Qt::Key_Delete);
    QTest::keyClick(b->list(), Qt::Key_Return);
    // Lets pending events run first, so the row's rectangle is asked for after the list has
    // settled.
    QTest::qWait(0);
    const int files = int(BrowseFixture::locations(*b).indexOf(QStringLiteral("ftp://files.example/")));
    const QRect row = b->list()->visualRect(b->model()->index(files, 0));
    // A double click: the first click, then the second reported as a double click.
    QTest::mouseClick(b->list()->viewport(), Qt::LeftButton, {}, row.center());
    QTest::mouseDClick(b->list()->viewport(), Qt::LeftButton, {}, row.center());
    // An insert starts from a blank location; a change or a delete is given the highlighted one.
    QCOMPARE(calls, (QStringList{"Insert ", "Change http://alpha.example/", "Delete https://Beta.example/",
                                 "Insert ", "Delete https://Beta.example/", "Change https://Beta.example/",
                                 "Change ftp://files.example/"}));

    // A location added is highlighted where it stands once the form has answered with it.
    m_f->forms->insertLocation = QStringLiteral("http://dingo.example/");
    click(b->insertButton());
    QCOMPARE(BrowseFixture::highlighted(*b), QStringLiteral("http://dingo.example/"));

    // Nothing listed: nothing to change or delete.
    calls.clear();
    // The category is set before its tab is shown, so the tab comes up on Empty, which has no
    // locations.
    b->setCategory(QStringLiteral("Empty"));
    b->setTab(BrowseTab::Category);
    QVERIFY(!b->changeButton()->isEnabled());
    QVERIFY(!b->deleteButton()->isEnabled());
    // Keys do not pass through the disabled buttons, so the list's own handling of each must also
    // cope with no highlighted row.
    QTest::keyClick(b->list(), Qt::Key_Delete);
    QTest::keyClick(b->list(), Qt::Key_Return);
    QTest::keyClick(b->list(), Qt::Key_Return, Qt::ControlModifier);
    QVERIFY(calls.isEmpty());
    QVERIFY(m_f->desktop.log().isEmpty());
}

// Ctrl+Enter launches the highlighted location by the action field, as the launch button does; the
// list's menu names the key.
void tst_LocationsBrowseActions::ctrlEnterLaunchesTheHighlightedLocation()
{
    LocationsBrowse* b = m_f->open();
    QVERIFY(b);
    b->setTab(BrowseTab::Rating);
    QTest::keyClick(b->list(), Qt::Key_Home);
    test::DesktopDouble& desktop = m_f->desktop;
    desktop.acceptEverything();
    QTest::keyClick(b->list(), Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(desktop.log(), (QStringList{"open https://Beta.example/ |  | ", "cd /start"}));
    // Plain Return opens the change form; with Ctrl held it must launch only, never both.
    QVERIFY(m_f->forms->calls.isEmpty());
    b->actionField()->setCurrentText(QStringLiteral("Keyword"));
    // Qt reports the keypad's Enter as a key of its own, Key_Enter and not Key_Return, so both are
    // tried.
    QTest::keyClick(b->list(), Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier);
    QCOMPARE(m_f->data.messages.shown().back().text, QStringLiteral("No program associated with Keyword."));

    QMenu* menu = b->enhancer()->menu(0);
    QStringList items;
    for (const QAction* item : menu->actions())
        items << item->text();
    // In a Qt menu text, the tab parts the label from the shortcut shown at the right.
    QVERIFY2(items.contains(QStringLiteral("Launch Using the Default Program\tCtrl+Enter")),
             qPrintable(items.join(QLatin1Char('|'))));
    // The menu is handed over to the caller, so it is deleted here once its items have been read.
    delete menu;
}

void tst_LocationsBrowseActions::rowDeletedMeanwhileIsReportedAndLeavesTheList_data()
{
    QTest::addColumn<bool>("change"); // else delete
    QTest::newRow("change") << true;
    QTest::newRow("delete") << false;
}

// Another window has deleted the highlighted location: no form opens on its old values.
void tst_LocationsBrowseActions::rowDeletedMeanwhileIsReportedAndLeavesTheList()
{
    QFETCH(bool, change);
    LocationsBrowse* b = m_f->open();
    QVERIFY(b);
    // Kept before the removal, as the highlight will have moved on by the time the list is checked
    // for this address.
    const QString gone = BrowseFixture::highlighted(*b);
    QVERIFY(!gone.isEmpty());
    FileManager& file = m_f->data.store->locations().fileManager();
    // Removed straight from the file, behind the window's back, so the list still shows the row
    // when the button is clicked.
    QVERIFY(file.file()->remove(b->model()->record(b->list()->currentRow())->position).ok());
    // Emptied so that the click's message is the only one: shownNumbers() must then be exactly
    // {1}, and front() is that message.
    m_f->data.messages.clear();

    click(change ? b->changeButton() : b->deleteButton());
    QCOMPARE(m_f->forms->calls, QStringList{});
    QCOMPARE(m_f->data.shownNumbers(), std::vector<int>{1});
    QVERIFY2(m_f->data.messages.shown().front().text.startsWith(
                 QStringLiteral("Error: (Record not found (12)) attempting to access a record from the ")),
             qPrintable(m_f->data.messages.shown().front().text));
    QVERIFY(!BrowseFixture::locations(*b).contains(gone));
    // The highlight passes to a remaining row, so the buttons still have something to act on.
    QVERIFY(!BrowseFixture::highlighted(*b).isEmpty());
}

void tst_LocationsBrowseActions::buttonsOpenTheFormAndThePicker()
{
    // Locals are destroyed in reverse order: the browse goes first, then the form windows and the
    // positions it was given. Keep this order of declaration.
    WindowPositionStore positions;
    // Real form windows take the place of the fixture's recording ones, so this test builds its
    // own browse instead of calling open().
    LocationFormWindows windows(*m_f->data.store, positions);
    auto browse = std::make_unique<LocationsBrowse>(
        LocationsBrowseServices{*m_f->data.store, *m_f->queries, windows, m_f->settingsPath(), m_f->desktop,
                                m_f->desktop, m_f->desktop, m_f->desktop, *m_f->favorites});
    browse->show();
    // Gives null until a visible top-level window has the title, which lets QTRY_VERIFY poll it.
    // The cast gives both returns the same type, as the lambda's deduced return type requires.
    const auto openWindow = [](const QString& title) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowTitle() == title)
                return w;
        return static_cast<QWidget*>(nullptr);
    };
    click(browse->insertButton());
    // The window may need the event loop to appear, so it is waited for rather than checked once.
    QTRY_VERIFY(openWindow(QStringLiteral("Adding Location")));
    openWindow(QStringLiteral("Adding Location"))->close();
    browse->setTab(BrowseTab::Category);
    QTRY_VERIFY(browse->selectCategoryButton()->isVisible());
    click(browse->selectCategoryButton());
    QTRY_VERIFY(openWindow(QStringLiteral("Select Category")));
    openWindow(QStringLiteral("Select Category"))->close();
    QVERIFY(m_f->data.messages.shown().empty());
}

void tst_LocationsBrowseActions::scrollsThroughALongList()
{
    FileManager& file = m_f->data.store->locations().fileManager();
    QVERIFY(file.ensureOpen());
    // Three times what the model holds at once, so walking the list forces it to drop rows and
    // read others.
    const int total = 3 * PagedListModel::kHeldRows;
    {
        // One transaction covers all the rows and is committed before the window opens to read
        // them.
        EngineTransaction t(m_f->data.store->engine(), 1000);
        // The zz descriptions sort after the fixture's own rows. Padding to four digits makes text
        // order agree with number order: 0002 comes before 0010, where 10 would come before 2.
        for (int i = 0; i < total; ++i)
            QVERIFY(file.file()
                        ->add({QStringLiteral("http://bulk/%1").arg(i, 4, 10, QLatin1Char('0')),
                               QStringLiteral("zz bulk %1").arg(i, 4, 10, QLatin1Char('0')),
                               QStringLiteral("Empty"), QVariant(qint64(0)), QString(), QString()},
                              nullptr)
                        .ok());
        QVERIFY(t.commit().ok());
    }
    LocationsBrowse* b = m_f->open();
    QVERIFY(b);
    PagedListView* list = b->list();
    list->setFocus();
    QTest::keyClick(list, Qt::Key_End);
    QCOMPARE(BrowseFixture::highlighted(*b),
             QStringLiteral("http://bulk/%1").arg(total - 1, 4, 10, QLatin1Char('0')));
    QTest::keyClick(list, Qt::Key_Home);
    QCOMPARE(highlightedLetter(*b), QStringLiteral("A"));
    // Down through the whole list, one row at a time: the list reads on, holding a few pages only.
    int steps = 0;
    while (BrowseFixture::highlighted(*b) !=
           QStringLiteral("http://bulk/%1").arg(total - 1, 4, 10, QLatin1Char('0'))) {
        QTest::keyClick(list, Qt::Key_Down);
        // Checked after each step, since the limit could be passed for a moment in the middle of
        // the walk and be kept again at the end.
        QVERIFY(b->model()->rowCount() <= PagedListModel::kHeldRows);
        // One more than the steps needed, so a highlight that gets stuck fails the test instead of
        // looping for ever.
        QVERIFY(++steps <= total + 6);
    }
    // Six named rows, A to M, come first: five steps from A to the sixth, then one for each of the
    // added rows.
    QCOMPARE(steps, total + 5);
    // And back up by pages to the first row.
    for (int i = 0; i < total && highlightedLetter(*b) != QLatin1String("A"); ++i)
        QTest::keyClick(list, Qt::Key_PageUp);
    QCOMPARE(highlightedLetter(*b), QStringLiteral("A"));
    // The highlight alone shows only the row; this shows that the rows held again begin where the
    // list begins.
    QVERIFY(b->model()->isAtStart());
}

// The words typed in the find box narrow the list once the typing pauses, in the tab's order and
// beside the query, hiding no match; the status says how many match; Esc gives the list back, in the
// tab's own key again.
void tst_LocationsBrowseActions::findBoxNarrowsTheList()
{
    LocationsBrowse* b = m_f->open();
    QVERIFY(b);
    QCOMPARE(listed(*b), QStringLiteral("ABCDEM"));
    QCOMPARE(b->findStatus()->text(), QString());
    b->list()->setFocus();
    QTest::keyClick(b->list(), Qt::Key_F, Qt::ControlModifier);
    QTRY_VERIFY(b->findBox()->hasFocus());

    int resets = 0;
    // Each new read of the list resets the model, so counting resets counts reads.
    connect(b->model(), &QAbstractItemModel::modelReset, this, [&resets] { ++resets; });
    QTest::keyClicks(b->findBox(), QStringLiteral("news"));
    // Fast typing reads nothing until it pauses, then reads once.
    QCOMPARE(resets, 0);
    QVERIFY(b->findTimer()->isActive());
    QCOMPARE(b->findTimer()->interval(), LocationsBrowse::kFindPauseMs);
    // No match is hidden: the location without a description stands first in the Description order.
    QTRY_COMPARE(listed(*b), QStringLiteral("NADM"));
    // Four letters typed, one read: the pause timer gathered them.
    QCOMPARE(resets, 1);
    QTRY_COMPARE(b->findStatus()->text(), QStringLiteral("4 locations match"));

    // The Location tab lists in its own order.
    b->setTab(BrowseTab::Location);
    // N has no description and so led the Description order; by address it comes last.
    QTRY_COMPARE(listed(*b), QStringLiteral("ADMN"));
    QTRY_COMPARE(b->findStatus()->text(), QStringLiteral("4 locations match"));

    b->setTab(BrowseTab::Description);
    confirmQuery(*b, QStringLiteral("URL:Rating > 5"));
    // Query and find box both apply: the query alone gives B, C and D, the word news gives N, A, D
    // and M, and only D is in both.
    QTRY_COMPARE(listed(*b), QStringLiteral("D"));
    QTRY_COMPARE(b->findStatus()->text(), QStringLiteral("1 location matches"));

    b->findBox()->setFocus();
    QTest::keyClick(b->findBox(), Qt::Key_Escape);
    QCOMPARE(b->findBox()->text(), QString());
    // Esc clears the words but not the query, so B, C and D come back. It takes effect without the
    // typing pause, hence the plain comparison.
    QCOMPARE(listed(*b), QStringLiteral("BCD"));
    QCOMPARE(b->findStatus()->text(), QString());
    // The first Esc is used up by the find box and must not close the window as well.
    QVERIFY(b->isVisible());

    // An address's parts are words; a word that matches nothing empties the list.
    QTest::keyClicks(b->findBox(), QStringLiteral("beta.exam"));
    // The dot parts the text into beta and exam, and exam matches example by its beginning,
    // whatever the case.
    QTRY_COMPARE(listed(*b), QStringLiteral("B"));
    b->findBox()->setText(QStringLiteral("zzz"));
    // Waiting for the status first means the search has finished, so the empty list below can be
    // compared at once.
    QTRY_COMPARE(b->findStatus()->text(), QStringLiteral("0 locations match"));
    QCOMPARE(listed(*b), QString());

    // Words of any script are cut as the index cuts them: a search, never an error.
    const std::size_t shownBefore = m_f->data.messages.shown().size();
    for (const QString& word : {QStringLiteral("हिन्दी"), QStringLiteral("عَرَبِيّ"), QStringLiteral("𠀀𠀁")}) {
        // Going back to news between the words changes the status to 1 each time; otherwise the
        // wait for 0 could be met by the previous word's result.
        b->findBox()->setText(QStringLiteral("news"));
        QTRY_COMPARE(b->findStatus()->text(), QStringLiteral("1 location matches"));
        b->findBox()->setText(word);
        QTRY_COMPARE(b->findStatus()->text(), QStringLiteral("0 locations match"));
        QCOMPARE(listed(*b), QString());
    }
    // No new message means that none of the words made the search report an error.
    QCOMPARE(m_f->data.messages.shown().size(), shownBefore);

    // tag:NAME lists the locations whose tags hold the tag, whole.
    FileManager& urls = m_f->data.store->locations().fileManager();
    LocationRecord tagged;
    b->findBox()->clear();
    QTRY_COMPARE(listed(*b), QStringLiteral("BCD"));
    // With B, C and D listed, index 1 is C's address, which serves as the key for the fetch.
    tagged.location = BrowseFixture::locations(*b).value(1);
    // The fetch fills in the whole record, so the update below changes the tags and writes the
    // other fields back as they were.
    QCOMPARE(urls.tryFetch(LocationKey::ByLocation, tagged), Outcome::Done);
    tagged.tags = QStringLiteral("Reading,later");
    QCOMPARE(urls.update(tagged), Outcome::Done);
    // READING finds the tag Reading, so case does not count.
    b->findBox()->setText(QStringLiteral("tag:READING"));
    QTRY_COMPARE(listed(*b), QStringLiteral("C"));
    QTRY_COMPARE(b->findStatus()->text(), QStringLiteral("1 location matches"));
    b->findBox()->setText(QStringLiteral("tag:read"));
    // read is only the beginning of Reading. Plain words match that way, as exam did, but a tag
    // must match in full.
    QTRY_COMPARE(listed(*b), QString());
}

// Supplies a main() that creates the QApplication and runs the test slots. The moc include after
// it is needed because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(tst_LocationsBrowseActions)
#include "tst_LocationsBrowseActions.moc"
