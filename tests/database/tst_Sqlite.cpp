/*
 * Exercises SqliteConnection and SqliteStatement on a database file of their own for each test
 * row. A case opens the connection first, because statements are made from its handle, and then
 * reads either the prepare result or the row that a step produced. The folder is declared before
 * the connection and the connection before the statement, so they are destroyed in the reverse
 * order. The two _data functions hold the rows for the tests that share their names.
 */
#include "database/Sqlite.h"
#include "support/TestFolder.h"

#include <QtTest>
#include <sqlite3.h>

using namespace zendrel;

class tst_Sqlite : public QObject
{
    Q_OBJECT

private slots:
    void statementThatFailedToPrepareAnswersItsError();
    void doubleQuotedUnknownNameIsAnError_data();
    void doubleQuotedUnknownNameIsAnError();
    void columnTextDecodesCharacterForCharacter_data();
    void columnTextDecodesCharacterForCharacter();
};

void tst_Sqlite::statementThatFailedToPrepareAnswersItsError()
{
    test::TestFolder folder;
    SqliteConnection db;
    QCOMPARE(db.open(QStringLiteral("file:") + folder.file(QStringLiteral("a.db"))), SQLITE_OK);
    // Neither the table nor the columns exist, so SQLite rejects the text while preparing it and
    // there is no statement to bind or step.
    SqliteStatement stmt(db.handle(), QStringLiteral("SELECT nothing FROM nowhere WHERE x = ?"));
    QVERIFY(!stmt.isValid());
    QCOMPARE(stmt.prepareResult(), SQLITE_ERROR);
    // Every use of the failed statement is harmless and reports the failure.
    stmt.reset();
    stmt.bindInt(1, 7);
    stmt.bindText(1, QStringLiteral("x"));
    stmt.bind(1, QVariant(1.5));
    QCOMPARE(stmt.step(), SQLITE_ERROR);
    QCOMPARE(stmt.columnCount(), 0);
    QCOMPARE(stmt.columnText(0), QString());
    QCOMPARE(stmt.columnInt(0), 0);
    QVERIFY(!stmt.column(0).isValid());
}

// SQLite can be set to read a double-quoted name that matches no column as a string literal. The
// first row would then yield the word Keyword for each record instead of failing, and the update
// would write that word into the data.
void tst_Sqlite::doubleQuotedUnknownNameIsAnError_data()
{
    QTest::addColumn<QString>("sql");
    QTest::newRow("select list") << QStringLiteral("SELECT \"Keyword\" FROM data");
    QTest::newRow("condition") << QStringLiteral("SELECT a FROM data WHERE \"Keyword\" = 'x'");
    QTest::newRow("update") << QStringLiteral("UPDATE data SET a = \"Keyword\"");
    // SQLite has separate switches for this reading in schema statements and in queries, so an
    // index needs a row of its own.
    QTest::newRow("index") << QStringLiteral("CREATE INDEX k ON data(\"Keyword\")");
}

void tst_Sqlite::doubleQuotedUnknownNameIsAnError()
{
    QFETCH(QString, sql);
    test::TestFolder folder;
    SqliteConnection db;
    QCOMPARE(db.open(QStringLiteral("file:") + folder.file(QStringLiteral("a.db"))), SQLITE_OK);
    QCOMPARE(db.exec(QStringLiteral("CREATE TABLE data(a TEXT); INSERT INTO data VALUES('v')")), SQLITE_OK);
    SqliteStatement stmt(db.handle(), sql);
    QVERIFY2(!stmt.isValid(), qPrintable(sql));
    // The message has to name the identifier, so a statement that failed for some other reason
    // does not pass.
    QVERIFY2(db.lastErrorText().contains(QStringLiteral("Keyword")), qPrintable(db.lastErrorText()));
}

void tst_Sqlite::columnTextDecodesCharacterForCharacter_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("read");
    QTest::newRow("ascii") << QByteArray("http://a.example/") << QStringLiteral("http://a.example/");
    QTest::newRow("empty") << QByteArray("") << QString();
    QTest::newRow("accents") << QByteArray("Z\xC3\xBCrich Caf\xC3\xA9")
                             << QString::fromUtf16(u"Z\u00FCrich Caf\u00E9");
    QTest::newRow("beyond the BMP") << QByteArray("\xF0\x9F\x98\x80!") << QString::fromUtf16(u"\U0001F600!");
    // A leading U+FEFF is a character of the text, not a signature.
    QTest::newRow("leading FEFF") << QByteArray("\xEF\xBB\xBF"
                                                "a")
                                  << QChar(0xFEFF) + QStringLiteral("a");
    QTest::newRow("inner FEFF") << QByteArray("a\xEF\xBB\xBF") << QString::fromUtf16(u"a\uFEFF");
    // The literal is split because a hex escape takes in all hex digits that follow it: unsplit,
    // the b would become part of the escape.
    QTest::newRow("invalid byte") << QByteArray("a\xFF"
                                                "b")
                                  << QString::fromUtf16(u"a\uFFFDb");
}

// The bytes travel as hex digits inside the SQL, so the invalid row is sent as X'61FF62' and no
// text conversion touches it on the way in.
void tst_Sqlite::columnTextDecodesCharacterForCharacter()
{
    QFETCH(QByteArray, stored);
    QFETCH(QString, read);
    test::TestFolder folder;
    SqliteConnection db;
    QCOMPARE(db.open(QStringLiteral("file:") + folder.file(QStringLiteral("a.db"))), SQLITE_OK);
    // The bytes as a blob cast to text: SQLite keeps them as they are, valid UTF-8 or not.
    SqliteStatement stmt(
        db.handle(), QStringLiteral("SELECT CAST(X'%1' AS TEXT)").arg(QString::fromLatin1(stored.toHex())));
    QVERIFY(stmt.isValid());
    QCOMPARE(stmt.step(), SQLITE_ROW);
    QCOMPARE(stmt.columnText(0), read);
    // QString compares null and empty as equal, so the comparison above accepts either for the
    // empty row. This line requires stored empty text to come back as a string that is not null.
    QCOMPARE(stmt.columnText(0).isNull(), false);
}

QTEST_GUILESS_MAIN(tst_Sqlite)
#include "tst_Sqlite.moc"
