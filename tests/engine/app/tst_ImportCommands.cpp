/*
 * Drives the merge and favourites commands through the built program and checks exit codes,
 * printed summaries and error text, as well as what ends up in the data folders. Each test makes
 * its own temporary folders, fills them by running further commands or writing small files, and
 * passes the folder to every run through the --data option. Only the settings folder is shared: it
 * is put in the environment before the first test so that the runs do not depend on the user's own
 * settings.
 */
#include "ZendrelProcess.h"

#include <QCryptographicHash>
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using namespace zendrel::test;

// The merge and favourites commands, run as the user runs them.
class tst_ImportCommands : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void mergeAddsAndPrintsTheSummary();
    void mergeRefusesWhatItCannotRead_data();
    void mergeRefusesWhatItCannotRead();
    void favouritesLoadsAFolderOnce();

private:
    QTemporaryDir m_settings;
};

namespace {

// Puts the folder option in front of the command, so with("/tmp/x", {"list"}) gives --data /tmp/x
// list.
QStringList with(const QString& folder, QStringList args)
{
    return QStringList{QStringLiteral("--data"), folder} + args;
}

// A file that cannot be opened gives a null array, whereas an empty file still gives a 32-byte
// digest, so the two cannot be confused in a comparison.
QByteArray fileHash(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256)
                                       : QByteArray();
}

} // namespace

void tst_ImportCommands::initTestCase()
{
    // Qt Test calls initTestCase() once, ahead of all the test functions, so the variable is set
    // before the first command runs. The folder is a member because it has to outlive every one of
    // those runs.
    qputenv("ZENDREL_CONFIG_DIR", m_settings.path().toLocal8Bit());
}

void tst_ImportCommands::mergeAddsAndPrintsTheSummary()
{
    QTemporaryDir other, here;
    QCOMPARE(runZendrel(with(other.path(), {"category", "add", "News"})).exitCode, 0);
    QCOMPARE(runZendrel(with(other.path(), {"category", "add", "Sport"})).exitCode, 0);
    QCOMPARE(runZendrel(with(other.path(), {"add", "http://a.example/", "--category", "News"})).exitCode, 0);
    QCOMPARE(runZendrel(with(other.path(), {"add", "http://b.example/", "--category", "Sport"})).exitCode, 0);
    QCOMPARE(runZendrel(with(here.path(), {"category", "add", "News"})).exitCode, 0);
    const QString path = QDir(other.path()).filePath(QStringLiteral("URL_L.TPS"));
    // Taken before either merge, so the comparison after the second one shows that merging only
    // reads the other file.
    const QByteArray before = fileHash(path);

    // This folder has News but not Sport: of the two records read, a.example is added and
    // b.example is refused for its missing category. Such a refusal is reported on the error
    // stream and leaves the exit code at 0.
    CommandResult r = runZendrel(with(here.path(), {"merge", path}));
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.out,
             QStringLiteral("read 2, added 1, already stored 0, category missing 1, other refusals 0\n"));
    QVERIFY(r.err.contains(QLatin1String("Field contents error")));

    // The second pass finds a.example already stored. Sport is now created first, so b.example
    // goes in: one added, one already stored, one category added.
    r = runZendrel(with(here.path(), {"merge", path, "--add-categories"}));
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.out, QStringLiteral("read 2, added 1, already stored 1, category missing 0, other refusals 0\n"
                                   "categories added 1, HTML fragments added 0\n"));
    QCOMPARE(fileHash(path), before);
    QCOMPARE(runZendrel(with(here.path(), {"list", "--order", "location"})).out.count(QLatin1Char('\n')), 2);
}

void tst_ImportCommands::mergeRefusesWhatItCannotRead_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("contents"); // null: no file
    QTest::addColumn<int>("exitCode");
    QTest::newRow("not a locations file") << "URL_C.TPS" << QByteArray() << 1;
    QTest::newRow("missing") << "URL_L.TPS" << QByteArray() << 1;
    QTest::newRow("not a database") << "URL_L.TPS" << QByteArray("plain text, not a database") << 1;
}

void tst_ImportCommands::mergeRefusesWhatItCannotRead()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, contents);
    QFETCH(int, exitCode);
    QTemporaryDir other, here;
    const QString path = QDir(other.path()).filePath(name);
    // Tests for null rather than empty: a row with QByteArray() makes no file at all, while a
    // non-null array is written out, even if it had no bytes.
    if (!contents.isNull()) {
        // The file object lives only in this block, so its destructor flushes and closes the file
        // before the command reads it.
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(contents);
    }
    const CommandResult r = runZendrel(with(here.path(), {"merge", path}));
    QCOMPARE(r.exitCode, exitCode);
    QVERIFY(!r.err.isEmpty());
    QCOMPARE(QFileInfo::exists(path), !contents.isNull()); // nothing made in the other's place
    if (!contents.isNull())
        QCOMPARE(fileHash(path), QCryptographicHash::hash(contents, QCryptographicHash::Sha256));
}

void tst_ImportCommands::favouritesLoadsAFolderOnce()
{
    QTemporaryDir favourites, here;
    QDir(favourites.path()).mkpath(QStringLiteral("Links"));
    QFile top(QDir(favourites.path()).filePath(QStringLiteral("Top.url")));
    QVERIFY(top.open(QIODevice::WriteOnly));
    // The two shortcuts cover both formats. This one has no name inside and takes "Top" from its
    // file name; the other takes "Qt docs" from its Name entry, although its file is called
    // qt.desktop.
    top.write("[InternetShortcut]\r\nURL=http://top.example/\r\n");
    // Closed by hand because the object lives to the end of the test, and unflushed bytes would
    // not be visible to the command.
    top.close();
    QFile link(QDir(favourites.path()).filePath(QStringLiteral("Links/qt.desktop")));
    QVERIFY(link.open(QIODevice::WriteOnly));
    link.write("[Desktop Entry]\nType=Link\nName=Qt docs\nURL=https://doc.qt.io/\n");
    link.close();

    CommandResult r = runZendrel(with(here.path(), {"favourites", favourites.path()}));
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.out, QStringLiteral(
                        "files 2, shortcuts 2, added 2, already stored 0, refused 0, categories added 2\n"));
    // A shortcut at the top of the folder is filed under "Internet Explorer" and one in a
    // subfolder under that subfolder's name, which accounts for the two categories added.
    QCOMPARE(runZendrel(with(here.path(), {"list", "--order", "location"})).out,
             QStringLiteral("http://top.example/\tTop\tInternet Explorer\t0\t\n"
                            "https://doc.qt.io/\tQt docs\tLinks\t0\t\n"));
    // Loading the same folder again adds nothing, and shortcuts that are already stored are
    // counted without any message on the error stream.
    r = runZendrel(with(here.path(), {"favourites", favourites.path()}));
    QCOMPARE(r.out, QStringLiteral(
                        "files 2, shortcuts 2, added 0, already stored 2, refused 0, categories added 0\n"));
    QVERIFY(r.err.isEmpty());

    r = runZendrel(
        with(here.path(), {"favourites", QDir(favourites.path()).filePath(QStringLiteral("none"))}));
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.contains("does not exist"), qPrintable(r.err));

    // A file is no folder, and is not said to be missing.
    const QString file = QDir(favourites.path()).filePath(QStringLiteral("Top.url"));
    r = runZendrel(with(here.path(), {"favourites", file}));
    QCOMPARE(r.exitCode, 1);
    QCOMPARE(r.err, QStringLiteral("zendrel: %1 is not a folder\n").arg(QDir::toNativeSeparators(file)));
}

QTEST_GUILESS_MAIN(tst_ImportCommands)
#include "tst_ImportCommands.moc"
