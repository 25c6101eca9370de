/*
 * Checks that files written under earlier layout versions come out of LayoutMigration equal to
 * files made under the current layout. The write functions produce a file as of a given version;
 * they serve to make the kept files afresh, to prove that the kept files still match them, and to
 * give most of the step tests their starting point. Some tests go through RecordEngine::open or
 * LayoutMigration::migrate, which do the whole migration. Others call single steps on a bare
 * connection and must then begin the transaction, set the stored version and commit themselves
 * before StructureCheck compares the result with the layout of that version.
 */
#include "database/FullTextIndex.h"
#include "database/KeyedFile.h"
#include "database/LayoutMigration.h"
#include "database/RecordEngine.h"
#include "database/StructureCheck.h"
#include "store/DataDictionary.h"
#include "support/TestFolder.h"

#include <QDir>
#include <QFile>
#include <QtTest>
#include <sqlite3.h>

using namespace zendrel;

namespace {

// The files of every earlier layout version are kept in tests/data/layout/v<n>. They are made by
// the functions below, which write exactly what that version's program wrote; setting
// ZENDREL_WRITE_LAYOUT_FILES to a folder writes them there afresh.
const QString kKeptFiles = QStringLiteral(ZENDREL_LAYOUT_FILES);

// One file of the program with the records to put in it. The values of a record stand in the order
// of the layout's fields, and the records are written in the order given, so in a new file the
// first has rowid 1.
struct LayoutFile
{
    // Not owned. This is the current layout; the writers derive the older one from it with
    // atVersion().
    const FileLayout* layout;
    const char* fileName;
    std::vector<FieldValues> records;
};

// Changing a record here means writing the kept files afresh, since they are compared with what
// the writers make of this list. The step tests take the first file and count on its columns,
// rowids and contents, such as the one blank description in record 4. Location records have no
// value for Tags, which the versions before 5 do not know.
std::vector<LayoutFile> layoutFiles()
{
    const auto n = [](qint64 v) { return QVariant(v); };
    return {
        {&locationsLayout(),
         "URL_L.TPS",
         {{"http://b", "Beta", "News", n(7), "http", "memo b"},
          {"http://a", "Alpha", "News", n(7), "http", ""},
          {"HTTP://C", "alpha", "Sport", n(10), "http", ""},
          {"mailto:d@x", "", "News", n(0), "mailto:", ""},
          {"", "No location", "Sport", n(3), "", ""},
          {"ftp://e", "Epsilon", "", n(99), "ftp", ""},
          {"http://f", "Phi", "news", n(7), "kw", "memo f"}}},
        {&categoriesLayout(),
         "URL_C.TPS",
         {{"News", n(0), "daily"}, {"Sport", n(0), ""}, {"_Before All", n(0), ""}}},
        {&fragmentsLayout(),
         "URL_H.TPS",
         {{"News", "Before Category", "<hr>"}, {"_Before All", "Replace Title", "<h1>"}}},
        {&historyLayout(),
         "URL_Y.TPS",
         {{"Export", "/tmp/a.htm", n(80000), n(100)},
          {"Export", "/tmp/b.htm", n(80001), n(50)},
          {"Import", "/tmp/c.htm", n(80001), n(900)},
          {"Export", "/tmp/c.htm", n(80001), n(60)}}},
    };
}

void execOrFail(sqlite3* db, const QString& sql)
{
    // QFAIL marks the test as failed but leaves only this function, so the caller goes on with its
    // next statement.
    char* error = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK)
        QFAIL(qPrintable(sql + QStringLiteral(": ") + QString::fromUtf8(error)));
}

// Version 1: a text field in a key has its letter-case-free column "<name>_k"; numbers have none, and
// a key orders a descending number by the expression "-<name>".
void writeVersion1(const QString& path, const LayoutFile& file)
{
    const FileLayout l = file.layout->atVersion(1);
    // Whether a field has a "_k" column: it must be of type Text and be part of at least one key.
    // The table, the indexes and the inserted rows all have to follow this one rule, or a
    // statement would name a column that is not there.
    const auto textInKey = [&l](int field) {
        if (l.fields[std::size_t(field)].type != FieldType::Text)
            return false;
        for (const KeyDef& k : l.keys)
            for (const KeyComponent& c : k.components)
                if (c.field == field)
                    return true;
        return false;
    };
    // The order of the columns and even the spacing of the SQL count: SQLite keeps the text of
    // CREATE TABLE, and the comparison with the kept files reads it back.
    QStringList columns;
    for (std::size_t i = 0; i < l.fields.size(); ++i) {
        const QString name = sqlIdentifier(l.fields[i].name);
        if (l.fields[i].isText()) {
            columns << name + QStringLiteral(" TEXT NOT NULL DEFAULT ''");
            if (textInKey(int(i)))
                columns << sqlIdentifier(l.fields[i].name + QStringLiteral("_k")) +
                               QStringLiteral(" TEXT NOT NULL DEFAULT ''");
        } else {
            columns << name + QStringLiteral(" INTEGER NOT NULL DEFAULT 0");
        }
    }
    // The INSERT statements below do not name this column, so every record starts with 0.
    columns << QStringLiteral("zchange INTEGER NOT NULL DEFAULT 0");
    sqlite3* db = nullptr;
    QCOMPARE(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    // Tables, indexes and records go into one transaction, which SQLite allows for schema changes
    // too, so the file is written once at the COMMIT instead of after each statement.
    execOrFail(db, QStringLiteral("BEGIN"));
    execOrFail(db, QStringLiteral("CREATE TABLE \"main\".\"data\"(") + columns.join(QStringLiteral(", ")) +
                       QLatin1Char(')'));
    execOrFail(db, QStringLiteral(
                       "CREATE TABLE \"main\".\"zendrel_layout\"(record TEXT NOT NULL, version INTEGER NOT "
                       "NULL, signature TEXT NOT NULL)"));
    execOrFail(db, QStringLiteral("INSERT INTO \"main\".\"zendrel_layout\" VALUES(") +
                       sqlLiteral(l.recordName) + QStringLiteral(", 1, ") + sqlLiteral(l.signature()) +
                       QLatin1Char(')'));
    // A descending rating becomes the term -Rating, so that an ascending index lists 99 before 10.
    // Descending is looked at for numbers only; a text component always goes in by its "_k"
    // column.
    for (const KeyDef& k : l.keys) {
        QStringList terms, blanks;
        for (const KeyComponent& c : k.components) {
            const FieldDef& f = l.fields[std::size_t(c.field)];
            if (f.type == FieldType::Text) {
                terms << sqlIdentifier(f.name + QStringLiteral("_k"));
                blanks << sqlIdentifier(f.name + QStringLiteral("_k")) + QStringLiteral(" <> ''");
            } else {
                terms << (c.descending ? QStringLiteral("-") : QString()) + sqlIdentifier(f.name);
                blanks << sqlIdentifier(f.name) + QStringLiteral(" <> 0");
            }
        }
        QString sql = (k.unique ? QStringLiteral("CREATE UNIQUE INDEX ") : QStringLiteral("CREATE INDEX ")) +
                      QStringLiteral("\"main\".") + sqlIdentifier(QStringLiteral("key_") + k.name) +
                      QStringLiteral(" ON \"data\"(") + terms.join(QStringLiteral(", ")) + QLatin1Char(')');
        // The conditions are joined by OR, so a record stays out of the index only when all
        // components of the key are blank. For a key of a text A and a number B the clause is A_k
        // <> '' OR B <> 0, and a record with just one of them filled is still listed. In a unique
        // key the records left out cannot clash with each other.
        if (k.blankExcluded)
            sql += QStringLiteral(" WHERE (") + blanks.join(QStringLiteral(" OR ")) + QLatin1Char(')');
        execOrFail(db, sql);
    }
    execOrFail(db, QStringLiteral("PRAGMA \"main\".application_id = %1").arg(StructureCheck::kApplicationId));
    for (const FieldValues& r : file.records) {
        QStringList names, values;
        for (std::size_t i = 0; i < l.fields.size(); ++i) {
            names << sqlIdentifier(l.fields[i].name);
            values << (l.fields[i].isText() ? sqlLiteral(r[i].toString())
                                            : QString::number(r[i].toLongLong()));
            if (textInKey(int(i))) {
                names << sqlIdentifier(l.fields[i].name + QStringLiteral("_k"));
                values << sqlLiteral(r[i].toString().toCaseFolded());
            }
        }
        execOrFail(db, QStringLiteral("INSERT INTO data(") + names.join(QStringLiteral(", ")) +
                           QStringLiteral(") VALUES(") + values.join(QStringLiteral(", ")) +
                           QLatin1Char(')'));
    }
    execOrFail(db, QStringLiteral("COMMIT"));
    // Comes after the COMMIT, since closing a connection with an open transaction rolls it back.
    sqlite3_close(db);
}

// The layout as version 3 wrote it.
FileLayout version3(const FileLayout& layout)
{
    FileLayout l = layout.atVersion(3);
    // Orders by one field come with version 4, so a file of version 3 has no indexes for them.
    // Without this line StructureCheck would be given a layout with orders for a file that has
    // none.
    l.orderFields.clear();
    return l;
}

// Writes the file as this program made it when its layout was `written`.
void writeMadeFile(const QString& path, const LayoutFile& file, const FileLayout& written)
{
    // The version comes from `written` alone; file.layout is not looked at. The engine and the
    // KeyedFile get the same layout, so the records are added with the columns and indexes that
    // create() made.
    RecordEngine engine;
    QVERIFY(engine.create(written.label, path, written).ok());
    KeyedFile keyed(engine, written, written.label);
    for (const FieldValues& r : file.records)
        QVERIFY(keyed.add(r, nullptr).ok());
}

// Version 3: the file as this program makes it, with the full-text index.
void writeVersion3(const QString& path, const LayoutFile& file)
{
    writeMadeFile(path, file, version3(*file.layout));
}

// Version 4: the orders' indexes too, and no locations' tags.
void writeVersion4(const QString& path, const LayoutFile& file)
{
    writeMadeFile(path, file, file.layout->atVersion(4));
}

// The kept versions and the function that writes each.
struct KeptVersion
{
    int version;
    void (*write)(const QString&, const LayoutFile&);
};
// A version listed here gets rows in both tests that run over the kept files, so its folder v<n>
// must exist. Versions 2 and 5 have no kept files; stepOneToTwo() and stepFiveToSix() make theirs
// on the spot.
const KeptVersion kKeptVersions[] = {{1, &writeVersion1}, {3, &writeVersion3}, {4, &writeVersion4}};

QString keptFile(int version, const char* fileName)
{
    return kKeptFiles + QStringLiteral("/v%1/").arg(version) + QLatin1String(fileName);
}

// The records in every key order, as positions of `records`, read through the current code.
std::vector<QStringList> keyOrders(KeyedFile& file, const FileLayout& layout)
{
    std::vector<QStringList> out;
    for (std::size_t k = 0; k < layout.keys.size(); ++k) {
        QStringList order;
        KeyCursor cursor(file, int(k));
        StoredRecord r;
        EngineStatus s;
        while ((s = cursor.next(&r)).ok()) {
            QStringList values;
            for (const QVariant& v : r.values)
                values << v.toString();
            order << values.join(QLatin1Char('|'));
        }
        // NoRecord is the normal end of an order. Any other result becomes an entry of its own, so
        // that a broken read cannot pass for a shorter list.
        if (s.result != EngineResult::NoRecord)
            order << QStringLiteral("error: ") + s.errorText();
        out.push_back(order);
    }
    return out;
}

// The layout as version 2 wrote it: no full-text index.
FileLayout version2(const FileLayout& layout)
{
    // Starts from version 3, which already has no orders, so only the number and the full-text
    // fields are left to take back.
    FileLayout l = version3(layout);
    l.version = 2;
    l.fullTextFields.clear();
    return l;
}

// The rowids that the full-text index finds for `query`, in order.
QList<qint64> found(sqlite3* db, const QString& query)
{
    QList<qint64> out;
    // Parameters of a statement count from 1 and result columns from 0. The fixed order by rowid
    // lets the callers compare with a plain list.
    SqliteStatement stmt(db,
                         QStringLiteral("SELECT rowid FROM data_fts WHERE data_fts MATCH ? ORDER BY rowid"));
    stmt.bind(1, query);
    while (stmt.step() == SQLITE_ROW)
        out << stmt.columnInt(0);
    return out;
}

int storedVersion(RecordEngine& engine, const QString& alias, const FileLayout& layout)
{
    // A version that cannot be read gives -1, so the comparison with the expected version fails
    // instead of needing a check of its own.
    int version = 0;
    return StructureCheck::storedVersion(engine.handle(), engine.schema(alias), layout, &version).ok()
               ? version
               : -1;
}

} // namespace

class tst_LayoutMigration : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void keptFilesAreWhatTheirVersionWrote_data();
    void keptFilesAreWhatTheirVersionWrote();
    void olderFileIsBroughtForwardOnOpen_data();
    void olderFileIsBroughtForwardOnOpen();
    void stepOneToTwo();
    void stepTwoToThree();
    void stepThreeToFour();
    void stepFourToFive();
    void stepFiveToSix();
    void readOnlyOpenRefusesAnOlderFile();
};

void tst_LayoutMigration::initTestCase()
{
    // When the variable is unset the tests just run. When it is set the files are written first,
    // as QtTest calls this slot before the others, and the tests then still read the kept folder,
    // not the one named here.
    const QString target = qEnvironmentVariable("ZENDREL_WRITE_LAYOUT_FILES");
    if (target.isEmpty())
        return;
    for (const KeptVersion& kept : kKeptVersions) {
        const QString folder = target + QStringLiteral("/v%1/").arg(kept.version);
        // SQLite creates a file but not the folder it is in.
        QDir().mkpath(folder);
        for (const LayoutFile& f : layoutFiles()) {
            const QString path = folder + QLatin1String(f.fileName);
            // On a file left by an earlier run the CREATE TABLE of the version 1 writer would
            // fail.
            QFile::remove(path);
            kept.write(path, f);
        }
    }
}

void tst_LayoutMigration::keptFilesAreWhatTheirVersionWrote_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<int>("index");
    // Twelve rows, three versions by four files, named like "v3 URL_L.TPS". A row carries only the
    // index of its file; the test calls layoutFiles() again, which gives the same order each time.
    const auto files = layoutFiles();
    for (const KeptVersion& kept : kKeptVersions)
        for (std::size_t i = 0; i < files.size(); ++i)
            QTest::addRow("v%d %s", kept.version, files[i].fileName) << kept.version << int(i);
}

// The kept file and the one the version-1 code writes now hold the same schema and rows.
void tst_LayoutMigration::keptFilesAreWhatTheirVersionWrote()
{
    QFETCH(int, version);
    QFETCH(int, index);
    const LayoutFile f = layoutFiles()[std::size_t(index)];
    test::TestFolder folder;
    const QString fresh = folder.file(QStringLiteral("fresh.TPS"));
    for (const KeptVersion& kept : kKeptVersions)
        if (kept.version == version)
            kept.write(fresh, f);
    // Compares schema, layout entry and records, not bytes: the header of a database file also
    // holds the version number of the SQLite library that last wrote it. The schema is sorted by
    // name, so the order in which indexes were created does not count. For the full-text index
    // only the schema is compared, not its contents.
    const auto dump = [](const QString& path) {
        sqlite3* db = nullptr;
        // Read-only, so that looking at a kept file can neither change it nor create one that does
        // not exist.
        sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        QStringList out;
        for (const char* sql : {"SELECT type || name || sql FROM sqlite_master ORDER BY name",
                                "SELECT quote(record) || version || signature FROM zendrel_layout",
                                "SELECT * FROM data ORDER BY rowid"}) {
            sqlite3_stmt* stmt = nullptr;
            sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
            while (sqlite3_step(stmt) == SQLITE_ROW)
                for (int c = 0; c < sqlite3_column_count(stmt); ++c)
                    out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)));
            sqlite3_finalize(stmt);
        }
        sqlite3_close(db);
        return out;
    };
    const QString kept = keptFile(version, f.fileName);
    QVERIFY2(QFile::exists(kept), qPrintable(kept));
    QCOMPARE(dump(kept), dump(fresh));
}

void tst_LayoutMigration::olderFileIsBroughtForwardOnOpen_data()
{
    keptFilesAreWhatTheirVersionWrote_data();
}

// Opened by this program, a kept file of every earlier version reads in every key order as the same
// records in a file this program made, takes new records, and is of the current version.
void tst_LayoutMigration::olderFileIsBroughtForwardOnOpen()
{
    QFETCH(int, version);
    QFETCH(int, index);
    const LayoutFile f = layoutFiles()[std::size_t(index)];
    const FileLayout& layout = *f.layout;
    test::TestFolder folder;
    const QString path = folder.file(QLatin1String(f.fileName));
    QVERIFY(QFile::copy(keptFile(version, f.fileName), path));
    // The copy takes over the permissions of the kept file, which may be write-protected in the
    // source folder, and the migration has to write.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    // The yardstick: the same records added by the current code to a new file of the current
    // layout, which no migration has touched.
    RecordEngine current;
    QVERIFY(current.create(QStringLiteral("made"), folder.file(QStringLiteral("made.TPS")), layout).ok());
    KeyedFile made(current, layout, QStringLiteral("made"));
    for (const FieldValues& r : f.records)
        QVERIFY(made.add(r, nullptr).ok());

    RecordEngine engine;
    // No step is called by hand here; opening for reading and writing is what brings the file
    // forward.
    const EngineStatus opened = engine.open(layout.label, path, layout, OpenMode::ReadWrite);
    QVERIFY2(opened.ok(), qPrintable(opened.errorText()));
    QCOMPARE(storedVersion(engine, layout.label, layout), kStoredLayoutVersion);
    KeyedFile migrated(engine, layout, layout.label);
    QCOMPARE(keyOrders(migrated, layout), keyOrders(made, layout));

    // A reading position in the middle of each order seeks from there.
    for (std::size_t k = 0; k < layout.keys.size(); ++k) {
        KeyCursor cursor(migrated, int(k));
        StoredRecord first, second, again;
        // An order that leaves out blank keys can hold fewer than two of the records, and then
        // there is no second one to start from.
        if (!cursor.next(&first).ok() || !cursor.next(&second).ok())
            continue;
        KeyCursor from(migrated, int(k));
        from.startAt(second.values);
        QVERIFY(from.next(&again).ok());
        // Compares the key values and not the records, because several records can share them, and
        // a start from these values need not land on the same one.
        QCOMPARE(migrated.keyValues(int(k), again.values), migrated.keyValues(int(k), second.values));
    }
    // The first record again with another first field, added to both files, so that the orders
    // must also agree after a write to the migrated indexes.
    FieldValues added = f.records.front();
    added[0] = QStringLiteral("Zz new");
    QVERIFY(migrated.add(added, nullptr).ok());
    QVERIFY(made.add(added, nullptr).ok());
    QCOMPARE(keyOrders(migrated, layout), keyOrders(made, layout));

    // Opened once more, the file has to be accepted as the migration and the added record left it
    // on disk.
    engine.close(layout.label);
    QVERIFY(engine.open(layout.label, path, layout, OpenMode::ReadWrite).ok());
}

// The one step, on a file made by version 1 and on one of the files that version-1 programs wrote
// after the negated column came (the number says 1, the column is there): both end as this program
// makes the file.
void tst_LayoutMigration::stepOneToTwo()
{
    const LayoutFile f = layoutFiles().front();
    const FileLayout& layout = *f.layout;
    test::TestFolder folder;
    const QString older = folder.file(QStringLiteral("older.TPS"));
    writeVersion1(older, f);
    // Made with the layout of version 2, so the negated column is there, and then marked as
    // version 1. The block ends the engine's life before the loop opens the file on a connection
    // of its own.
    const QString between = folder.file(QStringLiteral("between.TPS"));
    {
        const FileLayout written = version2(layout);
        RecordEngine engine;
        QVERIFY(engine.create(QStringLiteral("between"), between, written).ok());
        KeyedFile file(engine, written, QStringLiteral("between"));
        for (const FieldValues& r : f.records)
            QVERIFY(file.add(r, nullptr).ok());
        QCOMPARE(
            sqlite3_exec(engine.handle(), "UPDATE zendrel_layout SET version = 1", nullptr, nullptr, nullptr),
            SQLITE_OK);
    }
    for (const QString& path : {older, between}) {
        SqliteConnection db;
        QCOMPARE(db.open(QStringLiteral("file:") + path), SQLITE_OK);
        // The step runs inside the caller's transaction, and the new version number is committed
        // together with the changed tables. A failure in between would leave the file as it was.
        QCOMPARE(db.exec(QStringLiteral("BEGIN")), SQLITE_OK);
        const EngineStatus stepped =
            LayoutMigration::toVersion2(db.handle(), QStringLiteral("main"), layout.atVersion(2));
        QVERIFY2(stepped.ok(), qPrintable(stepped.errorText()));
        QCOMPARE(db.exec(QStringLiteral("UPDATE zendrel_layout SET version = 2; COMMIT")), SQLITE_OK);
        const EngineStatus checked =
            StructureCheck::check(db.handle(), QStringLiteral("main"), version2(layout));
        QVERIFY2(checked.ok(), qPrintable(checked.errorText()));
        // Counts the records whose Rating_d is not the negated rating: 7 must stand beside -7, and
        // 0 beside 0.
        SqliteStatement negated(db.handle(),
                                QStringLiteral("SELECT count(*) FROM data WHERE Rating_d <> -Rating"));
        QCOMPARE(negated.step(), SQLITE_ROW);
        QCOMPARE(negated.columnInt(0), 0);
    }
}

// The full-text step, on a file that the step before made from a version-1 file: the file ends as
// this program makes it, its index agrees with the records and finds them, and later writes keep it so.
void tst_LayoutMigration::stepTwoToThree()
{
    const LayoutFile f = layoutFiles().front();
    const FileLayout layout = f.layout->atVersion(3);
    test::TestFolder folder;
    const QString path = folder.file(QStringLiteral("URL_L.TPS"));
    writeVersion1(path, f);
    SqliteConnection db;
    QCOMPARE(db.open(QStringLiteral("file:") + path), SQLITE_OK);
    // SQL functions belong to one connection in SQLite. This one is not opened by RecordEngine, so
    // they have to be registered here before the full-text step.
    registerSqlFunctions(db.handle());
    QCOMPARE(db.exec(QStringLiteral("BEGIN")), SQLITE_OK);
    QVERIFY(LayoutMigration::toVersion2(db.handle(), QStringLiteral("main"), layout).ok());
    QCOMPARE(db.exec(QStringLiteral("UPDATE zendrel_layout SET version = 2; COMMIT")), SQLITE_OK);
    // Proves the starting point first, so that a failure further down belongs to the step to
    // version 3 and not to the one before.
    QVERIFY(StructureCheck::check(db.handle(), QStringLiteral("main"), version2(layout)).ok());

    QCOMPARE(db.exec(QStringLiteral("BEGIN")), SQLITE_OK);
    const EngineStatus stepped = LayoutMigration::toVersion3(db.handle(), QStringLiteral("main"), layout);
    QVERIFY2(stepped.ok(), qPrintable(stepped.errorText()));
    QCOMPARE(db.exec(QStringLiteral("UPDATE zendrel_layout SET version = 3; COMMIT")), SQLITE_OK);
    const EngineStatus checked = StructureCheck::check(db.handle(), QStringLiteral("main"), version3(layout));
    QVERIFY2(checked.ok(), qPrintable(checked.errorText()));
    QCOMPARE(FullTextIndex(layout, QStringLiteral("main")).problem(db.handle()), QString());
    // Rowids 1 to 7 are the records in the order written: "Alpha" and "alpha", the memos, the scheme.
    QCOMPARE(found(db.handle(), QStringLiteral("alph*")), (QList<qint64>{2, 3}));
    QCOMPARE(found(db.handle(), QStringLiteral("memo*")), (QList<qint64>{1, 7}));
    QCOMPARE(found(db.handle(), QStringLiteral("ftp*")), (QList<qint64>{6}));

    // The triggers keep it from here on.
    QCOMPARE(db.exec(QStringLiteral(
                 "UPDATE data SET Description = 'Gamma' WHERE rowid = 2; DELETE FROM data WHERE "
                 "rowid = 7")),
             SQLITE_OK);
    QCOMPARE(found(db.handle(), QStringLiteral("alph*")), (QList<qint64>{3}));
    QCOMPARE(found(db.handle(), QStringLiteral("memo*")), (QList<qint64>{1}));
    QCOMPARE(FullTextIndex(layout, QStringLiteral("main")).problem(db.handle()), QString());
}

// The step of the orders by one field, on a file that the steps before made from a version-1 file:
// the file ends as this program makes it, with its new indexes filled from the records.
void tst_LayoutMigration::stepThreeToFour()
{
    const LayoutFile f = layoutFiles().front();
    const FileLayout layout = f.layout->atVersion(4);
    test::TestFolder folder;
    const QString path = folder.file(QStringLiteral("URL_L.TPS"));
    writeVersion1(path, f);
    SqliteConnection db;
    QCOMPARE(db.open(QStringLiteral("file:") + path), SQLITE_OK);
    registerSqlFunctions(db.handle());
    // Here two steps share one transaction and the stored version goes straight from 1 to 3,
    // unlike in stepTwoToThree(), which commits after each.
    QCOMPARE(db.exec(QStringLiteral("BEGIN")), SQLITE_OK);
    QVERIFY(LayoutMigration::toVersion2(db.handle(), QStringLiteral("main"), layout).ok());
    QVERIFY(LayoutMigration::toVersion3(db.handle(), QStringLiteral("main"), layout).ok());
    QCOMPARE(db.exec(QStringLiteral("UPDATE zendrel_layout SET version = 3; COMMIT")), SQLITE_OK);
    QVERIFY(StructureCheck::check(db.handle(), QStringLiteral("main"), version3(layout)).ok());

    QCOMPARE(db.exec(QStringLiteral("BEGIN")), SQLITE_OK);
    const EngineStatus stepped = LayoutMigration::toVersion4(db.handle(), QStringLiteral("main"), layout);
    QVERIFY2(stepped.ok(), qPrintable(stepped.errorText()));
    QCOMPARE(db.exec(QStringLiteral("UPDATE zendrel_layout SET version = 4; COMMIT")), SQLITE_OK);
    const EngineStatus checked = StructureCheck::check(db.handle(), QStringLiteral("main"), layout);
    QVERIFY2(checked.ok(), qPrintable(checked.errorText()));
    // The check also compares each index with its table, so an index that lacks records is found.
    // A sound file gives a single row, "ok".
    SqliteStatement integrity(db.handle(), QStringLiteral("PRAGMA integrity_check"));
    QCOMPARE(integrity.step(), SQLITE_ROW);
    QCOMPARE(integrity.columnText(0), QStringLiteral("ok"));
    // The one record without a description, and every record by its category.
    for (const auto& [sql, records] :
         {std::pair{"SELECT count(*) FROM data INDEXED BY blanks_Description WHERE Description_k = ''", 1},
          std::pair{"SELECT count(*) FROM data INDEXED BY order_Category WHERE Category_k >= ''", 7}}) {
        // INDEXED BY makes the statement fail to compile if the named index cannot serve it, so
        // the numbers come from the new indexes and not from a walk through the table. Record 4 is
        // the one without a description; all 7 records count by category, as a blank one also
        // meets >= ''.
        SqliteStatement count(db.handle(), QString::fromLatin1(sql));
        QCOMPARE(count.step(), SQLITE_ROW);
        QCOMPARE(count.columnInt(0), records);
    }
}

// The step of the tags, on a file of version 4: every record gains a blank Tags, the file ends as
// this program makes it, and the full-text index, made again, finds the records by their tags.
void tst_LayoutMigration::stepFourToFive()
{
    const LayoutFile f = layoutFiles().front();
    const FileLayout& layout = *f.layout;
    test::TestFolder folder;
    const QString path = folder.file(QStringLiteral("URL_L.TPS"));
    QVERIFY(QFile::copy(keptFile(4, f.fileName), path));
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    SqliteConnection db;
    QCOMPARE(db.open(QStringLiteral("file:") + path), SQLITE_OK);
    registerSqlFunctions(db.handle());
    // The copy must be seen as older before anything is done, or the checks after the migration
    // would prove nothing.
    QCOMPARE(StructureCheck::check(db.handle(), QStringLiteral("main"), layout).result,
             EngineResult::OlderLayout);

    // Unlike the single steps, migrate() is called without a transaction and without setting the
    // version afterwards. It is given the current layout, so it goes on past version 5 to the
    // current version.
    const EngineStatus migrated = LayoutMigration::migrate(db.handle(), QStringLiteral("main"), layout, 1000);
    QVERIFY2(migrated.ok(), qPrintable(migrated.errorText()));
    const EngineStatus checked = StructureCheck::check(db.handle(), QStringLiteral("main"), layout);
    QVERIFY2(checked.ok(), qPrintable(checked.errorText()));
    QCOMPARE(FullTextIndex(layout, QStringLiteral("main")).problem(db.handle()), QString());
    // A comparison is 1 or 0 in SQLite, so the sum counts the records with blank tags. Both
    // columns must be 7; a NULL in Tags would lower the sum.
    SqliteStatement blank(db.handle(), QStringLiteral("SELECT count(*), sum(Tags = '') FROM data"));
    QCOMPARE(blank.step(), SQLITE_ROW);
    QCOMPARE(blank.columnInt(0), qint64(f.records.size()));
    QCOMPARE(blank.columnInt(1), qint64(f.records.size()));
    // The earlier fields are as they were.
    SqliteStatement memo(db.handle(), QStringLiteral("SELECT SiteInfo FROM data WHERE rowid = 7"));
    QCOMPARE(memo.step(), SQLITE_ROW);
    QCOMPARE(memo.columnText(0), QStringLiteral("memo f"));

    // Nothing is found before the update, so the hits after it can only come from the tags.
    // "Reading,later" is found by either word, since the comma separates them, and without regard
    // to letter case.
    QCOMPARE(found(db.handle(), QStringLiteral("reading*")), QList<qint64>());
    QCOMPARE(db.exec(QStringLiteral("UPDATE data SET Tags = 'Reading,later' WHERE rowid = 2")), SQLITE_OK);
    QCOMPARE(found(db.handle(), QStringLiteral("reading*")), (QList<qint64>{2}));
    QCOMPARE(found(db.handle(), QStringLiteral("later*")), (QList<qint64>{2}));
    QCOMPARE(FullTextIndex(layout, QStringLiteral("main")).problem(db.handle()), QString());
}

// The companion tables' step, on a file of version 5 opened by this program: the file is of the current
// version, its link check table is there and empty, its records are as they were.
void tst_LayoutMigration::stepFiveToSix()
{
    const LayoutFile f = layoutFiles().front();
    const FileLayout& layout = *f.layout;
    test::TestFolder folder;
    const QString path = folder.file(QStringLiteral("URL_L.TPS"));
    // There is no kept file of this version, so one is made here from the current layout taken
    // back to version 5.
    writeMadeFile(path, f, layout.atVersion(5));
    RecordEngine engine;
    const EngineStatus opened = engine.open(layout.label, path, layout, OpenMode::ReadWrite);
    QVERIFY2(opened.ok(), qPrintable(opened.errorText()));
    QCOMPARE(storedVersion(engine, layout.label, layout), kStoredLayoutVersion);
    QVERIFY(StructureCheck::check(engine.handle(), engine.schema(layout.label), layout).ok());
    // The engine gives each open file a schema of its own, so the table has to be named with that
    // schema.
    SqliteStatement rows(engine.handle(), QStringLiteral("SELECT count(*) FROM ") +
                                              sqlIdentifier(engine.schema(layout.label)) +
                                              QStringLiteral(".linkcheck"));
    QCOMPARE(rows.step(), SQLITE_ROW);
    QCOMPARE(rows.columnInt(0), 0);
    KeyedFile keyed(engine, layout, layout.label);
    qint64 records = 0;
    QVERIFY(keyed.count(&records).ok());
    QCOMPARE(records, qint64(f.records.size()));
}

void tst_LayoutMigration::readOnlyOpenRefusesAnOlderFile()
{
    const LayoutFile f = layoutFiles().front();
    test::TestFolder folder;
    const QString path = folder.file(QStringLiteral("URL_L.TPS"));
    writeVersion1(path, f);
    // The bytes are read and the file closed before the engine sees it, to be compared after the
    // refusal.
    QFile before(path);
    QVERIFY(before.open(QIODevice::ReadOnly));
    const QByteArray bytes = before.readAll();
    before.close();
    RecordEngine engine;
    const EngineStatus s = engine.open(f.layout->label, path, *f.layout, OpenMode::ReadOnly);
    // Bringing the file forward would mean writing to it. The open reports NotADatabase here, not
    // the OlderLayout that StructureCheck::check() gives for an older file.
    QCOMPARE(s.result, EngineResult::NotADatabase);
    QFile after(path);
    QVERIFY(after.open(QIODevice::ReadOnly));
    // The whole content is compared, so even a changed header would show that the refused open had
    // written something.
    QCOMPARE(after.readAll(), bytes);
}

// Gives a main() with a QCoreApplication, so no display is needed. The moc file is included below
// because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(tst_LayoutMigration)
#include "tst_LayoutMigration.moc"
