/*
 * Checks what happens across tables when a category is renamed or deleted: its locations and HTML
 * fragments must follow, or nothing may change at all. A test usually fetches a category, which
 * makes it the current record, and then calls update() or deleteRecord() on the relation manager.
 * It then counts what is filed under the old and the new name. Failures are provoked by a clash of
 * keys, a full file, a blocking trigger or another store's transaction, and each must leave all
 * three tables as they were.
 */
#include "database/KeyedFile.h"
#include "store/DataDictionary.h"
#include "support/StoreFixture.h"

#include <QtTest>
#include <sqlite3.h>

using namespace zendrel;
using test::StoreFixture;

namespace {

// News with three locations and two fragments, Sport with one of each.
void fillNewsAndSport(StoreFixture& f)
{
    f.store->fragments().open();
    QVERIFY(f.addCategory(QStringLiteral("News"), QStringLiteral("daily")));
    QVERIFY(f.addCategory(QStringLiteral("Sport")));
    QVERIFY(f.addLocation(QStringLiteral("http://n1"), QStringLiteral("News"), QStringLiteral("one")));
    QVERIFY(f.addLocation(QStringLiteral("http://n2"), QStringLiteral("News"), QStringLiteral("two")));
    QVERIFY(f.addLocation(QStringLiteral("http://n3"), QStringLiteral("News"), QStringLiteral("three")));
    QVERIFY(f.addLocation(QStringLiteral("http://s1"), QStringLiteral("Sport"), QStringLiteral("s")));
    QVERIFY(f.addFragment(QStringLiteral("News"), QStringLiteral("Before Category"), QStringLiteral("<hr>")));
    QVERIFY(f.addFragment(QStringLiteral("News"), QStringLiteral("After Category"), QStringLiteral("<br>")));
    QVERIFY(f.addFragment(QStringLiteral("Sport"), QStringLiteral("After Category"), QStringLiteral("<p>")));
    f.store->fragments().close();
}

qint64 fragmentsOf(StoreFixture& f, const QString& category)
{
    // Walks the whole fragment key and compares each category exactly, so "News" and "NEWS" are
    // counted apart even though the key treats them as equal. The rename tests need this to see a
    // change of letter case.
    FileManager& fm = f.store->fragments().fileManager();
    f.store->fragments().open();
    KeyCursor cursor(*(fm.ensureOpen() ? fm.file() : nullptr), FragmentKey::ByCategoryKind);
    StoredRecord r;
    qint64 n = 0;
    // The loop ends at the first status that is not ok, which is normally the end of the key. The
    // comparison adds 1 or 0.
    while (cursor.next(&r).ok())
        n += r.values[FragmentField::Category].toString() == category;
    // Matches the open() above, so that counting leaves the use count of the table unchanged.
    f.store->fragments().close();
    return n;
}

bool categoryExists(StoreFixture& f, const QString& name)
{
    const std::optional<CategoryRecord> found = f.fetchCategory(name);
    // The fetch ignores letter case and would find "NEWS" for "News", so the spelling is compared
    // as well.
    return found && found->category == name;
}

} // namespace

class tst_RelationManager : public QObject
{
    Q_OBJECT

private slots:
    void openingLocationsOpensCategoriesAndFragments();
    void renameCarriesLocationsAndFragments_data();
    void renameCarriesLocationsAndFragments();
    void renameOntoAnotherCategoryChangesNothing_data();
    void renameOntoAnotherCategoryChangesNothing();
    void renameCarriesLocationsFiledInOtherLetterCase();
    void renamedLocationsReadBeforeAreChangedForTheirReader();
    void renameOntoFragmentsOfTheNewNameChangesNothing();
    void failedCascadeRollsBackEverything();
    void deleteCascadesAfterConfirmation_data();
    void deleteCascadesAfterConfirmation();
    void deleteFailureOffersToTryAgain();
    void deleteTakesTheRecordAskedAboutWhileOthersWork();
    void cascadeWaitsForAnotherProcessThenGivesUp();
};

void tst_RelationManager::openingLocationsOpensCategoriesAndFragments()
{
    test::TestFolder folder;
    test::ScriptedMessages messages;
    Store store(folder.path(), messages);
    store.locations().open();
    // Opening the locations opens both related tables once each. The history has no relation to
    // them and stays closed.
    QCOMPARE(store.locations().fileManager().useCount(), 1);
    QCOMPARE(store.categories().fileManager().useCount(), 1);
    QCOMPARE(store.fragments().fileManager().useCount(), 1);
    QCOMPARE(store.history().fileManager().useCount(), 0);
    store.categories().open(); // a second window
    // Relations work both ways: opening the categories also added a use of the locations. Closing
    // the locations therefore takes their count from 2 to 1 and not to 0, and the last close of
    // the categories brings it to 0.
    store.locations().close();
    QCOMPARE(store.categories().fileManager().useCount(), 1);
    QCOMPARE(store.locations().fileManager().useCount(), 1);
    store.categories().close();
    QCOMPARE(store.locations().fileManager().useCount(), 0);
}

void tst_RelationManager::renameCarriesLocationsAndFragments_data()
{
    QTest::addColumn<QString>("newName");
    QTest::newRow("News to Press") << "Press";
    // The new name is equal to the old one as far as the key is concerned. It must not be refused
    // as a duplicate of the record itself, and the locations and fragments must still be rewritten
    // with the new spelling.
    QTest::newRow("letter case only") << "NEWS";
}

void tst_RelationManager::renameCarriesLocationsAndFragments()
{
    QFETCH(QString, newName);
    StoreFixture f;
    fillNewsAndSport(f);
    std::optional<CategoryRecord> cat = f.fetchCategory(QStringLiteral("News"));
    QVERIFY(cat);
    cat->category = newName;
    // The update goes through the relation manager, which carries the new name to the related
    // tables; all three are changed by this one call.
    QCOMPARE(f.store->categories().update(*cat), Outcome::Done);
    QVERIFY(f.messages.shown().empty());
    QCOMPARE(f.countFiledUnder(newName), 3);
    // The count is exact about letter case, so 0 is also right when the new name is "NEWS": no
    // location may keep the old spelling.
    QCOMPARE(f.countFiledUnder(QStringLiteral("News")), 0);
    QCOMPARE(fragmentsOf(f, newName), 2);
    // The other category's records are counted too, to show that the rename stopped at the end of
    // News.
    QCOMPARE(f.countFiledUnder(QStringLiteral("Sport")), 1);
    QCOMPARE(fragmentsOf(f, QStringLiteral("Sport")), 1);
    const std::optional<CategoryRecord> renamed = f.fetchCategory(newName);
    QVERIFY(renamed && renamed->category == newName);
    QCOMPARE(renamed->description, QStringLiteral("daily"));
}

void tst_RelationManager::renameOntoAnotherCategoryChangesNothing_data()
{
    QTest::addColumn<QString>("newName");
    QTest::newRow("same letter case") << "Sport";
    // "sPORT" is no exact match for the stored "Sport", but the key ignores letter case, so it is
    // just as much a duplicate.
    QTest::newRow("other letter case") << "sPORT";
}

void tst_RelationManager::renameOntoAnotherCategoryChangesNothing()
{
    QFETCH(QString, newName);
    StoreFixture f;
    fillNewsAndSport(f);
    std::optional<CategoryRecord> cat = f.fetchCategory(QStringLiteral("News"));
    QVERIFY(cat);
    cat->category = newName;
    // The clash is found in the category table itself, which gives Duplicate. A clash in a related
    // table gives Failed instead, as a later test shows.
    QCOMPARE(f.store->categories().update(*cat), Outcome::Duplicate);
    QCOMPARE(f.messages.captions(), QStringList{QStringLiteral("Record was not updated")});
    QVERIFY(f.messages.shown().front().text.contains(QStringLiteral("Category")));
    // The record still holds what the user entered.
    QCOMPARE(cat->category, newName);
    QCOMPARE(f.countFiledUnder(QStringLiteral("News")), 3);
    QCOMPARE(f.countFiledUnder(QStringLiteral("Sport")), 1);
    QVERIFY(categoryExists(f, QStringLiteral("News")));
}

void tst_RelationManager::renameCarriesLocationsFiledInOtherLetterCase()
{
    StoreFixture f;
    QVERIFY(f.addCategory(QStringLiteral("news")));
    // Interleaved in key order: a location typed "NEWS" between two typed "news".
    QVERIFY(f.addLocation(QStringLiteral("http://a"), QStringLiteral("news"), QStringLiteral("a")));
    QVERIFY(f.addLocation(QStringLiteral("http://b"), QStringLiteral("NEWS"), QStringLiteral("b")));
    QVERIFY(f.addLocation(QStringLiteral("http://c"), QStringLiteral("news"), QStringLiteral("c")));
    std::optional<CategoryRecord> cat = f.fetchCategory(QStringLiteral("news"));
    QVERIFY(cat);
    cat->category = QStringLiteral("Press");
    QCOMPARE(f.store->categories().update(*cat), Outcome::Done);
    QCOMPARE(f.countFiledUnder(QStringLiteral("Press")), 3);

    // And a delete takes them all: no location is left without its category.
    QVERIFY(f.addLocation(QStringLiteral("http://d"), QStringLiteral("PRESS"), QStringLiteral("d")));
    // deleteRecord() takes no record: it deletes the one that is current, so Press has to be
    // fetched first.
    QVERIFY(f.fetchCategory(QStringLiteral("Press")));
    QCOMPARE(f.store->categories().deleteRecord(), Outcome::Done);
    // The three renamed locations and the one typed "PRESS" are all gone.
    QCOMPARE(f.count(f.store->locations().fileManager()), 0);
}

void tst_RelationManager::renamedLocationsReadBeforeAreChangedForTheirReader()
{
    StoreFixture f;
    fillNewsAndSport(f);
    FileManager& locations = f.store->locations().fileManager();
    LocationRecord url;
    url.location = QStringLiteral("http://n2");
    // Read before the rename. The variable keeps this state, as a form in a window would, while
    // the stored record changes underneath.
    QCOMPARE(locations.fetch(LocationKey::ByLocation, url), Outcome::Done);
    // The rename leaves the location a window holds alone, but marks it changed.
    std::optional<CategoryRecord> cat = f.fetchCategory(QStringLiteral("News"));
    QVERIFY(cat);
    cat->category = QStringLiteral("NEWS");
    QCOMPARE(f.store->categories().update(*cat), Outcome::Done);
    QCOMPARE(url.location, QStringLiteral("http://n2"));
    QCOMPARE(url.category, QStringLiteral("News"));
    // Written back, it would file the location under the old letter case again.
    url.description = QStringLiteral("edited");
    // The rename counts as a change by someone else, although it was made through the same store.
    // The edit is refused, and the record is filled with the stored values, so the caller goes on
    // from "NEWS".
    QCOMPARE(f.store->locations().update(url), Outcome::Changed);
    QCOMPARE(f.shownNumbers(), std::vector<int>{6});
    QCOMPARE(url.category, QStringLiteral("NEWS"));
    QCOMPARE(f.countFiledUnder(QStringLiteral("NEWS")), 3);
}

void tst_RelationManager::renameOntoFragmentsOfTheNewNameChangesNothing()
{
    StoreFixture f;
    fillNewsAndSport(f);
    // A fragment left filed under a name that no category has; News has one of the same kind.
    f.store->fragments().open();
    // News has an "After Category" fragment too. Renaming it to Press would give two records with
    // the same category and kind, which the unique key forbids.
    QVERIFY(f.addFragment(QStringLiteral("Press"), QStringLiteral("After Category"), QStringLiteral("<i>")));
    f.store->fragments().close();
    std::optional<CategoryRecord> cat = f.fetchCategory(QStringLiteral("News"));
    QVERIFY(cat);
    cat->category = QStringLiteral("Press");
    // The new name is free among the categories, so the clash appears only when the fragments are
    // carried over. The outcome is then Failed, and message 25 names the fragments' key instead of
    // the categories' one.
    QCOMPARE(f.store->categories().update(*cat), Outcome::Failed);
    QCOMPARE(f.shownNumbers(), std::vector<int>{25});
    QVERIFY(f.messages.shown().front().text.contains(QStringLiteral("Category - Add HTML")));
    QCOMPARE(cat->category, QStringLiteral("Press"));
    QVERIFY(categoryExists(f, QStringLiteral("News")));
    // Whatever was already rewritten before the clash must have been taken back, so the locations
    // and both fragments are under News again.
    QCOMPARE(f.countFiledUnder(QStringLiteral("News")), 3);
    QCOMPARE(fragmentsOf(f, QStringLiteral("News")), 2);
    QCOMPARE(fragmentsOf(f, QStringLiteral("Press")), 1);
}

void tst_RelationManager::failedCascadeRollsBackEverything()
{
    StoreFixture f;
    QVERIFY(f.addCategory(QStringLiteral("N")));
    {
        EngineTransaction t(f.store->engine(), 2000);
        for (int i = 0; i < 2000; ++i)
            QVERIFY(f.addLocation(QStringLiteral("http://site/%1").arg(i), QStringLiteral("N"),
                                  QStringLiteral("d%1").arg(i)));
        QVERIFY(t.commit().ok());
    }
    // The disk of the locations file fills up while the rename rewrites its records.
    const QByteArray pragma =
        "PRAGMA " + f.store->engine().schema(QStringLiteral("ZENDRL")).toUtf8() + ".max_page_count = 1";
    // SQLite does not lower the limit below the file's present size, so 1 means that the file may
    // not grow any more. The next write that needs a new page fails as if the disk were full.
    sqlite3_exec(f.store->engine().handle(), pragma.constData(), nullptr, nullptr, nullptr);
    std::optional<CategoryRecord> cat = f.fetchCategory(QStringLiteral("N"));
    QVERIFY(cat);
    // The name has 29 characters instead of one. The rewritten records need more room, so the
    // rename is sure to ask for new pages; a name of the old length might fit into the existing
    // ones.
    const QString longName = QStringLiteral("A much longer category name..");
    cat->category = longName;
    QCOMPARE(f.store->categories().update(*cat), Outcome::Failed);
    QCOMPARE(f.messages.captions(), QStringList{QStringLiteral("Record was not updated")});
    // The rollback concerns the files only. The record in memory keeps what the user typed, so
    // that it can be corrected and tried again.
    QCOMPARE(cat->category, longName);
    // Records rewritten before the file was full are back under the old name: all 2000 count, not
    // only those not yet reached.
    QCOMPARE(f.countFiledUnder(QStringLiteral("N")), 2000);
    QVERIFY(categoryExists(f, QStringLiteral("N")));
    QVERIFY(!f.fetchCategory(longName));
}

void tst_RelationManager::deleteCascadesAfterConfirmation_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<qint64>("locationsLeft");
    QTest::addColumn<qint64>("fragmentsLeft");
    QTest::addColumn<qint64>("categoriesLeft");
    // There are 51 locations, 50 under News and one under Other, with three fragments and two
    // categories. Yes leaves the one location and the one category of Other; No leaves everything.
    QTest::newRow("Yes") << int(MessageAnswer::Yes) << qint64(1) << qint64(0) << qint64(1);
    QTest::newRow("No") << int(MessageAnswer::No) << qint64(51) << qint64(3) << qint64(2);
}

void tst_RelationManager::deleteCascadesAfterConfirmation()
{
    QFETCH(int, answer);
    QFETCH(qint64, locationsLeft);
    QFETCH(qint64, fragmentsLeft);
    QFETCH(qint64, categoriesLeft);
    StoreFixture f;
    f.store->fragments().open();
    QVERIFY(f.addCategory(QStringLiteral("News")));
    QVERIFY(f.addCategory(QStringLiteral("Other")));
    for (int i = 0; i < 50; ++i)
        QVERIFY(f.addLocation(QStringLiteral("http://news/%1").arg(i), QStringLiteral("News")));
    QVERIFY(f.addLocation(QStringLiteral("http://other"), QStringLiteral("Other")));
    for (const char* kind : {"Replace Title", "Before Category", "After Category"})
        QVERIFY(f.addFragment(QStringLiteral("News"), QLatin1String(kind), QStringLiteral("<b>")));
    // Makes News the current record again. "Other" was the category last written, and the delete
    // works on the current record.
    QVERIFY(f.fetchCategory(QStringLiteral("News")));
    // The answer has to be queued beforehand, because the question is asked inside deleteRecord().
    f.messages.answerNext(MessageAnswer(answer));
    const Outcome o = f.store->categories().deleteRecord(DeleteMode::Confirm);
    QCOMPARE(o, answer == int(MessageAnswer::Yes) ? Outcome::Done : Outcome::Cancelled);
    QCOMPARE(f.messages.captions(), QStringList{QStringLiteral("Confirm Delete")});
    QCOMPARE(f.count(f.store->locations().fileManager()), locationsLeft);
    QCOMPARE(f.count(f.store->fragments().fileManager()), fragmentsLeft);
    QCOMPARE(f.count(f.store->categories().fileManager()), categoriesLeft);
    f.store->fragments().close();
}

void tst_RelationManager::deleteFailureOffersToTryAgain()
{
    StoreFixture f;
    fillNewsAndSport(f);
    QVERIFY(f.fetchCategory(QStringLiteral("News")));
    // A location that cannot be deleted (held, as another station might hold it).
    const QByteArray hold =
        "CREATE TEMP TRIGGER hold BEFORE DELETE ON " +
        f.store->engine().schema(QStringLiteral("ZENDRL")).toUtf8() +
        ".data WHEN old.location = 'http://n2' BEGIN SELECT RAISE(ABORT, 'record held'); END";
    // The trigger belongs to this connection's temp schema and is not stored in the locations
    // file. RAISE(ABORT) undoes only the one statement, so restoring the records deleted before n2
    // is left to the rollback of the cascade.
    QCOMPARE(sqlite3_exec(f.store->engine().handle(), hold.constData(), nullptr, nullptr, nullptr),
             SQLITE_OK);
    f.messages.answerNext(MessageAnswer::Yes); // try again...
    f.messages.answerNext(MessageAnswer::No);  // ...and give up
    // Without the confirmation, the only questions are the offers to try again, so the two queued
    // answers go to those. Each failed attempt shows a pair of messages: what went wrong, then the
    // offer.
    QCOMPARE(f.store->categories().deleteRecord(DeleteMode::NoConfirm), Outcome::Failed);
    QCOMPARE(f.messages.captions(), (QStringList{"Record was not deleted", "Record Delete Error",
                                                 "Record was not deleted", "Record Delete Error"}));
    QVERIFY(f.messages.shown().front().text.contains(QStringLiteral("record held")));
    // Lifts the hold, so that the same delete can be shown to succeed below.
    sqlite3_exec(f.store->engine().handle(), "DROP TRIGGER temp.hold", nullptr, nullptr, nullptr);
    QCOMPARE(f.countFiledUnder(QStringLiteral("News")), 3);
    QCOMPARE(fragmentsOf(f, QStringLiteral("News")), 2);
    // The category survived the failed delete; fetching it also makes it the current record for
    // the next one.
    QVERIFY(f.fetchCategory(QStringLiteral("News")));
    f.messages.clear();
    QCOMPARE(f.store->categories().deleteRecord(DeleteMode::NoConfirm), Outcome::Done);
    QCOMPARE(f.countFiledUnder(QStringLiteral("News")), 0);
    QCOMPARE(fragmentsOf(f, QStringLiteral("News")), 0);
    QVERIFY(f.messages.shown().empty());
}

// While question 9 is open, another window adds a location (the clipboard monitor's batch runs in the
// message box's event loop): the delete still takes the location the user was asked about.
void tst_RelationManager::deleteTakesTheRecordAskedAboutWhileOthersWork()
{
    StoreFixture f;
    fillNewsAndSport(f);
    class AddingWhileAsked : public MessageService
    {
    public:
        explicit AddingWhileAsked(StoreFixture& f) : m_f(f) {}
        MessageAnswer show(MessageLevel, const QString&, const QString&) override
        {
            added = m_f.addLocation(QStringLiteral("http://added"), QStringLiteral("Sport"));
            return MessageAnswer::Yes;
        }
        bool added = false;

    private:
        StoreFixture& m_f;
    } answers(f);
    f.store->reporter().setMessageService(answers);
    RelationManager& locations = f.store->locations();
    locations.open();
    LocationRecord asked;
    asked.location = QStringLiteral("http://n2");
    QCOMPARE(locations.fileManager().fetch(LocationKey::ByLocation, asked), Outcome::Done);
    QCOMPARE(locations.deleteRecord(DeleteMode::Confirm), Outcome::Done);
    // The fixture's service is put back because answers is destroyed before the fixture, whose
    // reporter must not be left with a service that no longer exists.
    f.store->reporter().setMessageService(f.messages);
    QVERIFY(answers.added);
    // n2 went from News; Sport keeps s1 and the location added meanwhile.
    QCOMPARE(f.countFiledUnder(QStringLiteral("News")), 2);
    QCOMPARE(f.countFiledUnder(QStringLiteral("Sport")), 2);
    LocationRecord gone;
    gone.location = QStringLiteral("http://n2");
    QCOMPARE(locations.fileManager().tryFetch(LocationKey::ByLocation, gone), Outcome::NoRecord);
    locations.close();
}

void tst_RelationManager::cascadeWaitsForAnotherProcessThenGivesUp()
{
    StoreFixture f;
    fillNewsAndSport(f);
    std::optional<CategoryRecord> cat = f.fetchCategory(QStringLiteral("News"));
    QVERIFY(cat);
    test::ScriptedMessages otherMessages;
    Store other(f.folder.path(), otherMessages);
    other.categories().open();
    // Attaches the file before the transaction begins, so that the lock taken next covers it. An
    // open() alone would leave it unattached.
    QVERIFY(other.categories().fileManager().ensureOpen());
    // The transaction lives until the end of the test and is never committed, so the rename below
    // can wait but cannot get its turn.
    EngineTransaction hold(other.engine(), 100);
    QVERIFY(hold.status().ok());
    cat->category = QStringLiteral("Press");
    // The transaction cannot even begin, so no record has been touched when the update gives up.
    // The message names the file on which it was to be framed.
    QCOMPARE(f.store->categories().update(*cat), Outcome::Failed);
    QCOMPARE(f.messages.captions(), QStringList{QStringLiteral("Transaction cancelled")});
    QVERIFY(f.messages.shown().front().text.endsWith(
        QStringLiteral("attempting to frame the transaction on URL_C.")));
    QCOMPARE(cat->category, QStringLiteral("Press"));
    other.categories().close();
}

// No GUI is needed here either, since a message box is replaced by a service that answers from the
// test itself.
QTEST_GUILESS_MAIN(tst_RelationManager)
#include "tst_RelationManager.moc"
