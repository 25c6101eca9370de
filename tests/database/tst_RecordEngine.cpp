/*
 * Checks the keyed record files that a RecordEngine keeps in SQLite: creating and opening them,
 * refusing or repairing them, the order of their keys, and writing under conflicts, transactions
 * and a full disk. A test that needs a file makes it in its own TestFolder, so tests share no
 * state and can run alone. The engine creates or opens a file under a name; a KeyedFile built with
 * the same engine, layout and name then adds and reads records, and a KeyCursor walks them along
 * one key. Where the engine offers no way to cause a condition, the test goes to SQLite directly,
 * through the engine's handle or a connection of its own.
 */
#include "database/KeyedFile.h"
#include "database/RecordEngine.h"
#include "database/StructureCheck.h"
#include "platform/FileLock.h"
#include "store/DataDictionary.h"
#include "support/TestFolder.h"

#include <QFile>
#include <QStringDecoder>
#include <QtTest>
#include <sqlite3.h>

using namespace zendrel;

namespace {

// The values stand in the order of the layout's fields, which the tests index through
// LocationField, so the order in the braces must follow the layout. The rating is wrapped as a
// 64-bit number; what the caller omits becomes rating 0 or a null string.
FieldValues location(const QString& loc, const QString& desc, const QString& cat, qint64 rating = 0,
                     const QString& keyword = QString(), const QString& info = QString())
{
    return {loc, desc, cat, QVariant(rating), keyword, info};
}

// Collects the locations of the records in the order of one key. The cursor is new and has no
// start set, so next begins at the first record and previous at the last. A failed read ends the
// loop just as the end of the key does; it shows as a list shorter than the expected one.
QStringList readAll(KeyedFile& file, int key, bool forward = true)
{
    KeyCursor cursor(file, key);
    QStringList out;
    StoredRecord r;
    while ((forward ? cursor.next(&r) : cursor.previous(&r)).ok())
        out << r.values[LocationField::Location].toString();
    return out;
}

} // namespace

// Qt Test calls the private slots by name, and a slot ending in _data fills the table of rows for
// the slot it is named after, which then runs once for each row. A check that fails returns from
// the slot at once, so anything to be released must not depend on code after it.
class tst_RecordEngine : public QObject
{
    Q_OBJECT

private slots:
    void missingFileIsNotFoundAndCreatedEmpty();
    void creationLeftByAKilledMakerIsRemoved();
    void foreignFilesAreRefusedAndLeftAlone_data();
    void foreignFilesAreRefusedAndLeftAlone();
    void damagedKeysAreReportedAndRebuilt();
    void storedLayoutIsComparedWhole_data();
    void storedLayoutIsComparedWhole();
    void refusedFileStaysRefused();
    void readOnlyFileIsRefusedForWriting();
    void uniqueKeyIgnoresLetterCase();
    void keyOrders_data();
    void keyOrders();
    void readingStartsAtBufferValues();
    void rowsAreReadIntoStringsOfTheReader();
    void valuesAreCutToTheirFields();
    void numbersOutsideTheirFieldAreRefused();
    void changeByAnotherConnectionIsDetected();
    void transactionCoversSeveralFiles();
    void fullDiskRollsBackAndKeepsFileConsistent();
    void engineCommands();
};

// Opening for writing must not bring a missing file into being, as a plain sqlite3_open would; the
// caller has to ask for that with create.
void tst_RecordEngine::missingFileIsNotFoundAndCreatedEmpty()
{
    // Declared before the engine, so it is destroyed after it: locals go in reverse order, and the
    // engine is gone before the folder is.
    test::TestFolder folder;
    RecordEngine engine;
    const QString path = folder.file(QStringLiteral("URL_C.TPS"));
    QCOMPARE(engine.open(QStringLiteral("Categories"), path, categoriesLayout(), OpenMode::ReadWrite).result,
             EngineResult::NotFound);
    QVERIFY(!QFile::exists(path));
    QVERIFY(engine.create(QStringLiteral("Categories"), path, categoriesLayout()).ok());
    KeyedFile file(engine, categoriesLayout(), QStringLiteral("Categories"));
    // Starts at -1 so that a count that reports success without setting the number cannot pass for
    // an empty file.
    qint64 n = -1;
    QVERIFY(file.count(&n).ok());
    QCOMPARE(n, 0);
    engine.close(QStringLiteral("Categories"));
    // Opened again, the file is recognised as ours.
    QVERIFY(engine.open(QStringLiteral("Categories"), path, categoriesLayout(), OpenMode::ReadWrite).ok());
}

// A maker killed while it made the file leaves its new file and journal; the next creation removes
// them, but not those of a maker that still works (it holds its lock), nor a file of another name.
void tst_RecordEngine::creationLeftByAKilledMakerIsRemoved()
{
    test::TestFolder folder;
    const QString path = folder.file(QStringLiteral("URL_C.TPS"));
    // The names are the target's name, a part that differs for each maker, and ".new", with
    // "-journal" after it for the journal. The last one is a journal whose ".new" file is already
    // gone, so journals have to be looked for by themselves too.
    const QStringList abandoned{"URL_C.TPS.a1b2c3.new", "URL_C.TPS.a1b2c3.new-journal",
                                "URL_C.TPS.zz9.new-journal"};
    // Each is kept for its own reason: the first is locked below, the second belongs to another
    // target, and the third has no part between the target's name and ".new".
    const QStringList kept{"URL_C.TPS.live01.new", "URL_L.TPS.a1b2c3.new", "URL_C.TPS.new"};
    // Each file is closed at the end of its turn, so create meets no handle of this test on them.
    // Their content is no database, so it can only be the name and the lock that decide.
    for (const QString& name : abandoned + kept) {
        QFile f(folder.file(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("partly made");
    }
    // The lock is taken on the ".new" file itself and must still be held when create runs, or
    // "live01" would look as abandoned as the others.
    FileLock live;
    QVERIFY(live.tryLock(folder.file(QStringLiteral("URL_C.TPS.live01.new"))));
    RecordEngine engine;
    QVERIFY(engine.create(QStringLiteral("Categories"), path, categoriesLayout()).ok());
    for (const QString& name : abandoned)
        QVERIFY2(!QFile::exists(folder.file(name)), qPrintable(name));
    for (const QString& name : kept)
        QVERIFY2(QFile::exists(folder.file(name)), qPrintable(name));
}

// The content column has two uses. With sqlite false it holds the bytes of the file; with sqlite
// true it holds SQL to run in a new database. Empty content with sqlite true asks for a categories
// file made by the engine.
void tst_RecordEngine::foreignFilesAreRefusedAndLeftAlone_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("sqlite");
    QTest::newRow("text file") << QByteArray("not a database at all\n") << false;
    QTest::newRow("random bytes") << QByteArray(5000, '\x5a') << false;
    QTest::newRow("another program's database") << QByteArray("CREATE TABLE t(a)") << true;
    QTest::newRow("our categories file opened as locations") << QByteArray() << true;
}

// The file is made in one of three ways, opened as a locations file, and compared byte for byte
// with what it was. Being a valid SQLite database is not enough, and neither is being a file of
// this engine with another layout.
void tst_RecordEngine::foreignFilesAreRefusedAndLeftAlone()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, sqlite);
    test::TestFolder folder;
    const QString path = folder.file(QStringLiteral("URL_L.TPS"));
    if (!sqlite) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    } else if (!content.isEmpty()) {
        // A connection of the test's own, so that the database holds nothing but the given table.
        // It is closed before the bytes are read, so the copy shows the finished file.
        sqlite3* db = nullptr;
        QCOMPARE(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
        QCOMPARE(sqlite3_exec(db, content.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    } else {
        RecordEngine other;
        QVERIFY(other.create(QStringLiteral("Categories"), path, categoriesLayout()).ok());
    }
    // The bytes are taken in full and the file closed again before the engine sees it, so no
    // handle of the test can influence how the open ends.
    QFile before(path);
    QVERIFY(before.open(QIODevice::ReadOnly));
    const QByteArray bytes = before.readAll();
    before.close();

    RecordEngine engine;
    const EngineStatus s =
        engine.open(QStringLiteral("ZENDRL"), path, locationsLayout(), OpenMode::ReadWrite);
    QCOMPARE(s.result, EngineResult::NotADatabase);
    QVERIFY(!s.description.isEmpty());
    // A refusal must not leave the name behind as open, or later calls under that name would work
    // on the foreign file.
    QVERIFY(!engine.isOpen(QStringLiteral("ZENDRL")));
    QFile after(path);
    QVERIFY(after.open(QIODevice::ReadOnly));
    QCOMPARE(after.readAll(), bytes);
}

// A missing index loses no data, since it can be made again from the rows. So the engine reports
// KeysDamaged and not NotADatabase, and keeps the file open: rebuildKeys is called straight after,
// without a second open.
void tst_RecordEngine::damagedKeysAreReportedAndRebuilt()
{
    test::TestFolder folder;
    const QString path = folder.file(QStringLiteral("URL_L.TPS"));
    {
        // The block ends the life of this engine, so that the one below meets the damaged file as
        // a new program run would.
        RecordEngine engine;
        QVERIFY(engine.create(QStringLiteral("ZENDRL"), path, locationsLayout()).ok());
        KeyedFile file(engine, locationsLayout(), QStringLiteral("ZENDRL"));
        QVERIFY(
            file.add(location(QStringLiteral("b"), QStringLiteral("B"), QStringLiteral("x")), nullptr).ok());
        QVERIFY(
            file.add(location(QStringLiteral("a"), QStringLiteral("A"), QStringLiteral("x")), nullptr).ok());
        // The file is the only one in this engine and is reached as "main". The drop goes round
        // the engine, which therefore learns of it only when the file is opened again.
        QCOMPARE(
            sqlite3_exec(engine.handle(), "DROP INDEX main.key_K_Description", nullptr, nullptr, nullptr),
            SQLITE_OK);
    }
    RecordEngine engine;
    QCOMPARE(engine.open(QStringLiteral("ZENDRL"), path, locationsLayout(), OpenMode::ReadWrite).result,
             EngineResult::KeysDamaged);
    QVERIFY(engine.rebuildKeys(QStringLiteral("ZENDRL"), locationsLayout()).ok());
    KeyedFile file(engine, locationsLayout(), QStringLiteral("ZENDRL"));
    // The records were added as b, then a. The list a, b therefore comes from the rebuilt key and
    // not from the order of adding.
    QCOMPARE(readAll(file, LocationKey::ByDescription),
             (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    // Opening once more shows that the rebuilt keys are stored in the file and satisfy the same
    // comparison that failed before.
    engine.close(QStringLiteral("ZENDRL"));
    QVERIFY(engine.open(QStringLiteral("ZENDRL"), path, locationsLayout(), OpenMode::ReadWrite).ok());
}

// Two outcomes are told apart. A difference in the columns of the data table means the rows
// themselves are not what the layout says, so the file is refused. A difference in indexes,
// triggers or the full-text table touches only what can be derived from the rows, so it is
// reported as damaged keys.
void tst_RecordEngine::storedLayoutIsComparedWhole_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("result");
    const int foreign = int(EngineResult::NotADatabase);
    const int keys = int(EngineResult::KeysDamaged);
    QTest::newRow("column missing") << "ALTER TABLE data DROP COLUMN zchange" << foreign;
    // SQLite adds a NOT NULL column only together with a default that is not null, hence the empty
    // text.
    QTest::newRow("column added") << "ALTER TABLE data ADD COLUMN Extra TEXT NOT NULL DEFAULT ''" << foreign;
    // ALTER TABLE cannot change the type of a column, so the stored CREATE text is edited in the
    // schema table, which writable_schema permits. The replace depends on the exact spelling of
    // the layout's SQL: if that changes, nothing is replaced, the file stays valid and the row
    // fails because the open succeeds.
    QTest::newRow("column of another type")
        << "PRAGMA writable_schema = ON; UPDATE sqlite_master SET sql = replace(sql, '\"Rating\" INTEGER', "
           "'\"Rating\" TEXT') WHERE name = 'data'"
        << foreign;
    QTest::newRow("column that may be null") << "PRAGMA writable_schema = ON; UPDATE sqlite_master SET sql = "
                                                "replace(sql, '\"Keyword\" TEXT NOT NULL', "
                                                "'\"Keyword\" TEXT') WHERE name = 'data'"
                                             << foreign;
    // This row and the next two keep the name of the index and change what it does: here it covers
    // Description in place of Description_k. A comparison by name alone would accept all three.
    QTest::newRow("index on other terms under its name")
        << "DROP INDEX key_K_Description; CREATE INDEX key_K_Description ON data(Description)" << keys;
    // Column and filter are kept and just UNIQUE is left out. Such an index still gives the right
    // order but no longer stops two records with the same location.
    QTest::newRow("unique index made plain") << "DROP INDEX key_K_Location; CREATE INDEX key_K_Location ON "
                                                "data(Location_k) WHERE (Location_k <> '')"
                                             << keys;
    QTest::newRow("blank filter dropped")
        << "DROP INDEX key_K_Description; CREATE INDEX key_K_Description ON data(Description_k)" << keys;
    // An index too many counts as a difference as well, not only one that is missing or altered.
    QTest::newRow("index of another name") << "CREATE INDEX mine ON data(Keyword)" << keys;
    QTest::newRow("full-text trigger missing") << "DROP TRIGGER data_fts_update" << keys;
    // A trigger left in place would go on changing the rows at each insert, here setting all
    // ratings to 1, so additions are looked for as well as losses.
    QTest::newRow("trigger of another's")
        << "CREATE TRIGGER mine AFTER INSERT ON data BEGIN UPDATE data SET Rating = 1; END" << keys;
    QTest::newRow("full-text index missing") << "DROP TABLE data_fts" << keys;
}

// The engine makes a valid file with one record, a separate connection applies the change, and a
// new engine opens the result. Thus each row differs from a valid file in just the change it
// names.
void tst_RecordEngine::storedLayoutIsComparedWhole()
{
    QFETCH(QString, change);
    QFETCH(int, result);
    test::TestFolder folder;
    const QString path = folder.file(QStringLiteral("URL_L.TPS"));
    {
        RecordEngine engine;
        QVERIFY(engine.create(QStringLiteral("ZENDRL"), path, locationsLayout()).ok());
        KeyedFile file(engine, locationsLayout(), QStringLiteral("ZENDRL"));
        QVERIFY(
            file.add(location(QStringLiteral("a"), QStringLiteral("A"), QStringLiteral("x")), nullptr).ok());
    }
    {
        // The setting writable_schema belongs to a connection, so it ends with this one and does
        // not reach the engine that opens the file next.
        sqlite3* db = nullptr;
        QCOMPARE(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
        QCOMPARE(sqlite3_exec(db, change.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    RecordEngine engine;
    const EngineStatus s =
        engine.open(QStringLiteral("ZENDRL"), path, locationsLayout(), OpenMode::ReadWrite);
    QCOMPARE(int(s.result), result);
    // The one record shows that rebuilding fills the new index from the rows already there; an
    // index made anew but left empty would give an empty list.
    if (s.result == EngineResult::KeysDamaged) {
        // Keys are ours to make again; the file is then as this program makes it.
        QVERIFY(engine.rebuildKeys(QStringLiteral("ZENDRL"), locationsLayout()).ok());
        KeyedFile file(engine, locationsLayout(), QStringLiteral("ZENDRL"));
        QCOMPARE(readAll(file, LocationKey::ByDescription), QStringList{QStringLiteral("a")});
    } else {
        QVERIFY(!engine.isOpen(QStringLiteral("ZENDRL")));
    }
}

// Opens the same refused file three times: outside a transaction, inside one, and after it. A file
// that stayed attached after the first refusal could otherwise be taken as open by a later call
// under its name.
void tst_RecordEngine::refusedFileStaysRefused()
{
    test::TestFolder folder;
    const QString locations = folder.file(QStringLiteral("URL_L.TPS"));
    {
        RecordEngine engine;
        QVERIFY(engine.create(QStringLiteral("ZENDRL"), locations, locationsLayout()).ok());
        // The layout version is raised by one, so columns and keys are still right and the version
        // alone leads to the refusal.
        QCOMPARE(sqlite3_exec(engine.handle(), "UPDATE zendrel_layout SET version = version + 1", nullptr,
                              nullptr, nullptr),
                 SQLITE_OK);
    }
    RecordEngine engine;
    // A good file is opened first, so the engine already has a database and the refused one comes
    // in beside it.
    QVERIFY(engine
                .create(QStringLiteral("Categories"), folder.file(QStringLiteral("URL_C.TPS")),
                        categoriesLayout())
                .ok());
    QCOMPARE(engine.open(QStringLiteral("ZENDRL"), locations, locationsLayout(), OpenMode::ReadWrite).result,
             EngineResult::NotADatabase);
    // Refused again inside a transaction, where SQLite could not detach it, and again after it.
    {
        // The transaction is never committed; it ends with the block, so the last open runs
        // without one.
        EngineTransaction t(engine, 100);
        QVERIFY(t.status().ok());
        QCOMPARE(
            engine.open(QStringLiteral("ZENDRL"), locations, locationsLayout(), OpenMode::ReadWrite).result,
            EngineResult::NotADatabase);
        QVERIFY(!engine.isOpen(QStringLiteral("ZENDRL")));
    }
    QCOMPARE(engine.open(QStringLiteral("ZENDRL"), locations, locationsLayout(), OpenMode::ReadWrite).result,
             EngineResult::NotADatabase);
}

// Asking to write to a file without write permission fails at the open, not at the first write.
// The caller can then ask for ReadOnly under the same name, since the refusal leaves nothing open.
void tst_RecordEngine::readOnlyFileIsRefusedForWriting()
{
    test::TestFolder folder;
    const QString path = folder.file(QStringLiteral("URL_C.TPS"));
    {
        RecordEngine engine;
        QVERIFY(engine.create(QStringLiteral("Categories"), path, categoriesLayout()).ok());
        KeyedFile file(engine, categoriesLayout(), QStringLiteral("Categories"));
        QVERIFY(file.add({QStringLiteral("News"), QVariant(qint64(0)), QString()}, nullptr).ok());
    }
    QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    RecordEngine engine;
    QCOMPARE(engine.open(QStringLiteral("Categories"), path, categoriesLayout(), OpenMode::ReadWrite).result,
             EngineResult::AccessDenied);
    QVERIFY(engine.open(QStringLiteral("Categories"), path, categoriesLayout(), OpenMode::ReadOnly).ok());
    QVERIFY(engine.isReadOnly(QStringLiteral("Categories")));
    KeyedFile file(engine, categoriesLayout(), QStringLiteral("Categories"));
    qint64 n = 0;
    QVERIFY(file.count(&n).ok());
    QCOMPARE(n, 1);
    // Counting works and adding does not: the mode chosen at the open reaches through KeyedFile to
    // each write.
    QVERIFY(!file.add({QStringLiteral("Sport"), QVariant(qint64(0)), QString()}, nullptr).ok());
    // Windows does not delete read-only files, so the permission has to come back before the
    // folder can be cleared.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void tst_RecordEngine::uniqueKeyIgnoresLetterCase()
{
    test::TestFolder folder;
    RecordEngine engine;
    QVERIFY(
        engine.create(QStringLiteral("ZENDRL"), folder.file(QStringLiteral("URL_L.TPS")), locationsLayout())
            .ok());
    KeyedFile file(engine, locationsLayout(), QStringLiteral("ZENDRL"));
    QVERIFY(
        file.add(location(QStringLiteral("http://Example.com"), QStringLiteral("Ex"), QStringLiteral("c")),
                 nullptr)
            .ok());
    // The location differs from the stored one in letter case alone, and the description is
    // another one, so the unique key on the location is what stops the add. duplicatedKey then
    // names that key, so a caller can tell which field to correct.
    const FieldValues twin =
        location(QStringLiteral("HTTP://EXAMPLE.COM"), QStringLiteral("Other"), QStringLiteral("c"));
    QCOMPARE(file.add(twin, nullptr).result, EngineResult::Duplicate);
    QCOMPARE(file.duplicatedKey(twin, 0), int(LocationKey::ByLocation));
    // Blank locations are not in the unique key: two of them may exist.
    QVERIFY(file.add(location(QString(), QStringLiteral("no address 1"), QStringLiteral("c")), nullptr).ok());
    // Three spaces count as blank too: trailing blanks are cut from a value, which leaves an empty
    // text, and the unique index passes over empty locations.
    QVERIFY(file.add(location(QStringLiteral("   "), QStringLiteral("no address 2"), QStringLiteral("c")),
                     nullptr)
                .ok());
}

void tst_RecordEngine::keyOrders_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QStringList>("expected");
    // Records: (location, description, category, rating, keyword)
    //   a: "http://b.org", "beta",  "News",  5, "http"
    //   b: "HTTP://a.org", "Alpha", "news",  5, "http"
    //   c: "",             "gamma", "Press", 9, ""
    //   d: "ftp://z",      "",      "",      0, "ftp"
    //   e: "mailto:x@y",   "alpha", "Press", 5, "mailto:"
    QTest::newRow("location, blank excluded")
        << int(LocationKey::ByLocation)
        << QStringList{"ftp://z", "HTTP://a.org", "http://b.org", "mailto:x@y"};
    QTest::newRow("description, blank excluded, case ignored, ties by position")
        << int(LocationKey::ByDescription) << QStringList{"HTTP://a.org", "mailto:x@y", "http://b.org", ""};
    // The blank category of d sorts first. "News" and "news" are one category, in which Alpha (b)
    // precedes beta (a); in Press, alpha (e) precedes gamma (c).
    QTest::newRow("category then description, blanks listed")
        << int(LocationKey::ByCategory)
        << QStringList{"ftp://z", "HTTP://a.org", "http://b.org", "mailto:x@y", ""};
    // One blank part does not leave a record out of this key: d, with no category, is listed
    // first, and c, with no location, comes first within Press.
    QTest::newRow("category then location, blank excluded")
        << int(LocationKey::ByCategoryLocation)
        << QStringList{"ftp://z", "HTTP://a.org", "http://b.org", "", "mailto:x@y"};
    QTest::newRow("rating best first, then description, then location")
        << int(LocationKey::ByRating)
        << QStringList{"", "HTTP://a.org", "mailto:x@y", "http://b.org", "ftp://z"};
    // The blank keyword of c comes first, then "ftp". The two records with "http" follow by
    // description, Alpha before beta, and "mailto:" ends the list.
    QTest::newRow("keyword then description")
        << int(LocationKey::ByKeyword)
        << QStringList{"", "ftp://z", "HTTP://a.org", "http://b.org", "mailto:x@y"};
}

// Adds the five records a to e in that order, which matters where a key breaks ties by position,
// and reads them along one key in both directions.
void tst_RecordEngine::keyOrders()
{
    QFETCH(int, key);
    QFETCH(QStringList, expected);
    test::TestFolder folder;
    RecordEngine engine;
    QVERIFY(
        engine.create(QStringLiteral("ZENDRL"), folder.file(QStringLiteral("URL_L.TPS")), locationsLayout())
            .ok());
    KeyedFile file(engine, locationsLayout(), QStringLiteral("ZENDRL"));
    const std::vector<FieldValues> records = {
        location("http://b.org", "beta", "News", 5, "http"),
        location("HTTP://a.org", "Alpha", "news", 5, "http"),
        location("", "gamma", "Press", 9, ""),
        location("ftp://z", "", "", 0, "ftp"),
        location("mailto:x@y", "alpha", "Press", 5, "mailto:"),
    };
    for (const FieldValues& r : records)
        QVERIFY(file.add(r, nullptr).ok());
    QCOMPARE(readAll(file, key), expected);
    // Backwards must be the exact mirror, ties included. If ties kept their forward order there,
    // going back after going forward would skip or repeat records.
    QStringList backwards = expected;
    std::reverse(backwards.begin(), backwards.end());
    QCOMPARE(readAll(file, key, false), backwards);
}

// A start is a place in the key and need not be a record. The data are chosen so that the text
// order is easy to follow: Alpha holds d0 to d99, of which d99 is the greatest as text, and Beta
// holds d100 to d199, of which d100 is the least.
void tst_RecordEngine::readingStartsAtBufferValues()
{
    test::TestFolder folder;
    RecordEngine engine;
    QVERIFY(
        engine.create(QStringLiteral("ZENDRL"), folder.file(QStringLiteral("URL_L.TPS")), locationsLayout())
            .ok());
    KeyedFile file(engine, locationsLayout(), QStringLiteral("ZENDRL"));
    for (int i = 0; i < 200; ++i) // more than one read-ahead batch
        QVERIFY(file.add(location(QStringLiteral("http://%1").arg(i, 3, 10, QLatin1Char('0')),
                                  QStringLiteral("d%1").arg(i),
                                  i < 100 ? QStringLiteral("Alpha") : QStringLiteral("Beta")),
                         nullptr)
                    .ok());
    KeyCursor cursor(file, LocationKey::ByCategory);
    // Only the category is filled in. The blank description sorts before all others, so the start
    // lies before the first Beta record, d100; the capitals make no difference.
    cursor.startAt(location(QString(), QString(), QStringLiteral("BETA")));
    StoredRecord r;
    QVERIFY(cursor.next(&r).ok());
    QCOMPARE(r.values[LocationField::Category].toString(), QStringLiteral("Beta"));
    QCOMPARE(r.values[LocationField::Description].toString(), QStringLiteral("d100"));
    // Previous after next goes back across the start.
    QVERIFY(cursor.previous(&r).ok());
    QCOMPARE(r.values[LocationField::Description].toString(), QStringLiteral("d99"));
    // A start between records: previous meets the last one before it.
    cursor.startAt(location(QString(), QStringLiteral("d150x"), QStringLiteral("beta")));
    QVERIFY(cursor.previous(&r).ok());
    QCOMPARE(r.values[LocationField::Description].toString(), QStringLiteral("d150"));
    int forward = 0;
    // Without the reset, the count would begin at the place left by the last start and miss the
    // records before it.
    cursor.reset();
    while (cursor.next(&r).ok())
        ++forward;
    QCOMPARE(forward, 200);
    // Asking again after the end gives NoRecord again; the cursor does not start over.
    QCOMPARE(cursor.next(&r).result, EngineResult::NoRecord);
}

// Reads through cursor.row(), which puts a text into a string owned by the caller. Using one
// string again and again must neither leave remains of a longer text nor alter copies made
// earlier, and stored bytes that are not valid UTF-8 must decode as Qt decodes them.
void tst_RecordEngine::rowsAreReadIntoStringsOfTheReader()
{
    test::TestFolder folder;
    RecordEngine engine;
    QVERIFY(
        engine.create(QStringLiteral("ZENDRL"), folder.file(QStringLiteral("URL_L.TPS")), locationsLayout())
            .ok());
    KeyedFile file(engine, locationsLayout(), QStringLiteral("ZENDRL"));
    // Descriptions longer and shorter than the one before, outside ASCII, with a leading signature
    // (kept, as the decoder keeps it), blank, and as a foreign program may have stored them: not UTF-8,
    // cut within a character. In the order of their locations.
    const QByteArrayList stored = {
        "a long description of the first location, longer than sixteen letters twice over",
        "short",
        "Z\xC3\xBCrich \xE2\x9C\x93 caf\xC3\xA9, a text of more than sixteen bytes",
        "\xF0\x9F\x98\x80 smile",
        "\xEF\xBB\xBFsigned",
        "",
        "f\xFFo and then some more letters in ASCII",
        "cut \xC3",
        "last",
    };
    // The record is first added in the normal way and its description then overwritten by SQL,
    // because add takes a QString and could not pass on broken UTF-8. The number in the location
    // fixes the order of reading; with ten or fewer values, text order and number order agree.
    for (int i = 0; i < stored.size(); ++i) {
        StoredRecord added;
        QVERIFY(file.add(location(QStringLiteral("http://%1").arg(i), QStringLiteral("x"),
                                  QStringLiteral("c"), i),
                         &added)
                    .ok());
        // The cast makes a text of the bound bytes without checking that they are UTF-8. The
        // position of a record is its rowid, so it finds the row.
        const QByteArray sql = (QStringLiteral("UPDATE ") + file.table() +
                                QStringLiteral(" SET Description = CAST(? AS TEXT) WHERE rowid = ?"))
                                   .toUtf8();
        sqlite3_stmt* raw = nullptr;
        QCOMPARE(sqlite3_prepare_v2(engine.handle(), sql.constData(), -1, &raw, nullptr), SQLITE_OK);
        // The length is passed along, so the bytes are taken as they are. constData does not
        // return null even for an empty array, so the blank value is bound as an empty blob and
        // not as NULL.
        sqlite3_bind_blob(raw, 1, stored[i].constData(), int(stored[i].size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(raw, 2, added.position);
        // The result is kept until the statement is finalized, since a failing QCOMPARE would
        // leave the function before that.
        const int rc = sqlite3_step(raw);
        sqlite3_finalize(raw);
        QCOMPARE(rc, SQLITE_DONE);
    }
    // What the stored bytes say, character for character.
    const auto expected = [&](qsizetype i) {
        // The flag keeps a leading byte order mark as a character instead of dropping it. Each
        // call has a new decoder, so a character cut off at the end of one value cannot run into
        // the next.
        QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
        return QString(decoder.decode(stored[i]));
    };
    KeyCursor cursor(file, LocationKey::ByLocation);
    QString buffer;
    QString held; // a copy the reader keeps of the text before: reading on must not change it
    for (int i = 0; i < stored.size(); ++i) {
        QVERIFY(cursor.next().ok());
        // QString copies share their data until one is changed. So held points at the same
        // characters as buffer here, and readText would change both if it wrote into them without
        // detaching first.
        held = buffer;
        cursor.row().readText(LocationField::Description, &buffer);
        QCOMPARE(buffer, expected(i));
        QCOMPARE(cursor.row().number(LocationField::Rating), qint64(i));
        QCOMPARE(cursor.row().record().values[LocationField::Description].toString(), expected(i));
        if (i > 0)
            QCOMPARE(held, expected(i - 1));
    }
    QCOMPARE(cursor.next().result, EngineResult::NoRecord);
    // Back from past the end: the cursor stays on the last record read, so the one before it.
    for (qsizetype i = stored.size() - 2; i >= stored.size() - 3; --i) {
        // With nine values the last one read is number 8, so the two turns give 7 and then 6.
        QVERIFY(cursor.previous().ok());
        cursor.row().readText(LocationField::Description, &buffer);
        QCOMPARE(buffer, expected(i));
    }
}

// Texts that are too long are shortened without an error, unlike numbers. The record is read back
// with get, so the comparison is made with what the file holds.
void tst_RecordEngine::valuesAreCutToTheirFields()
{
    test::TestFolder folder;
    RecordEngine engine;
    QVERIFY(
        engine.create(QStringLiteral("ZENDRL"), folder.file(QStringLiteral("URL_L.TPS")), locationsLayout())
            .ok());
    KeyedFile file(engine, locationsLayout(), QStringLiteral("ZENDRL"));
    // 7 + 293 makes 300 characters, of which the first 255 are kept.
    const QString longLocation = QStringLiteral("http://") + QString(293, QLatin1Char('x'));
    // A description of 99 letters and then a character outside the basic plane, which must not be split.
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    // The letters and the emoji are 100 characters but 101 UTF-16 units. The emoji is expected
    // whole and "tail" gone, so the limit counts characters, not units.
    const QString description = QString(99, QLatin1Char('d')) + emoji + QStringLiteral("tail");
    StoredRecord stored;
    QVERIFY(file.add(location(longLocation, description, QStringLiteral("c  "), 3,
                              QStringLiteral("keyword-too-long"), QString(1200, QLatin1Char('i'))),
                     &stored)
                .ok());
    StoredRecord read;
    QVERIFY(file.get(stored.position, &read).ok());
    QCOMPARE(read.values[LocationField::Location].toString(), longLocation.left(255));
    QCOMPARE(read.values[LocationField::Description].toString(), QString(99, QLatin1Char('d')) + emoji);
    QCOMPARE(read.values[LocationField::Category].toString(), QStringLiteral("c"));
    QCOMPARE(read.values[LocationField::Keyword].toString(), QStringLiteral("keyword-to"));
    QCOMPARE(read.values[LocationField::SiteInfo].toString().size(), 1000);
}

// A number cannot be shortened without becoming another number, so 100 is refused where 99 still
// fits, and the count shows that the refused record left nothing behind.
void tst_RecordEngine::numbersOutsideTheirFieldAreRefused()
{
    test::TestFolder folder;
    RecordEngine engine;
    QVERIFY(
        engine.create(QStringLiteral("ZENDRL"), folder.file(QStringLiteral("URL_L.TPS")), locationsLayout())
            .ok());
    KeyedFile file(engine, locationsLayout(), QStringLiteral("ZENDRL"));
    QVERIFY(file.add(location("a", "a", "c", 99), nullptr).ok());
    QCOMPARE(file.add(location("b", "b", "c", 100), nullptr).result, EngineResult::Failed);
    qint64 n = 0;
    QVERIFY(file.count(&n).ok());
    QCOMPARE(n, 1);
}

// put takes the record as it was read and compares it with what is stored now. Nothing is locked
// between reading and writing; a change made meanwhile shows only at the put, which then writes
// nothing and hands back the present record.
void tst_RecordEngine::changeByAnotherConnectionIsDetected()
{
    test::TestFolder folder;
    const QString path = folder.file(QStringLiteral("URL_C.TPS"));
    RecordEngine mine;
    QVERIFY(mine.create(QStringLiteral("Categories"), path, categoriesLayout()).ok());
    KeyedFile file(mine, categoriesLayout(), QStringLiteral("Categories"));
    StoredRecord read;
    QVERIFY(file.add({QStringLiteral("News"), QVariant(qint64(0)), QStringLiteral("mine")}, &read).ok());

    RecordEngine theirs;
    QVERIFY(theirs.open(QStringLiteral("Categories"), path, categoriesLayout(), OpenMode::ReadWrite).ok());
    KeyedFile other(theirs, categoriesLayout(), QStringLiteral("Categories"));
    StoredRecord theirRead;
    QVERIFY(other.get(read.position, &theirRead).ok());
    QVERIFY(
        other.put(theirRead, {QStringLiteral("News"), QVariant(qint64(0)), QStringLiteral("theirs")}, nullptr)
            .ok());

    StoredRecord current;
    // The record was read as "mine" and the file now holds "theirs", so the put is refused. Giving
    // that present record to the next put tells the engine that the other change has been seen.
    const EngineStatus s =
        file.put(read, {QStringLiteral("News"), QVariant(qint64(0)), QStringLiteral("lost?")}, &current);
    QCOMPARE(s.result, EngineResult::Changed);
    QCOMPARE(current.values[CategoryField::Description].toString(), QStringLiteral("theirs"));
    // Written again over what is stored now, it goes through.
    QVERIFY(file.put(current, {QStringLiteral("News"), QVariant(qint64(0)), QStringLiteral("mine again")},
                     nullptr)
                .ok());
}

// Both files are open in one engine, so one transaction spans them and its rollback must undo the
// add in each.
void tst_RecordEngine::transactionCoversSeveralFiles()
{
    test::TestFolder folder;
    RecordEngine engine;
    QVERIFY(engine
                .create(QStringLiteral("Categories"), folder.file(QStringLiteral("URL_C.TPS")),
                        categoriesLayout())
                .ok());
    QVERIFY(
        engine.create(QStringLiteral("ZENDRL"), folder.file(QStringLiteral("URL_L.TPS")), locationsLayout())
            .ok());
    KeyedFile categories(engine, categoriesLayout(), QStringLiteral("Categories"));
    KeyedFile locations(engine, locationsLayout(), QStringLiteral("ZENDRL"));
    {
        EngineTransaction t(engine, 2000);
        QVERIFY(t.status().ok());
        QVERIFY(categories.add({QStringLiteral("News"), QVariant(qint64(0)), QString()}, nullptr).ok());
        QVERIFY(locations.add(location("a", "a", "News"), nullptr).ok());
        // Not committed: both roll back.
    }
    qint64 n = -1;
    QVERIFY(categories.count(&n).ok());
    QCOMPARE(n, 0);
    QVERIFY(locations.count(&n).ok());
    QCOMPARE(n, 0);

    // A second connection cannot start a transaction while the first holds one; it gives up after the wait.
    EngineTransaction t(engine, 2000);
    QVERIFY(t.status().ok());
    RecordEngine other;
    // Opening succeeds even while the first engine holds its transaction; what fails is beginning
    // another one.
    QVERIFY(other
                .open(QStringLiteral("Categories"), folder.file(QStringLiteral("URL_C.TPS")),
                      categoriesLayout(), OpenMode::ReadWrite)
                .ok());
    QCOMPARE(other.beginTransaction(100).result, EngineResult::Busy);
}

// Runs out of space in the middle of a transaction and expects all of it to be undone, including
// the adds that succeeded before the failure.
void tst_RecordEngine::fullDiskRollsBackAndKeepsFileConsistent()
{
    test::TestFolder folder;
    RecordEngine engine;
    QVERIFY(
        engine.create(QStringLiteral("ZENDRL"), folder.file(QStringLiteral("URL_L.TPS")), locationsLayout())
            .ok());
    KeyedFile file(engine, locationsLayout(), QStringLiteral("ZENDRL"));
    for (int i = 0; i < 20; ++i)
        QVERIFY(file.add(location(QStringLiteral("http://%1").arg(i), "d", "c"), nullptr).ok());
    // The disk is "full" at the file's present size.
    sqlite3_exec(engine.handle(), "PRAGMA main.max_page_count = 1", nullptr, nullptr, nullptr);
    // A new status counts as ok, which lets the loop begin. The loop stops at the first failure,
    // so that status is the one checked below; the first adds may still fit into free space in the
    // pages the file has.
    EngineStatus failed;
    {
        EngineTransaction t(engine, 2000);
        for (int i = 0; i < 2000 && failed.ok(); ++i)
            failed = file.add(
                location(QStringLiteral("http://more/%1").arg(i), QString(90, QLatin1Char('x')), "c"),
                nullptr);
    }
    // The code may be an extended SQLite result code, whose low eight bits hold the primary one.
    QCOMPARE(failed.code & 0xff, SQLITE_FULL);
    qint64 n = 0;
    QVERIFY(file.count(&n).ok());
    QCOMPARE(n, 20);
    // The integrity check gives a single row "ok" when it finds nothing wrong. It also compares
    // indexes with their table, so keys left over from undone adds would show.
    SqliteStatement check(engine.handle(), QStringLiteral("PRAGMA main.integrity_check"));
    QCOMPARE(check.step(), SQLITE_ROW);
    QCOMPARE(check.columnText(0), QStringLiteral("ok"));
}

// The engine takes commands with no file open. A known name with a value it cannot use is refused
// like an unknown command, and SQL text is no command.
void tst_RecordEngine::engineCommands()
{
    RecordEngine engine;
    QVERIFY(engine.sendCommand(QStringLiteral("Recover=10")).ok());
    QVERIFY(engine.sendCommand(QStringLiteral("QUICKSCAN=on")).ok());
    QVERIFY(engine.quickScan());
    QVERIFY(engine.sendCommand(QStringLiteral("QUICKSCAN=off")).ok());
    QVERIFY(!engine.quickScan());
    QVERIFY(!engine.sendCommand(QStringLiteral("Recover=soon")).ok());
    QVERIFY(!engine.sendCommand(QStringLiteral("DROP TABLE data")).ok());
}

// This main function makes a core application without a GUI, so the tests run where there is no
// display. The moc file is included because the Q_OBJECT class is defined in this source and not
// in a header.
QTEST_GUILESS_MAIN(tst_RecordEngine)
#include "tst_RecordEngine.moc"
