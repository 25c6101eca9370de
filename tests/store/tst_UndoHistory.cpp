/*
 * Checks that changes to a store of categories, locations and fragments can be taken back and made
 * again, by comparing dumps of the stored rows taken around each step. The tests build their own
 * fixture, fill it with the same few records and only then switch recording on, so the history
 * starts empty. Refusals are provoked through a second store on the same folder, which changes the
 * files behind the first one's back. Change notices arrive from the event loop, so the tests that
 * count them must call processEvents before they look.
 */
#include "database/KeyedFile.h"
#include "store/DamageMark.h"
#include "store/DataDictionary.h"
#include "support/StoreFixture.h"

#include <QtTest>
#include <sqlite3.h>

#include <cstdio>
#include <functional>

using namespace zendrel;
using test::ScriptedMessages;
using test::StoreFixture;

namespace {

// Every stored column of the three followed files, shadow columns and change counters included, row
// by row in position order; and whether each full-text index matches its table.
QStringList storedState(Store& store)
{
    // Two dumps are compared as whole lists, so one changed cell, one row more or one row at
    // another position makes them differ.
    QStringList rows;
    for (FileManager* file : {&store.categories().fileManager(), &store.locations().fileManager(),
                              &store.fragments().fileManager()}) {
        // The rows gathered so far are dropped as well: a file that does not open leaves this one
        // row as the whole result.
        if (!file->ensureOpen())
            return {QStringLiteral("not open")};
        // All three files are read through one connection, each under its own schema. SQL cannot
        // bind a schema name as a parameter, so it is put into the text as an identifier.
        const QString schema = sqlIdentifier(file->file()->schema());
        // The star takes in columns added later without a change here. The order must be stated,
        // because SQLite promises none without it and equal files could then give unequal dumps.
        SqliteStatement all(store.engine().handle(), QStringLiteral("SELECT * FROM ") + schema +
                                                         QStringLiteral(".data ORDER BY rowid"));
        while (all.step() == SQLITE_ROW) {
            // The file name leads the row, so equal cells from two files still give different
            // rows.
            QStringList cells{file->name(), QString::number(all.columnInt(0))};
            for (int c = 0; c < all.columnCount(); ++c)
                cells << all.column(c).toString();
            rows << cells.join(QLatin1Char('|'));
        }
        // A file may have no full-text index, and a statement naming a missing table would fail.
        // Such a file adds no index row to the dump.
        SqliteStatement hasIndex(store.engine().handle(),
                                 QStringLiteral("SELECT count(*) FROM ") + schema +
                                     QStringLiteral(".sqlite_master WHERE name = 'data_fts'"));
        if (hasIndex.step() == SQLITE_ROW && hasIndex.columnInt(0) > 0) {
            // An insert into the column named after the table is a command to the index, not a row
            // to store. It ends with SQLITE_DONE when the check passes and with an error when it
            // finds damage.
            SqliteStatement check(store.engine().handle(),
                                  QStringLiteral("INSERT INTO ") + schema +
                                      QStringLiteral(".data_fts(data_fts) VALUES('integrity-check')"));
            rows << file->name() + QStringLiteral(" full-text index ") +
                        (check.step() == SQLITE_DONE ? QStringLiteral("sound") : QStringLiteral("damaged"));
        }
    }
    return rows;
}

// News with two locations and a fragment, Sport with one location.
void fillNewsAndSport(StoreFixture& f)
{
    // A QVERIFY that fails in here leaves only this function: the test counts as failed, but its
    // caller runs on. Later figures rest on this fill: three locations in all, two of them in
    // News, and one fragment.
    QVERIFY(f.addCategory(QStringLiteral("News"), QStringLiteral("daily")));
    QVERIFY(f.addCategory(QStringLiteral("Sport")));
    QVERIFY(f.addLocation(QStringLiteral("https://lwn.net/"), QStringLiteral("News"),
                          QStringLiteral("Linux news")));
    QVERIFY(
        f.addLocation(QStringLiteral("https://n2.example/"), QStringLiteral("News"), QStringLiteral("two")));
    QVERIFY(
        f.addLocation(QStringLiteral("https://s1.example/"), QStringLiteral("Sport"), QStringLiteral("s")));
    QVERIFY(f.addFragment(QStringLiteral("News"), QStringLiteral("Before Category"), QStringLiteral("<hr>")));
}

// Gives false when the address is not stored, and then leaves found untouched. Tests also call it
// without found, either to ask whether a record exists or to choose the one that deleteRecord,
// which takes no argument, is to delete.
bool fetchLocation(Store& store, const QString& address, LocationRecord* found = nullptr)
{
    LocationRecord l;
    l.location = address;
    if (store.locations().fileManager().tryFetch(LocationKey::ByLocation, l) != Outcome::Done)
        return false;
    if (found)
        *found = l;
    return true;
}

// Like fetchLocation, this both answers whether the record exists and makes it the one a following
// deleteRecord works on.
bool fetchCategoryRecord(Store& store, const QString& name)
{
    CategoryRecord c;
    c.category = name;
    return store.categories().fileManager().tryFetch(CategoryKey::ByCategory, c) == Outcome::Done;
}

// What another program on the same data folder does: its own store, its own connection.
bool elsewhere(const QString& folder, const std::function<bool(Store&)>& change)
{
    // Declared before the store that is given it, so it is destroyed after that store.
    ScriptedMessages messages;
    Store other(folder, messages);
    other.locations().open();
    // The result is kept so that the locations are closed before the function returns, whether or
    // not the change succeeded.
    const bool done = change(other);
    other.locations().close();
    return done;
}

// Gives false when the insert is refused, so callers can check that the other program's record
// really went in. The lambda may hold its arguments by reference because elsewhere calls it before
// returning.
bool insertElsewhere(const QString& folder, const QString& address, const QString& category)
{
    return elsewhere(folder, [&](Store& other) {
        LocationRecord l;
        l.location = address;
        l.category = category;
        return other.locations().fileManager().insert(l) == Outcome::Done;
    });
}

using Change = std::function<bool(Store&)>;

} // namespace

// Lets the test table carry a Change in a column and QFETCH take it out again. The macro must
// stand outside any namespace, hence its place after the closing brace.
Q_DECLARE_METATYPE(Change)

class tst_UndoHistory : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs the two slots by the _data suffix: this one fills the table, then the slot
    // without the suffix runs once for each row.
    void everyStepUndoesAndRedoesExactly_data();
    void everyStepUndoesAndRedoesExactly();
    void recordChangedElsewhereStopsTheUndo();
    void deletedRecordStoredAgainElsewhereStopsTheUndo();
    void restoredRecordWhosePlaceWasTakenIsFoundAgain();
    void damagedFileTakesNoUndo();
    void runStepKeepsAdditionsAndNamesItsCounts();
    void historyKeepsItsLimitAndANewStepEndsTheRedo();
    void rolledBackWorkIsNoStep();
    void noticeNamesWhatChangedOncePerCommit();
    void anotherConnectionsCommitIsNoticed();
    void dataFileReplacedUnderneathEndsTheHistory();
};

// A row holds a change and the text the history must show for it. A change gives false as soon as
// one of its calls fails, so a broken set-up is not taken for a failed undo. The rows count on the
// records from fillNewsAndSport and each starts from a fresh fixture.
void tst_UndoHistory::everyStepUndoesAndRedoesExactly_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<QString>("what");

    QTest::newRow("location inserted") << Change([](Store& s) {
        LocationRecord l;
        l.location = QStringLiteral("https://new.example/");
        l.category = QStringLiteral("Sport");
        return s.locations().fileManager().insert(l) == Outcome::Done;
    }) << "Insert of https://new.example/";
    // The stored record is read first, so the fields not set here keep their values. The category
    // moves from News to Sport together with the text and the rating, so the undo has several
    // columns to put back.
    QTest::newRow("location changed") << Change([](Store& s) {
        LocationRecord l;
        if (!fetchLocation(s, QStringLiteral("https://lwn.net/"), &l))
            return false;
        l.description = QStringLiteral("Weekly news");
        l.rating = 5;
        l.category = QStringLiteral("Sport");
        return s.locations().update(l) == Outcome::Done;
    }) << "Change of https://lwn.net/";
    QTest::newRow("location deleted") << Change([](Store& s) {
        return fetchLocation(s, QStringLiteral("https://lwn.net/")) &&
               s.locations().deleteRecord() == Outcome::Done;
    }) << "Delete of https://lwn.net/";
    QTest::newRow("category inserted") << Change([](Store& s) {
        CategoryRecord c;
        c.category = QStringLiteral("Music");
        return s.categories().fileManager().insert(c) == Outcome::Done;
    }) << "Insert of category Music";
    // The step is named after the category's new name, Headlines, not the one it was found under.
    // The rename also reaches the two News locations and the News fragment, and a single undo has
    // to put back all three files.
    QTest::newRow("category renamed with its locations and fragments") << Change([](Store& s) {
        CategoryRecord c;
        c.category = QStringLiteral("News");
        if (s.categories().fileManager().tryFetch(CategoryKey::ByCategory, c) != Outcome::Done)
            return false;
        c.category = QStringLiteral("Headlines");
        return s.categories().update(c) == Outcome::Done;
    }) << "Change of category Headlines";
    // One step covers the category, its two locations and its fragment; the comparison of dumps
    // fails if the undo leaves out any of them.
    QTest::newRow("category deleted with its locations and fragments") << Change([](Store& s) {
        return fetchCategoryRecord(s, QStringLiteral("News")) &&
               s.categories().deleteRecord() == Outcome::Done;
    }) << "Delete of category News";
    QTest::newRow("fragment inserted") << Change([](Store& s) {
        FragmentRecord h;
        h.category = QStringLiteral("Sport");
        h.typeOfHtml = QStringLiteral("After Category");
        h.htmlToAdd = QStringLiteral("<p>");
        return s.fragments().fileManager().insert(h) == Outcome::Done;
    }) << "Insert of fragment After Category of Sport";
    // The fragment key has two parts, so both category and kind are set before the fetch. The step
    // text names them the other way round, the kind first.
    QTest::newRow("fragment changed") << Change([](Store& s) {
        FragmentRecord h;
        h.category = QStringLiteral("News");
        h.typeOfHtml = QStringLiteral("Before Category");
        if (s.fragments().fileManager().tryFetch(FragmentKey::ByCategoryKind, h) != Outcome::Done)
            return false;
        h.htmlToAdd = QStringLiteral("<hr class=x>");
        return s.fragments().update(h) == Outcome::Done;
    }) << "Change of fragment Before Category of News";
    QTest::newRow("fragment deleted") << Change([](Store& s) {
        FragmentRecord h;
        h.category = QStringLiteral("News");
        h.typeOfHtml = QStringLiteral("Before Category");
        return s.fragments().fileManager().tryFetch(FragmentKey::ByCategoryKind, h) == Outcome::Done &&
               s.fragments().fileManager().remove() == Outcome::Done;
    }) << "Delete of fragment Before Category of News";
}

void tst_UndoHistory::everyStepUndoesAndRedoesExactly()
{
    QFETCH(Change, change);
    QFETCH(QString, what);
    StoreFixture f;
    // Some rows change fragments directly, so this test opens that file itself and closes it again
    // at the end.
    f.store->fragments().open();
    fillNewsAndSport(f);
    // Recording starts after the fill. Otherwise the fill's inserts would be steps too, and
    // canUndo would still be true after the single undo below.
    f.store->undo().setRecording(true);
    const QStringList before = storedState(*f.store);

    QVERIFY(change(*f.store));
    const QStringList after = storedState(*f.store);
    // A change that did nothing would pass the comparisons below without proving anything.
    QVERIFY(after != before);
    QCOMPARE(f.store->undo().undoText(), what);
    QVERIFY(!f.store->undo().canRedo());

    QCOMPARE(f.store->undo().undo(), Outcome::Done);
    // The dump holds change counters and shadow columns, so the undo must restore the old row
    // exactly; writing the old values as a fresh change would not be enough.
    QCOMPARE(storedState(*f.store), before);
    QVERIFY(!f.store->undo().canUndo());
    QCOMPARE(f.store->undo().redoText(), what);

    QCOMPARE(f.store->undo().redo(), Outcome::Done);
    QCOMPARE(storedState(*f.store), after);
    // Undone a second time, because a redo must leave a step that can be taken back just as
    // exactly as the first time.
    QCOMPARE(f.store->undo().undo(), Outcome::Done);
    QCOMPARE(storedState(*f.store), before);
    QVERIFY(f.messages.shown().empty());
    f.store->fragments().close();
}

// An undo goes ahead only if the record still is what the step left. Here the step left "mine" and
// the file holds "theirs", so the undo gives Changed and writes nothing. The earlier delete is
// there to show that a refused step is not skipped in favour of the one before it.
void tst_UndoHistory::recordChangedElsewhereStopsTheUndo()
{
    StoreFixture f;
    fillNewsAndSport(f);
    f.store->undo().setRecording(true);
    QVERIFY(fetchLocation(*f.store, QStringLiteral("https://lwn.net/")));
    QCOMPARE(f.store->locations().deleteRecord(), Outcome::Done);
    LocationRecord l;
    QVERIFY(fetchLocation(*f.store, QStringLiteral("https://n2.example/"), &l));
    l.description = QStringLiteral("mine");
    QCOMPARE(f.store->locations().update(l), Outcome::Done);

    // Another program on the same folder changes the record the last step changed.
    QVERIFY(elsewhere(f.folder.path(), [](Store& other) {
        LocationRecord theirs;
        if (!fetchLocation(other, QStringLiteral("https://n2.example/"), &theirs))
            return false;
        theirs.description = QStringLiteral("theirs");
        return other.locations().update(theirs) == Outcome::Done;
    }));
    // Taken after the other program's write: this is the state the refused undo has to leave, not
    // the one before the step.
    const QStringList changedElsewhere = storedState(*f.store);
    QCOMPARE(f.store->undo().undo(), Outcome::Changed);
    QCOMPARE(f.messages.shown().size(), std::size_t(1));
    QVERIFY2(f.messages.shown().front().text.contains(QStringLiteral("https://n2.example/")),
             qPrintable(f.messages.shown().front().text));
    QCOMPARE(storedState(*f.store), changedElsewhere);
    QVERIFY(fetchLocation(*f.store, QStringLiteral("https://n2.example/"), &l));
    QCOMPARE(l.description, QStringLiteral("theirs"));
    // The history is as it was: the step stays the next to undo, the one before it behind it.
    QCOMPARE(f.store->undo().undoSteps().size(), std::size_t(2));
    QCOMPARE(f.store->undo().undoText(), QStringLiteral("Change of https://n2.example/"));
    QVERIFY(!f.store->undo().canRedo());
}

// The delete left no record to compare, so what stops this undo is that the address is in use
// again. The other program stores it in capitals, which shows that the match ignores case, while
// the message keeps the spelling of the deleted record.
void tst_UndoHistory::deletedRecordStoredAgainElsewhereStopsTheUndo()
{
    StoreFixture f;
    fillNewsAndSport(f);
    f.store->undo().setRecording(true);
    QVERIFY(fetchLocation(*f.store, QStringLiteral("https://lwn.net/")));
    QCOMPARE(f.store->locations().deleteRecord(), Outcome::Done);
    QVERIFY(insertElsewhere(f.folder.path(), QStringLiteral("HTTPS://LWN.NET/"), QStringLiteral("Sport")));
    const QStringList storedElsewhere = storedState(*f.store);
    QCOMPARE(f.store->undo().undo(), Outcome::Changed);
    QCOMPARE(f.messages.shown().size(), std::size_t(1));
    QCOMPARE(
        f.messages.shown().front().text,
        QStringLiteral("https://lwn.net/ was stored again since, in another window or program, so \"Delete "
                       "of https://lwn.net/\" cannot be undone. Nothing was undone."));
    QCOMPARE(storedState(*f.store), storedElsewhere);
    QVERIFY(f.store->undo().canUndo());
}

// An undo writes to the files as any change does: not into a file marked damaged (27).
void tst_UndoHistory::damagedFileTakesNoUndo()
{
    StoreFixture f;
    fillNewsAndSport(f);
    f.store->undo().setRecording(true);
    QVERIFY(fetchLocation(*f.store, QStringLiteral("https://lwn.net/")));
    QCOMPARE(f.store->locations().deleteRecord(), Outcome::Done);
    const QStringList deleted = storedState(*f.store);
    // The mark is set after the delete, so there is a step to undo and only the undo meets the
    // mark.
    QVERIFY(DamageMark::mark(f.folder.file(QStringLiteral("URL_L.TPS")), QStringLiteral("met elsewhere")));
    // Emptied so that the number checked below can only come from the undo.
    f.messages.clear();
    f.store->reporter().clearHistory();
    QCOMPARE(f.store->undo().undo(), Outcome::Failed);
    QCOMPARE(f.shownNumbers(), std::vector<int>{int(Message::InvalidKey)});
    QCOMPARE(storedState(*f.store), deleted);
    // A failed undo keeps its step, so it can be tried again later.
    QVERIFY(f.store->undo().canUndo());
}

// Unlike an address stored again, a position taken by another record does not stop the undo: the
// deleted record comes back at a different position, and the step has to remember the new one for
// its redo.
void tst_UndoHistory::restoredRecordWhosePlaceWasTakenIsFoundAgain()
{
    StoreFixture f;
    fillNewsAndSport(f);
    f.store->undo().setRecording(true);
    // The last location added is deleted; another program's add then takes its position.
    QVERIFY(fetchLocation(*f.store, QStringLiteral("https://s1.example/")));
    QCOMPARE(f.store->locations().deleteRecord(), Outcome::Done);
    QVERIFY(
        insertElsewhere(f.folder.path(), QStringLiteral("https://theirs.example/"), QStringLiteral("Sport")));
    QCOMPARE(f.store->undo().undo(), Outcome::Done);
    QVERIFY(fetchLocation(*f.store, QStringLiteral("https://s1.example/")));
    QVERIFY(fetchLocation(*f.store, QStringLiteral("https://theirs.example/")));
    // The redo deletes the restored record at its new position, not the other program's.
    QCOMPARE(f.store->undo().redo(), Outcome::Done);
    QVERIFY(!fetchLocation(*f.store, QStringLiteral("https://s1.example/")));
    QVERIFY(fetchLocation(*f.store, QStringLiteral("https://theirs.example/")));
}

void tst_UndoHistory::runStepKeepsAdditionsAndNamesItsCounts()
{
    StoreFixture f;
    fillNewsAndSport(f);
    f.store->undo().setRecording(true);
    const QStringList before = storedState(*f.store);
    {
        // The inner block ends the run before the history is looked at.
        RunStep run(f.store->undo(), QStringLiteral("Import of bookmarks.html"));
        for (int batch = 0; batch < 3; ++batch) {
            // Declared before the transaction, so it is destroyed after it: the commit, or a
            // rollback on an early return, still falls inside the recording scope.
            const RunStep::Scope recording(run);
            EngineTransaction t(f.store->engine(), 2000);
            QVERIFY(t.status().ok());
            QVERIFY(f.addCategory(QStringLiteral("Batch %1").arg(batch)));
            for (int i = 0; i < 500; ++i)
                QVERIFY(f.addLocation(QStringLiteral("https://run.example/%1/%2").arg(batch).arg(i),
                                      QStringLiteral("Batch %1").arg(batch)));
            QVERIFY(t.commit().ok());
        }
        // A change made meanwhile outside the run's scopes is a step of its own.
        QVERIFY(f.addCategory(QStringLiteral("Meanwhile")));
    }
    // Three transactions make one step and the category added between the run's scopes makes
    // another. The run comes out on top although it began first, because it ended last. Its text
    // counts 3 batches of 500 locations, 1,500, and one category for each batch.
    QCOMPARE(f.store->undo().undoSteps().size(), std::size_t(2));
    QCOMPARE(f.store->undo().undoText(),
             QStringLiteral("Import of bookmarks.html (1,500 locations, 3 categories)"));
    // A run does not hold the values of the records it added, which keeps a large import small in
    // memory. The redo further down still brings them back, so they must be collected by the time
    // the undo removes the rows.
    for (const RecordChange& c : f.store->undo().undoSteps().back().changes)
        QVERIFY(c.after.values.empty());

    QCOMPARE(f.store->undo().undo(), Outcome::Done);
    // The three locations of the fill are left; the redo brings the count to 3 + 1,500 = 1,503.
    QCOMPARE(f.count(f.store->locations().fileManager()), 3);
    QCOMPARE(f.store->undo().undoText(), QStringLiteral("Insert of category Meanwhile"));
    QCOMPARE(f.store->undo().redo(), Outcome::Done);
    QCOMPARE(f.count(f.store->locations().fileManager()), 1503);
    // The first undo takes back the import again, the second the category Meanwhile, which leads
    // back to the state before both.
    QCOMPARE(f.store->undo().undo(), Outcome::Done);
    QCOMPARE(f.store->undo().undo(), Outcome::Done);
    QCOMPARE(storedState(*f.store), before);
}

// With a limit of 2, adding A, B and C drops the step for A and keeps B and C, oldest first.
// Dropping a step only forgets it: category A itself stays stored.
void tst_UndoHistory::historyKeepsItsLimitAndANewStepEndsTheRedo()
{
    StoreFixture f;
    fillNewsAndSport(f);
    UndoHistory& history = f.store->undo();
    history.setRecording(true);
    history.setLimit(2);
    QSignalSpy steps(&history, &UndoHistory::stepsChanged);
    for (const char* name : {"A", "B", "C"})
        QVERIFY(f.addCategory(QString::fromLatin1(name)));
    QCOMPARE(history.undoSteps().size(), std::size_t(2));
    QCOMPARE(history.undoSteps().front().what, QStringLiteral("Insert of category B"));
    // Each addition must signal at least once; more signals than that are allowed.
    QVERIFY(steps.count() >= 3);

    // No window has the files open: the undo opens what it needs.
    f.store->categories().close();
    f.store->locations().close();
    QCOMPARE(history.undo(), Outcome::Done);
    f.store->locations().open();
    f.store->categories().open();
    QVERIFY(history.canRedo());
    // After the undo of C the history holds B, with C to redo. Adding D makes it B and D and gives
    // up the redo of C.
    QVERIFY(f.addCategory(QStringLiteral("D")));
    QVERIFY(!history.canRedo());
    QCOMPARE(history.undoText(), QStringLiteral("Insert of category D"));
    // These take back D and then B. The third call finds no step and answers NoRecord, as the step
    // for A was dropped by the limit.
    QCOMPARE(history.undo(), Outcome::Done);
    QCOMPARE(history.undo(), Outcome::Done);
    QCOMPARE(history.undo(), Outcome::NoRecord);
    QVERIFY(fetchCategoryRecord(*f.store, QStringLiteral("A")));
    QVERIFY(!fetchCategoryRecord(*f.store, QStringLiteral("B")));
}

void tst_UndoHistory::rolledBackWorkIsNoStep()
{
    StoreFixture f;
    fillNewsAndSport(f);
    f.store->undo().setRecording(true);
    {
        // Never committed, so the end of the block rolls it back, and the category added inside
        // must leave no step.
        EngineTransaction t(f.store->engine(), 2000);
        QVERIFY(f.addCategory(QStringLiteral("Gone")));
    }
    QVERIFY(!f.store->undo().canUndo());
    // A duplicate refused inside a cascade's transaction leaves no step either.
    CategoryRecord c;
    c.category = QStringLiteral("News");
    QCOMPARE(f.store->categories().fileManager().tryFetch(CategoryKey::ByCategory, c), Outcome::Done);
    // Sport already exists, so the rename of News is refused.
    c.category = QStringLiteral("Sport");
    QVERIFY(f.store->categories().update(c) != Outcome::Done);
    QVERIFY(!f.store->undo().canUndo());
    f.messages.clear();
}

void tst_UndoHistory::noticeNamesWhatChangedOncePerCommit()
{
    StoreFixture f;
    fillNewsAndSport(f);
    f.store->undo().setRecording(true);
    std::vector<CatalogueChange> told;
    // Declared after told, so it is destroyed first and takes the connection with it; the lambda
    // cannot run once the list is gone.
    QObject context;
    connect(&f.store->changes(), &ChangeNotice::changed, &context,
            [&told](const CatalogueChange& change) { told.push_back(change); });

    QVERIFY(f.addLocation(QStringLiteral("https://told.example/"), QStringLiteral("News")));
    CategoryRecord c;
    c.category = QStringLiteral("News");
    QCOMPARE(f.store->categories().fileManager().tryFetch(CategoryKey::ByCategory, c), Outcome::Done);
    c.category = QStringLiteral("Headlines");
    QCOMPARE(f.store->categories().update(c), Outcome::Done);
    QVERIFY(told.empty()); // handed on from the event loop, never from inside the write
    QCoreApplication::processEvents();

    // One notice for each commit, in the order they were made. The fill, written before recording
    // began, brings none.
    QCOMPARE(told.size(), std::size_t(2));
    QCOMPARE(told[0].locationsAdded.size(), std::size_t(1));
    QVERIFY(!told[0].touchesCategories());
    QCOMPARE(told[1].categoriesRenamed.size(), std::size_t(1));
    QCOMPARE(told[1].categoriesRenamed.front().second, QStringLiteral("Headlines"));
    // The two News locations from the fill and the one added above.
    QCOMPARE(told[1].locationsChanged.size(), std::size_t(3)); // its locations, the cascade
    QVERIFY(!told[1].many);

    QCOMPARE(f.store->undo().undo(), Outcome::Done);
    QCoreApplication::processEvents();
    QCOMPARE(told.size(), std::size_t(3));
    // The second name of the pair is the new one, so a rename taken back is told as a rename to
    // News.
    QCOMPARE(told[2].categoriesRenamed.front().second, QStringLiteral("News"));
}

void tst_UndoHistory::anotherConnectionsCommitIsNoticed()
{
    StoreFixture f;
    fillNewsAndSport(f);
    f.store->undo().setRecording(true);
    // Hides the helper function of the same name within this test; insertElsewhere still reaches
    // that function.
    int elsewhere = 0;
    QObject context;
    connect(&f.store->changes(), &ChangeNotice::changed, &context,
            [&elsewhere](const CatalogueChange& change) { elsewhere += change.elsewhere ? 1 : 0; });
    f.store->lookForOtherWriters();
    QVERIFY(f.addLocation(QStringLiteral("https://own.example/"), QStringLiteral("News")));
    f.store->lookForOtherWriters(); // its own commits are no other writer's
    QCoreApplication::processEvents();
    QCOMPARE(elsewhere, 0);
    QVERIFY(
        insertElsewhere(f.folder.path(), QStringLiteral("https://theirs.example/"), QStringLiteral("Sport")));
    // The first look finds the other program's commit, the second nothing new, so one commit must
    // give one notice.
    f.store->lookForOtherWriters();
    f.store->lookForOtherWriters();
    QCoreApplication::processEvents();
    QCOMPARE(elsewhere, 1);
}

void tst_UndoHistory::dataFileReplacedUnderneathEndsTheHistory()
{
    StoreFixture f;
    fillNewsAndSport(f);
    f.store->undo().setRecording(true);
    QVERIFY(f.addCategory(QStringLiteral("Music")));
    // Looking while the file is still in place must not cost the history its step.
    f.store->lookForOtherWriters();
    f.store->lookForOtherWriters();
    QVERIFY(f.store->undo().canUndo());

    // Another program puts a new categories file in place of the open one.
    const QString path = f.store->categories().fileManager().path();
    // The new file has the same content as the old one, so the replacement has to be noticed by
    // which file it is, not by what it holds.
    QVERIFY(QFile::copy(path, path + QStringLiteral(".new")));
    // QFile::rename refuses a target that exists. The C function replaces it in one step on POSIX
    // systems, while the open connection stays with the old file.
    QVERIFY(::rename(QFile::encodeName(path + QStringLiteral(".new")).constData(),
                     QFile::encodeName(path).constData()) == 0);
    int elsewhere = 0;
    QObject context;
    connect(&f.store->changes(), &ChangeNotice::changed, &context,
            [&elsewhere](const CatalogueChange& change) { elsewhere += change.elsewhere ? 1 : 0; });
    f.store->lookForOtherWriters();
    // The history is already gone when the look returns; only the notice waits for the event loop.
    QVERIFY(!f.store->undo().canUndo());
    QCoreApplication::processEvents();
    QCOMPARE(elsewhere, 1);
}

// Sets up an application object without a GUI, which processEvents needs. The moc file is included
// below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(tst_UndoHistory)
#include "tst_UndoHistory.moc"
