/*
 * Runs a table's file manager against real files in a test folder and checks how it creates,
 * opens, reads and writes them. Each test performs one operation, then compares the returned
 * Outcome, the messages a scripted service recorded and, where it matters, what is left on disk.
 * Most tests use a StoreFixture; those that need a file in a special state first build the folder
 * and Store themselves. A relation manager's open() only announces use: the file itself is
 * attached on first real use, so messages about opening turn up at the first read, write or
 * ensureOpen(). A second Store on the same folder stands in for another running program.
 */
#include "database/KeyedFile.h"
#include "store/DamageMark.h"
#include "store/DataDictionary.h"
#include "support/StoreFixture.h"

#include <QFile>
#include <QtTest>
#include <sqlite3.h>

using namespace zendrel;
using test::StoreFixture;

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot it is named after. Every test builds its own fixture or folder object, so none relies on
// records left by another.
class tst_FileManager : public QObject
{
    Q_OBJECT

private slots:
    void missingFilesAppearOnFirstUse();
    void readOnlyFileOpensAfterMessage2();
    void notADatabaseIsRefusedWithMessage23();
    void damagedKeysAreRebuiltAfterMessage27();
    void damageMetWhileReadingIsRememberedAndRefusesWrites();
    void fileFirstUsedDuringAOnePassReadIsBusy();
    void usingAFileBeforeOpeningItIsMessage39();
    void duplicateKeys_data();
    void duplicateKeys();
    void fieldCheckRefusesUnknownCategory_data();
    void fieldCheckRefusesUnknownCategory();
    void categoryTypedInOtherCaseIsStoredAsTyped();
    void writeBackOfRecordChangedElsewhere_data();
    void writeBackOfRecordChangedElsewhere();
    void writeBackOntoAnotherRecordsKeyIsMessage25();
    void historyReadsNewestFirst();
    void importFileIsTheOneNamedWhenOpened();
};

void tst_FileManager::missingFilesAppearOnFirstUse()
{
    StoreFixture f;
    // Building the fixture opens the tables but creates no file yet. Checked before the add, so
    // that the file found afterwards must come from the insert.
    QVERIFY(!QFile::exists(f.folder.file(QStringLiteral("URL_C.TPS"))));
    QVERIFY(f.addCategory(QStringLiteral("News")));
    QVERIFY(QFile::exists(f.folder.file(QStringLiteral("URL_C.TPS"))));
    QVERIFY(f.messages.shown().empty());
    // The history file is not touched until someone uses it.
    QVERIFY(!QFile::exists(f.folder.file(QStringLiteral("URL_Y.TPS"))));
}

void tst_FileManager::readOnlyFileOpensAfterMessage2()
{
    // The folder is declared outside the block so that it outlives the first store. The first
    // store has to be gone before the permissions change, and the second one must find the file
    // the first one made.
    test::TestFolder folder;
    const QString path = folder.file(QStringLiteral("URL_C.TPS"));
    {
        test::ScriptedMessages messages;
        Store store(folder.path(), messages);
        store.categories().open();
        CategoryRecord news;
        news.category = QStringLiteral("News");
        QCOMPARE(store.categories().fileManager().insert(news), Outcome::Done);
        store.categories().close();
    }
    QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner));
    test::ScriptedMessages messages;
    Store store(folder.path(), messages);
    store.categories().open();
    FileManager& fm = store.categories().fileManager();
    CategoryRecord cat;
    cat.category = QStringLiteral("news");
    // This is the first use of the file in the new store, so message 2 appears here and not at
    // open(). The key ignores letter case: "news" finds the stored "News".
    QCOMPARE(fm.tryFetch(CategoryKey::ByCategory, cat), Outcome::Done);
    QVERIFY(fm.isReadOnly());
    QCOMPARE(messages.captions(), QStringList{QStringLiteral("Access Denied")});
    QCOMPARE(messages.shown().front().text,
             QStringLiteral("Could not get write access to URL_C so trying read-only."));
    cat.category = QStringLiteral("Sport");
    // Falling back to read-only lets reads through but not writes. The refusal adds a second
    // message after the access one, hence the check of the last caption.
    QCOMPARE(fm.insert(cat), Outcome::Failed);
    QCOMPARE(messages.captions().last(), QStringLiteral("Record Insert Error"));
    store.categories().close();
    // On Windows a read-only file cannot be deleted, so the write permission is given back before
    // the folder object goes away.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void tst_FileManager::notADatabaseIsRefusedWithMessage23()
{
    test::TestFolder folder;
    const QString path = folder.file(QStringLiteral("URL_L.TPS"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The file needs some content: SQLite takes an empty file for a new, valid database, and only
    // bytes without its header make it answer that this is not a database.
    file.write("my shopping list\n");
    file.close();
    test::ScriptedMessages messages;
    Store store(folder.path(), messages);
    bool ended = false;
    // The handler replaces the real end of the program by a flag. The test can then see that the
    // end was asked for and still carry on with its checks.
    store.reporter().setEndProgramHandler([&ended] { ended = true; });
    store.locations().open();
    // A file that could not be opened counts as having no records; the caller gets 0 and learns
    // the reason only from the message.
    QCOMPARE(store.locations().fileManager().records(), 0);
    QCOMPARE(messages.captions(), QStringList{QStringLiteral("File Access Error")});
    // Only the start and the end of the text are compared, because the error text between them is
    // not fixed here.
    QVERIFY(messages.shown().front().text.startsWith(
        QStringLiteral("File (URL_L) could not be opened.  Error: ")));
    QVERIFY(messages.shown().front().text.endsWith(QStringLiteral("  Press OK to end this application")));
    QVERIFY(ended);
    store.locations().close();
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The refused file must keep its bytes: it may be something of the user's that merely has this
    // name, so no new database may be written over it.
    QCOMPARE(file.readAll(), QByteArray("my shopping list\n"));
}

void tst_FileManager::damagedKeysAreRebuiltAfterMessage27()
{
    StoreFixture f;
    QVERIFY(f.addCategory(QStringLiteral("B")));
    QVERIFY(f.addCategory(QStringLiteral("A")));
    // Both are closed because related tables hold each other open: closing the categories alone
    // would leave the file in use through the locations. The index is then dropped by a separate
    // connection, as if the damage had happened outside the program.
    f.store->categories().close();
    f.store->locations().close();
    {
        sqlite3* db = nullptr;
        QCOMPARE(sqlite3_open(f.folder.file(QStringLiteral("URL_C.TPS")).toUtf8().constData(), &db),
                 SQLITE_OK);
        // Only the index goes; the table keeps its records, so everything needed to rebuild the
        // key is still there.
        QCOMPARE(sqlite3_exec(db, "DROP INDEX key_K_Category", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    f.store->categories().open();
    FileManager& fm = f.store->categories().fileManager();
    fm.setOrder(CategoryKey::ByCategory);
    CategoryRecord first;
    // "B" was added before "A", so reading "A" first shows that the order comes from the rebuilt
    // key and not from the order of insertion.
    QCOMPARE(fm.next(first), Outcome::Done);
    QCOMPARE(first.category, QStringLiteral("A"));
    QCOMPARE(f.messages.captions(), QStringList{QStringLiteral("Invalid Key")});
    QCOMPARE(f.messages.shown().front().text,
             QStringLiteral("URL_C key file is invalid. Key must be rebuilt."));
    // The rebuilt key refuses duplicates again.
    QVERIFY(!f.addCategory(QStringLiteral("a")));
    // Balances the close near the start, so that the fixture ends with both tables open, as it
    // began.
    f.store->locations().open();
}

// A page that SQLite finds damaged only when a read reaches it is told at once (27), never taken as
// the end of the order; the damage is marked beside the file, and from then on every write, also by
// another process, is refused with 27 and leaves the file as it was.
void tst_FileManager::damageMetWhileReadingIsRememberedAndRefusesWrites()
{
    StoreFixture f;
    QVERIFY(f.addCategory(QStringLiteral("News")));
    {
        // One transaction holds all the inserts; without it each of the 2000 would be committed on
        // its own.
        EngineTransaction t(f.store->engine(), 2000);
        // Seven keywords, k0 to k6, are given out in turn: i = 9 gets k2. The number of records
        // makes the keyword index grow over several pages, so that a read can pass some good ones
        // before it meets the damaged one.
        for (int i = 0; i < 2000; ++i)
            QVERIFY(f.addLocation(QStringLiteral("http://site/%1").arg(i), QStringLiteral("News"),
                                  QStringLiteral("Site %1").arg(i), 0, QStringLiteral("k%1").arg(i % 7)));
        QVERIFY(t.commit().ok());
    }
    // The reference stays valid over the close and the open below, since the file manager belongs
    // to the store and not to one opening of the table.
    FileManager& locations = f.store->locations().fileManager();
    // The store must let go of the file before its bytes are changed directly; pages it still held
    // in memory could hide the damage.
    f.store->locations().close();
    f.store->categories().close();
    const QString path = f.folder.file(QStringLiteral("URL_L.TPS"));
    qint64 leaf = 0;
    {
        SqliteConnection db;
        QCOMPARE(db.open(QStringLiteral("file:") + path), SQLITE_OK);
        // dbstat is SQLite's virtual table with a row for each page of a table or index. The query
        // picks the last leaf page of the keyword index, a page that is reached only by reading in
        // that order.
        SqliteStatement page(db.handle(),
                             QStringLiteral("SELECT max(pageno) FROM dbstat WHERE name = 'key_K_Keyword' "
                                            "AND pagetype = 'leaf'"));
        QCOMPARE(page.step(), SQLITE_ROW);
        leaf = page.columnInt(0);
    }
    // Page 1 holds the SQLite header and the schema. Wiping it would make the whole file
    // unreadable on opening, which is a different case from the one tested.
    QVERIFY(leaf > 1);
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        // Pages are numbered from 1 and are taken to be 4096 bytes long, so page 9 starts at byte
        // 8 * 4096 = 32768.
        QVERIFY(file.seek((leaf - 1) * 4096));
        // A page of zeros has no valid page type, so SQLite reports corruption when it reads the
        // page. The header is untouched, and opening the file still succeeds.
        QCOMPARE(file.write(QByteArray(4096, '\0')), 4096);
    }
    QFile damaged(path);
    QVERIFY(damaged.open(QIODevice::ReadOnly));
    // Taken after the damage was done. This is the state the refused writes must leave byte for
    // byte, and it is compared at the end.
    const QByteArray bytes = damaged.readAll();
    damaged.close();

    f.store->locations().open();
    f.store->categories().open();
    // Reading by keyword leads through the damaged index; another order might never touch the
    // wiped page.
    locations.setOrder(LocationKey::ByKeyword);
    Outcome o;
    int read = 0;
    LocationRecord url;
    // The loop stops on anything but Done, so the outcome is kept and checked afterwards: an
    // ordinary end of the records here would mean that the damage was taken for the end of the
    // order.
    while ((o = locations.next(url)) == Outcome::Done)
        ++read;
    QCOMPARE(o, Outcome::Failed);
    QVERIFY(read < 2000);
    QCOMPARE(f.shownNumbers(), std::vector<int>{27});
    QVERIFY(DamageMark::isMarked(path));
    f.messages.clear();
    // Messages shown and the reporter's history are kept separately. Both are emptied so that the
    // next check sees only what the refused insert reports.
    f.store->reporter().clearHistory();
    QVERIFY(!f.addLocation(QStringLiteral("http://new"), QStringLiteral("News")));
    QCOMPARE(f.shownNumbers(), std::vector<int>{27});

    // Another process, which never read the damaged page, is refused too.
    test::ScriptedMessages otherMessages;
    // This store has its own engine and message service and has met no damage itself. It can know
    // of it only through the mark beside the file.
    Store other(f.folder.path(), otherMessages);
    other.locations().open();
    LocationRecord url2;
    url2.location = QStringLiteral("http://other");
    // News does exist in this folder, so the insert cannot fail on the category check; the caption
    // must be the one for an invalid key.
    url2.category = QStringLiteral("News");
    QCOMPARE(other.locations().fileManager().insert(url2), Outcome::Failed);
    QCOMPARE(otherMessages.captions(), QStringList{QStringLiteral("Invalid Key")});
    other.locations().close();
    QVERIFY(damaged.open(QIODevice::ReadOnly));
    QCOMPARE(damaged.readAll(), bytes);
}

// While a list or an export holds its snapshot, a file not yet open cannot be attached: it is busy
// (28) until the read ends, and no message ends the program; writes wait for the read too.
void tst_FileManager::fileFirstUsedDuringAOnePassReadIsBusy()
{
    StoreFixture f;
    QVERIFY(f.addCategory(QStringLiteral("News")));
    QVERIFY(f.addLocation(QStringLiteral("http://a"), QStringLiteral("News")));
    // Only announces the use of the history; its file is not attached yet. That is what makes
    // ensureOpen() below the first real use, while the snapshot is held.
    f.store->history().open();
    FileManager& history = f.store->history().fileManager();
    {
        const ReadSnapshot snapshot(f.store->engine());
        QVERIFY(snapshot.status().ok());
        QVERIFY(!history.ensureOpen());
        QCOMPARE(f.shownNumbers(), std::vector<int>{28});
        QVERIFY(!f.store->reporter().endRequested());
        // The locations file is already attached, yet this write is refused as well. Nothing of it
        // may stay behind, because the same address is added again after the read.
        QVERIFY(!f.addLocation(QStringLiteral("http://b"), QStringLiteral("News")));
    }
    // The snapshot ended with the block. The same call now succeeds, so being busy is not
    // remembered as a lasting failure of the file.
    QVERIFY(history.ensureOpen());
    QVERIFY(f.addLocation(QStringLiteral("http://b"), QStringLiteral("News")));
    QCOMPARE(f.count(f.store->locations().fileManager()), 2);
    f.store->history().close();
}

void tst_FileManager::usingAFileBeforeOpeningItIsMessage39()
{
    test::TestFolder folder;
    test::ScriptedMessages messages;
    Store store(folder.path(), messages);
    // open() was deliberately not called. The insert must be stopped before the file is touched,
    // which is why the last check finds no URL_Y.TPS.
    QCOMPARE(store.history().fileManager().insert(HistoryRecord()), Outcome::NotOpen);
    QCOMPARE(messages.captions(), QStringList{QStringLiteral("File Usage Error")});
    QVERIFY(!QFile::exists(folder.file(QStringLiteral("URL_Y.TPS"))));
}

void tst_FileManager::duplicateKeys_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("keyName");
    // The first column selects the table in the test below, the second is the key name that the
    // message must end with.
    QTest::newRow("location in other letter case") << "ZENDRL"
                                                   << "Site Location";
    QTest::newRow("category in other letter case") << "Categories"
                                                   << "Category";
    QTest::newRow("second fragment of one kind") << "CatHTML"
                                                 << "Category - Add HTML";
}

void tst_FileManager::duplicateKeys()
{
    QFETCH(QString, file);
    QFETCH(QString, keyName);
    StoreFixture f;
    f.store->fragments().open();
    QVERIFY(f.addCategory(QStringLiteral("News")));
    QVERIFY(f.addLocation(QStringLiteral("http://Example.com/"), QStringLiteral("News")));
    QVERIFY(f.addFragment(QStringLiteral("News"), QStringLiteral("Before Category"), QStringLiteral("<hr>")));
    FileManager* fm = nullptr;
    FieldValues record;
    // Each record repeats a stored one with other letter case, since the unique keys ignore case.
    // For the fragment both parts of the key are varied, category and kind, because only the pair
    // has to be unique: one category may have several fragments of different kinds.
    if (file == QLatin1String("ZENDRL")) {
        LocationRecord url;
        url.location = QStringLiteral("HTTP://EXAMPLE.COM/");
        url.category = QStringLiteral("News");
        record = url.toValues();
        fm = &f.store->locations().fileManager();
    } else if (file == QLatin1String("Categories")) {
        CategoryRecord cat;
        cat.category = QStringLiteral("NEWS");
        record = cat.toValues();
        fm = &f.store->categories().fileManager();
    } else {
        FragmentRecord htm;
        htm.category = QStringLiteral("news");
        htm.typeOfHtml = QStringLiteral("before category");
        record = htm.toValues();
        fm = &f.store->fragments().fileManager();
    }
    const qint64 before = fm->records();
    // The quiet form says nothing.
    QCOMPARE(fm->insert(record, InsertMode::Quiet), Outcome::Duplicate);
    QVERIFY(f.messages.shown().empty());
    // The same record is tried a second time. It must meet the same refusal, which also shows that
    // the quiet attempt stored nothing, and this time the message names the key.
    QCOMPARE(fm->insert(record, InsertMode::Ordinary), Outcome::Duplicate);
    QCOMPARE(f.messages.captions(), QStringList{QStringLiteral("Duplicate Key Error")});
    QCOMPARE(f.messages.shown().front().text,
             QStringLiteral("Adding this record creates a duplicate entry for the key: ") + keyName);
    QCOMPARE(fm->records(), before);
    f.store->fragments().close();
}

void tst_FileManager::fieldCheckRefusesUnknownCategory_data()
{
    QTest::addColumn<QString>("category");
    QTest::addColumn<int>("mode");
    // The mode is 0 for an ordinary insert, 1 for a quiet one and 2 for writing back an existing
    // record. Blank categories are refused just like unknown ones: a location cannot be stored
    // without a category.
    QTest::newRow("unknown, ordinary insert") << "Nope" << 0;
    QTest::newRow("unknown, quiet insert") << "Nope" << 1;
    QTest::newRow("blank, ordinary insert") << "" << 0;
    QTest::newRow("blanks only, quiet insert") << "   " << 1;
    QTest::newRow("unknown, write-back") << "Nope" << 2;
}

void tst_FileManager::fieldCheckRefusesUnknownCategory()
{
    QFETCH(QString, category);
    QFETCH(int, mode);
    StoreFixture f;
    QVERIFY(f.addCategory(QStringLiteral("News")));
    QVERIFY(f.addLocation(QStringLiteral("http://kept"), QStringLiteral("News"), QStringLiteral("kept")));
    FileManager& fm = f.store->locations().fileManager();
    LocationRecord url;
    Outcome o;
    if (mode == 2) {
        url.fromValues(fm.current().values); // http://kept, the record last written
        // Only the category differs from the stored record, so nothing else can be the cause of
        // the refusal.
        url.category = category;
        o = fm.update(url);
    } else {
        url.location = QStringLiteral("http://new");
        url.category = category;
        o = fm.insert(url, mode == 0 ? InsertMode::Ordinary : InsertMode::Quiet);
    }
    QCOMPARE(o, Outcome::FieldCheckFailed);
    // The message is expected in the quiet rows too: InsertMode::Quiet silences the duplicate
    // message, not the one from the field check.
    QCOMPARE(f.messages.captions(), QStringList{QStringLiteral("Field contents error")});
    QCOMPARE(f.messages.shown().front().text,
             QStringLiteral("The value of URL:Category must be found in the Categories file."));
    QCOMPARE(fm.records(), 1);
    QCOMPARE(f.countFiledUnder(QStringLiteral("News")), 1);
}

void tst_FileManager::categoryTypedInOtherCaseIsStoredAsTyped()
{
    StoreFixture f;
    QVERIFY(f.addCategory(QStringLiteral("News")));
    // The check against the categories ignores letter case, so "NEWS" passes although the stored
    // category is "News". The count after it compares exactly, and so proves that the spelling was
    // kept and not replaced by the category's own.
    QVERIFY(f.addLocation(QStringLiteral("http://a"), QStringLiteral("NEWS")));
    QCOMPARE(f.countFiledUnder(QStringLiteral("NEWS")), 1);
    QVERIFY(f.messages.shown().empty());
}

void tst_FileManager::writeBackOfRecordChangedElsewhere_data()
{
    QTest::addColumn<int>("variant");
    QTest::addColumn<QString>("text");
    QTest::newRow("message 6") << int(ChangedMessage::Plain) << "This record was changed by another station.";
    QTest::newRow("message 7")
        << int(ChangedMessage::WithRecall)
        << "This record was changed by another station. Those changes will now be displayed. "
           "Use the Ditto Button or Ctrl+' to recall your changes.";
}

void tst_FileManager::writeBackOfRecordChangedElsewhere()
{
    QFETCH(int, variant);
    QFETCH(QString, text);
    StoreFixture f;
    QVERIFY(f.addCategory(QStringLiteral("News"), QStringLiteral("first")));
    // Read before the other store writes, so this copy is out of date by the time it is written
    // back.
    std::optional<CategoryRecord> mine = f.fetchCategory(QStringLiteral("News"));
    QVERIFY(mine);
    {
        // Another copy of the program changes the record meanwhile.
        test::ScriptedMessages otherMessages;
        Store other(f.folder.path(), otherMessages);
        other.categories().open();
        CategoryRecord theirs;
        theirs.category = QStringLiteral("News");
        QCOMPARE(other.categories().fileManager().tryFetch(CategoryKey::ByCategory, theirs), Outcome::Done);
        theirs.description = QStringLiteral("theirs");
        QCOMPARE(other.categories().update(theirs), Outcome::Done);
        other.categories().close();
    }
    mine->description = QStringLiteral("mine");
    // The variant only selects which of the two texts is shown; the outcome is Changed in both
    // rows, and the other program's values win over "mine".
    QCOMPARE(f.store->categories().fileManager().update(*mine, WriteMode::Ordinary, ChangedMessage(variant)),
             Outcome::Changed);
    QCOMPARE(f.messages.shown().back().caption, QStringLiteral("Record Was Not Updated"));
    QCOMPARE(f.messages.shown().back().text, text);
    // The stored values are read back into the record written.
    QCOMPARE(mine->description, QStringLiteral("theirs"));
}

void tst_FileManager::writeBackOntoAnotherRecordsKeyIsMessage25()
{
    StoreFixture f;
    QVERIFY(f.addCategory(QStringLiteral("News")));
    QVERIFY(f.addLocation(QStringLiteral("http://a"), QStringLiteral("News")));
    QVERIFY(f.addLocation(QStringLiteral("http://b"), QStringLiteral("News")));
    LocationRecord url;
    url.fromValues(f.store->locations().fileManager().current().values); // http://b, the record last written
    url.location = QStringLiteral("HTTP://A");
    // A write-back that hits another record's key returns Duplicate as an insert does, but shows a
    // different message: this one names both the key and the file.
    QCOMPARE(f.store->locations().update(url), Outcome::Duplicate);
    QCOMPARE(f.messages.captions(), QStringList{QStringLiteral("Record was not updated")});
    QVERIFY(f.messages.shown().front().text.contains(QStringLiteral("Site Location")));
    QVERIFY(
        f.messages.shown().front().text.endsWith(QStringLiteral("when making changes to the URL_L file.")));
}

void tst_FileManager::historyReadsNewestFirst()
{
    StoreFixture f;
    RelationManager& history = f.store->history();
    history.open();
    HistoryRecord his;
    // Chosen so that each part of the order shows. "newest.htm" has a later date but a much
    // smaller time than "mid.htm" (80002 and 50 against 80001 and 900000), so date must count
    // before time. "in.htm" has the latest date of all but another type, and must not appear. The
    // entries are also inserted out of order.
    const struct
    {
        const char* type;
        const char* name;
        qint64 date, time;
    } entries[] = {{"Export", "old.htm", 80000, 100},
                   {"Import", "in.htm", 80005, 100},
                   {"Export", "newest.htm", 80002, 50},
                   {"Export", "mid.htm", 80001, 900000}};
    for (const auto& e : entries) {
        his.clear();
        his.type = QLatin1String(e.type);
        his.fieldContents = QLatin1String(e.name);
        his.date = e.date;
        his.time = e.time;
        QCOMPARE(history.fileManager().insert(his), Outcome::Done);
    }
    his.clear();
    his.type = QStringLiteral("Export");
    // The key runs from the newest to the oldest within a type. The largest date and time
    // therefore stand before every real entry of type Export, and reading from there begins with
    // the newest.
    his.date = std::numeric_limits<qint32>::max();
    his.time = std::numeric_limits<qint32>::max();
    history.fileManager().setOrderFrom(HistoryKey::ByType, his);
    QStringList names;
    // next() overwrites the record, so the type has to be tested after each read. It ends the loop
    // as soon as the order passes on to another type.
    while (history.fileManager().next(his) == Outcome::Done && his.type == QLatin1String("Export"))
        names << his.fieldContents;
    QCOMPARE(names, (QStringList{"newest.htm", "mid.htm", "old.htm"}));
    history.close();
}

void tst_FileManager::importFileIsTheOneNamedWhenOpened()
{
    StoreFixture source;
    QVERIFY(source.addCategory(QStringLiteral("News")));
    QVERIFY(source.addLocation(QStringLiteral("http://from-elsewhere"), QStringLiteral("News"),
                               QStringLiteral("far")));
    const QString otherFile = source.folder.file(QStringLiteral("URL_L"));

    // A second fixture with its own folder and no locations: a record read through it can come
    // only from the file named below.
    StoreFixture f;
    f.store->setImportedLocationsFile(otherFile); // the engine adds ".TPS"
    RelationManager& import = f.store->importedLocations();
    import.open();
    FileManager& fm = import.fileManager();
    fm.setOrder(LocationKey::ByLocation);
    LocationRecord imported;
    // Both values were written by the other fixture's store, so the record shows that the named
    // file was opened and not the URL_L of this folder.
    QCOMPARE(fm.next(imported), Outcome::Done);
    QCOMPARE(imported.location, QStringLiteral("http://from-elsewhere"));
    QCOMPARE(imported.description, QStringLiteral("far"));
    import.close();
    // Another name: the next open takes it.
    f.store->setImportedLocationsFile(f.folder.file(QStringLiteral("absent/URL_L.TPS")));
    import.open();
    // There is no folder "absent", so the file can be neither found nor created. The same file
    // manager now answers 0 instead of the record it read before, which shows that the name is
    // taken afresh at each open.
    QCOMPARE(fm.records(), 0);
    QCOMPARE(f.messages.captions(), QStringList{QStringLiteral("File Creation Error")});
    import.close();
}

// Runs without a GUI application object, since messages go to a scripted service. The moc file has
// to be included after it because the class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(tst_FileManager)
#include "tst_FileManager.moc"
