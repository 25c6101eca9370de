/*
 * Tests the window that picks web and mail addresses out of copied text and stores them as
 * locations, using a desktop double in place of the real clipboard. A copy on the double reaches
 * the open monitors by a change notice or, with notices silenced, by their polling timer. Small
 * copies are stored at once; long ones go in batches over later timer events, so those tests wait
 * until adding() turns false. The checks compare the monitor's own count and status line with what
 * the store really holds.
 */
#include "gui/clipboard/MonitorClipboardWindow.h"

#include "gui/locations/LocationsBrowse.h"
#include "store/DataDictionary.h"
#include "support/DesktopDouble.h"
#include "support/gui/BrowseFixture.h"
#include "support/StoreFixture.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include <memory>

using namespace zendrel;
using test::DesktopDouble;

namespace {

// A store, the clipboard of the desktop double, and monitors opened on them as the frame opens them.
struct Monitors
{
    // Keeps references only, so the store and the desktop must outlive it. The tests declare them
    // first, which makes the monitors go before the store they write to.
    explicit Monitors(test::StoreFixture& data, DesktopDouble& desktop) : data(data), desktop(desktop) {}

    // Shows a new monitor and lets it ask about the clipboard (answered from the script).
    MonitorClipboardWindow* open()
    {
        // The monitors are held by pointer, so one returned earlier stays valid when the vector
        // grows. Clearing the vector destroys them, which is how tests close a monitor that may
        // still have work waiting.
        windows.push_back(std::make_unique<MonitorClipboardWindow>(*data.store, desktop));
        MonitorClipboardWindow* w = windows.back().get();
        w->show();
        // Runs the events already pending, among them the monitor's question about a filled
        // clipboard. The scripted answer must therefore be queued before open() is called.
        QTest::qWait(0);
        return w;
    }

    // The stored location equal to `location`, letter case ignored; an empty record when there is none.
    LocationRecord stored(const QString& location)
    {
        // The record serves as both search key and result: its location is set for the lookup, and
        // a successful fetch fills in the rest. It also leaves the file manager on that record,
        // which a later remove() can use.
        LocationRecord url;
        url.location = location;
        if (data.store->locations().fileManager().tryFetch(LocationKey::ByLocation, url) != Outcome::Done)
            return {};
        return url;
    }

    qint64 locations() { return data.count(data.store->locations().fileManager()); }

    test::StoreFixture& data;
    DesktopDouble& desktop;
    std::vector<std::unique_ptr<MonitorClipboardWindow>> windows;
};

} // namespace

class tst_MonitorClipboardWindow : public QObject
{
    Q_OBJECT

private slots:
    void copiedTextIsAdded();
    void questionOnOpening_data();
    void questionOnOpening();
    void sameTextIsNotScannedAgain();
    void clipboardIsPolled();
    void severalMonitors();
    void bookmarkFileGoesInBatches();
    void fullDiskStopsTheAddsAndSaysSoOnce();
    void closingAddsWhatIsWaiting();
    void exitCloses();
    void browseCopyIsSkippedAsDuplicate();
    void addsFromOpeningToExitAreOneStep();
    void aWebPagesSelectionKeepsItsLinks();
};

void tst_MonitorClipboardWindow::copiedTextIsAdded()
{
    test::StoreFixture data;
    DesktopDouble desktop;
    Monitors m(data, desktop);
    MonitorClipboardWindow* w = m.open();
    QCOMPARE(w->windowTitle(), QStringLiteral("Monitor Clipboard"));
    QVERIFY(data.messages.shown().empty()); // an empty clipboard asks nothing
    QVERIFY(w->statusLine()->text().isEmpty());

    // Two cases in one copy. The link stands under a heading and has no text, so it takes "Tools"
    // as category and a made-up description, and "&amp;" in it becomes "&". The bare address takes
    // the words after it, "the news", as description and goes into "Clipboard".
    desktop.copyElsewhere(QStringLiteral("<h3>Tools</h3><a href=\"ftp://tools.example/?a=1&amp;b=2\"></a>\n"
                                         "Read http://News.example/today the news\n"));
    const LocationRecord tools = m.stored(QStringLiteral("ftp://tools.example/?a=1&b=2"));
    QCOMPARE(tools.category, QStringLiteral("Tools"));
    QCOMPARE(tools.keyword, QStringLiteral("ftp"));
    QVERIFY(tools.description.startsWith(QStringLiteral("Added from clipboard ")));
    QVERIFY(tools.description.endsWith(QStringLiteral("M ftp://tools.example/?a=1&b=2")));
    const LocationRecord news = m.stored(QStringLiteral("http://news.example/TODAY"));
    // The lookup above ignores letter case, but the address is stored as it was copied.
    QCOMPARE(news.location, QStringLiteral("http://News.example/today"));
    QCOMPARE(news.description, QStringLiteral("the news"));
    QCOMPARE(news.category, QStringLiteral("Clipboard"));
    QCOMPARE(news.keyword, QStringLiteral("http"));
    QCOMPARE(news.rating, 0);
    QVERIFY(data.fetchCategory(QStringLiteral("Clipboard")));
    QVERIFY(data.fetchCategory(QStringLiteral("Tools")));
    QCOMPARE(w->addedCount(), 2);
    // The line shows the running total and the address added last, not a list.
    QCOMPARE(w->statusLine()->text(), QStringLiteral("Added 2:  http://News.example/today"));
    QVERIFY(data.messages.shown().empty());
}

void tst_MonitorClipboardWindow::questionOnOpening_data()
{
    QTest::addColumn<int>("answer");
    // The number of locations stored right after the question: none when the old contents are
    // ignored, one when they are scanned.
    QTest::addColumn<qint64>("addedAtOnce");
    QTest::newRow("Yes ignores it") << int(MessageAnswer::Yes) << qint64(0);
    QTest::newRow("No scans it") << int(MessageAnswer::No) << qint64(1);
}

void tst_MonitorClipboardWindow::questionOnOpening()
{
    QFETCH(int, answer);
    QFETCH(qint64, addedAtOnce);
    test::StoreFixture data;
    DesktopDouble desktop;
    Monitors m(data, desktop);
    // Copied before the monitor opens; only contents found at opening are asked about.
    desktop.copyElsewhere(QStringLiteral("http://before.example/"));
    data.messages.answerNext(MessageAnswer(answer));
    m.open();
    QCOMPARE(data.messages.shown().size(), 1u);
    const test::ScriptedMessages::Shown& q = data.messages.shown().front();
    QCOMPARE(q.level, MessageLevel::QuestionDefaultNo);
    QCOMPARE(q.caption, QStringLiteral("Clipboard Contains Data"));
    QCOMPARE(q.text, QStringLiteral("Ignore current clipboard contents?"));
    QCOMPARE(m.locations(), addedAtOnce);

    // Either way the text counts as seen: polling does not take it up later.
    QTest::qWait(2 * MonitorClipboardWindow::kPollMs);
    QCOMPARE(m.locations(), addedAtOnce);
    desktop.copyElsewhere(QStringLiteral("http://after.example/"));
    // A new copy adds one whatever the answer was, so Yes goes from 0 to 1 and No from 1 to 2,
    // without a second question.
    QCOMPARE(m.locations(), addedAtOnce + 1);
    QCOMPARE(data.messages.shown().size(), 1u);
}

void tst_MonitorClipboardWindow::sameTextIsNotScannedAgain()
{
    test::StoreFixture data;
    DesktopDouble desktop;
    Monitors m(data, desktop);
    MonitorClipboardWindow* w = m.open();
    const QString text = QStringLiteral("http://one.example/ x");
    desktop.copyElsewhere(text);
    QCOMPARE(w->addedCount(), 1);
    // Deleted meanwhile: copying the same text again still adds nothing, as it is not read again.
    QVERIFY(m.stored(QStringLiteral("http://one.example/")).location.size() > 0);
    // Removes the record that the stored() call just above fetched; without that fetch the file
    // manager would not be on it.
    QCOMPARE(data.store->locations().fileManager().remove(), Outcome::Done);
    desktop.copyElsewhere(text);
    QTest::qWait(2 * MonitorClipboardWindow::kPollMs);
    // The address is no longer in the store, so a second scan would have added it again. Zero
    // shows that the text was recognised as already seen.
    QCOMPARE(m.locations(), 0);

    // One stored and one new location: the counter moves by one.
    QVERIFY(data.addLocation(QStringLiteral("http://stored.example/"), QStringLiteral("Clipboard")));
    desktop.copyElsewhere(QStringLiteral("http://stored.example/ a\nhttp://new.example/ b"));
    // One from the first copy and one from this one. The deleted location still counts as added,
    // and the one already stored does not.
    QCOMPARE(w->addedCount(), 2);
    QCOMPARE(w->statusLine()->text(), QStringLiteral("Added 2:  http://new.example/"));
    QCOMPARE(m.locations(), 2);
}

void tst_MonitorClipboardWindow::clipboardIsPolled()
{
    test::StoreFixture data;
    DesktopDouble desktop;
    // With notices silenced, only the timer can find the copy. That is why the count is still 0
    // right after it and the test then waits for up to four polling intervals.
    desktop.setChangeNotices(DesktopDouble::ChangeNotices::Silent);
    Monitors m(data, desktop);
    MonitorClipboardWindow* w = m.open();
    desktop.copyElsewhere(QStringLiteral("mailto:someone@example.org"));
    QCOMPARE(w->addedCount(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(w->addedCount(), 1, 4 * MonitorClipboardWindow::kPollMs);
    QCOMPARE(m.stored(QStringLiteral("mailto:someone@example.org")).keyword, QStringLiteral("mailto:"));
}

void tst_MonitorClipboardWindow::severalMonitors()
{
    test::StoreFixture data;
    DesktopDouble desktop;
    Monitors m(data, desktop);
    MonitorClipboardWindow* one = m.open();
    MonitorClipboardWindow* two = m.open();
    desktop.copyElsewhere(QStringLiteral("http://shared.example/ and http://other.example/"));
    // Both monitors see the copy, but an address is counted only where it was stored: two in
    // total, not four. Which monitor gets it is left open.
    QCOMPARE(one->addedCount() + two->addedCount(), 2);
    QCOMPARE(m.locations(), 2);
    QVERIFY(data.messages.shown().empty());
}

void tst_MonitorClipboardWindow::bookmarkFileGoesInBatches()
{
    test::StoreFixture data;
    DesktopDouble desktop;
    Monitors m(data, desktop);
    MonitorClipboardWindow* w = m.open();
    // More than two full batches, so the work cannot be finished within the copy itself.
    const int links = 2 * MonitorClipboardWindow::kBatchSize + 10;
    QString text = QStringLiteral("<DL><p>\n<DT><H3 ADD_DATE=\"1\">Folder</H3>\n");
    for (int i = 0; i < links; ++i)
        text += QStringLiteral("<DT><A HREF=\"http://site%1.example/\">Site %1</A>\n").arg(i);
    desktop.copyElsewhere(text);
    // The first batch at once, the rest in later timer events.
    QVERIFY(w->adding());
    QVERIFY(w->addedCount() > 0);
    QVERIFY(w->addedCount() < links);
    QTRY_VERIFY(!w->adding());
    QCOMPARE(w->addedCount(), links);
    QCOMPARE(m.locations(), links);
    // The heading gives its name to the first link after it only; the remaining links - 1 fall
    // back to "Clipboard".
    QCOMPARE(data.countFiledUnder(QStringLiteral("Folder")), 1);
    QCOMPARE(data.countFiledUnder(QStringLiteral("Clipboard")), links - 1);
    QCOMPARE(w->statusLine()->text(),
             QStringLiteral("Added %1:  http://site%2.example/").arg(links).arg(links - 1));
}

// A write that fails stops what the copy brought: the batch in hand is rolled back, the count shows
// only what is stored, and the failure is said once.
void tst_MonitorClipboardWindow::fullDiskStopsTheAddsAndSaysSoOnce()
{
    test::StoreFixture data;
    DesktopDouble desktop;
    Monitors m(data, desktop);
    MonitorClipboardWindow* w = m.open();
    // Limits the growth of the locations file only after the monitor is open, so the failure comes
    // in the middle of adding.
    data.limitGrowth(data.store->locations().fileManager(), 30);
    const int links = 20 * MonitorClipboardWindow::kBatchSize;
    QString text;
    for (int i = 0; i < links; ++i)
        text += QStringLiteral("http://site%1.example/a/rather/longer/path/to/a/page ").arg(i);
    desktop.copyElsewhere(text);
    QTRY_VERIFY(!w->adding());
    QVERIFY(w->addedCount() < links);
    // Locations of the batch that was rolled back must not stay in the count, so it has to agree
    // with the store exactly.
    QCOMPARE(m.locations(), qint64(w->addedCount()));
    QCOMPARE(data.shownNumbers(), std::vector<int>{int(Message::RecordInsertError)});
}

void tst_MonitorClipboardWindow::closingAddsWhatIsWaiting()
{
    test::StoreFixture data;
    DesktopDouble desktop;
    Monitors m(data, desktop);
    m.open();
    QString text;
    for (int i = 0; i < 3 * MonitorClipboardWindow::kBatchSize; ++i)
        text += QStringLiteral("http://p%1.example/\n").arg(i);
    desktop.copyElsewhere(text);
    QVERIFY(m.windows.back()->adding());
    m.windows.clear();
    // No events run between the copy and this check, so the remaining batches were added while the
    // monitor was being destroyed, not by its timer.
    QCOMPARE(m.locations(), 3 * MonitorClipboardWindow::kBatchSize);
}

void tst_MonitorClipboardWindow::exitCloses()
{
    test::StoreFixture data;
    DesktopDouble desktop;
    Monitors m(data, desktop);
    MonitorClipboardWindow* w = m.open();
    QCOMPARE(w->exitButton()->text(), QStringLiteral("E&xit"));
    QVERIFY(w->isVisible());
    // Exit only hides the window here; the object stays with the helper, so it can still be asked
    // afterwards.
    QTest::mouseClick(w->exitButton(), Qt::LeftButton);
    QVERIFY(!w->isVisible());
}

void tst_MonitorClipboardWindow::browseCopyIsSkippedAsDuplicate()
{
    test::BrowseFixture f;
    Monitors m(f.data, f.desktop);
    MonitorClipboardWindow* w = m.open();
    LocationsBrowse* b = f.open();
    QVERIFY(b);
    const qint64 before = m.locations();
    // The browse copies an address that the store already has, so the monitor sees new text but
    // has nothing to add. The wait below gives polling its chance as well.
    QTest::mouseClick(b->copyButton(), Qt::LeftButton);
    QCOMPARE(f.desktop.text(), test::BrowseFixture::highlighted(*b));
    QTest::qWait(2 * MonitorClipboardWindow::kPollMs);
    QCOMPARE(w->addedCount(), 0);
    QVERIFY(w->statusLine()->text().isEmpty());
    QCOMPARE(m.locations(), before);
    QVERIFY(f.data.messages.shown().empty());
    test::BrowseFixture::close(b);
}

void tst_MonitorClipboardWindow::addsFromOpeningToExitAreOneStep()
{
    test::StoreFixture data;
    // Recording is switched on before anything is stored, as the test depends on the steps of the
    // whole sequence.
    data.store->undo().setRecording(true);
    QVERIFY(data.addCategory(QStringLiteral("Mine")));
    DesktopDouble desktop;
    Monitors m(data, desktop);
    m.open();
    desktop.copyElsewhere(QStringLiteral("Read http://one.example/ first\n"));
    // Another window's change while the monitor is open is a step of its own.
    QVERIFY(data.addLocation(QStringLiteral("http://mine.example/"), QStringLiteral("Mine")));
    desktop.copyElsewhere(QStringLiteral("<h3>Tools</h3><a href=\"http://two.example/\"></a>\n"));
    QCOMPARE(m.locations(), 3);
    // Closing the monitor completes its step, so the undo text is read only after this.
    m.windows.clear();

    UndoHistory& history = data.store->undo();
    // The two copies, made at different times, form one step: the addresses one and two, with the
    // categories "Clipboard" and "Tools" that were created for them.
    QCOMPARE(history.undoText(), QStringLiteral("Adds from the clipboard (2 locations, 2 categories)"));
    QCOMPARE(history.undo(), Outcome::Done);
    QCOMPARE(m.locations(), 1);
    QCOMPARE(m.stored(QStringLiteral("http://mine.example/")).location,
             QStringLiteral("http://mine.example/"));
    QVERIFY(!data.fetchCategory(QStringLiteral("Tools")));
    // The other window's insert was made between the two copies, yet it is neither undone nor
    // merged: it is the next step in line.
    QCOMPARE(history.undoText(), QStringLiteral("Insert of http://mine.example/"));
}

void tst_MonitorClipboardWindow::aWebPagesSelectionKeepsItsLinks()
{
    test::StoreFixture data;
    DesktopDouble desktop;
    Monitors m(data, desktop);
    MonitorClipboardWindow* w = m.open();
    // A browser copies a selection as text without its links, and as HTML with them.
    desktop.copyElsewhere(
        QStringLiteral("Read the news today"),
        QStringLiteral("<p>Read <a href=\"http://news.example/today\">the news</a> today</p>"));
    // The plain text holds no address at all, so the one location can only come from the HTML form
    // of the same copy.
    QTRY_COMPARE(w->addedCount(), 1);
    QCOMPARE(m.stored(QStringLiteral("http://news.example/today")).location,
             QStringLiteral("http://news.example/today"));
}

QTEST_MAIN(tst_MonitorClipboardWindow)
#include "tst_MonitorClipboardWindow.moc"
