/*
 * Runs the program as a separate process with its report command and judges it from outside: exit
 * code, error text and the text of the PDF it leaves. init() gives each test a fresh store with
 * one category and two locations, and the report helper points the process at that folder while it
 * works in m_output. The PDF is read back through pdftotext. m_output lasts as long as the test
 * object, so files left by one test are still there for the next.
 */
#include "engine/app/ZendrelProcess.h"
#include "support/StoreFixture.h"

#include <QStandardPaths>
#include <QTemporaryDir>

using namespace zendrel::test;

class tst_ReportCommand : public QObject
{
    Q_OBJECT

private:
    CommandResult report(const QStringList& args)
    {
        return runZendrel(QStringList{"--data", m_data->folder.path(), "report"} + args, m_output.path());
    }
    // Lays the text out as on the page and takes it from standard output, which "-" selects. If
    // the tool can't be started the text is empty, and the first expected string then fails the
    // test.
    QString pdfText(const QString& path)
    {
        QProcess reader;
        reader.start(QStandardPaths::findExecutable("pdftotext"), {"-layout", path, "-"});
        reader.waitForFinished(30000);
        return QString::fromUtf8(reader.readAllStandardOutput());
    }
    std::unique_ptr<StoreFixture> m_data;
    QTemporaryDir m_output;

private slots:
    void init();
    // Must stay ahead of writesThePdf: slots run in the order of declaration, and usageErrors
    // expects an m_output without files, which out.pdf would spoil.
    void usageErrors_data();
    void usageErrors();
    void writesThePdf_data();
    void writesThePdf();
    void nothingToPrintWritesNothing();
};

void tst_ReportCommand::init()
{
    m_data = std::make_unique<StoreFixture>();
    QVERIFY(m_data->addCategory("News", "Daily papers"));
    QVERIFY(m_data->addLocation("http://b.example/", "News", "Beta", 4, "http"));
    QVERIFY(m_data->addLocation("mailto:a@example", "News", QString(), 9, "mailto:"));
    // Lets go of this process's store before the child process opens the same folder; the folder
    // itself stays with the fixture.
    m_data->store.reset();
}

void tst_ReportCommand::usageErrors_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("no report") << QStringList{"--pdf", "r.pdf"};
    QTest::newRow("unknown report") << QStringList{"ratings", "--pdf", "r.pdf"};
    QTest::newRow("no file") << QStringList{"rating"};
    QTest::newRow("file without a name") << QStringList{"rating", "--pdf"};
}

void tst_ReportCommand::usageErrors()
{
    QFETCH(QStringList, args);
    const CommandResult r = report(args);
    QCOMPARE(r.exitCode, 2);
    QVERIFY(r.err.contains("Usage: zendrel [--data DIR] report"));
    QVERIFY(QDir(m_output.path()).entryList(QDir::Files).isEmpty());
}

void tst_ReportCommand::writesThePdf_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QStringList>("absent");
    QTest::newRow("rating") << "rating"
                            << QStringList{"URLs by Rating", "mailto:a@example", "http://b.example/"}
                            << QStringList{};
    // The blank description keeps its location out of the report by description.
    QTest::newRow("description") << "description" << QStringList{"URLs by Description", "Beta"}
                                 << QStringList{"mailto:a@example"};
    QTest::newRow("categories") << "categories" << QStringList{"Categories", "Daily papers"} << QStringList{};
}

void tst_ReportCommand::writesThePdf()
{
    QFETCH(QString, name);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, absent);
    const CommandResult r = report({name, "--pdf", "out.pdf"});
    QCOMPARE(r.exitCode, 0);
    const QString text = pdfText(m_output.filePath("out.pdf"));
    for (const QString& e : expected)
        QVERIFY2(text.contains(e), qPrintable(e + " in\n" + text));
    // These checks would pass on an empty text, so they count only after the expected strings were
    // found.
    for (const QString& a : absent)
        QVERIFY2(!text.contains(a), qPrintable(a));
    QVERIFY(text.contains("Page"));
}

void tst_ReportCommand::nothingToPrintWritesNothing()
{
    // Opening for writing truncates the out.pdf that writesThePdf left here, so the file holds
    // exactly "earlier" before the run.
    QFile earlier(m_output.filePath("out.pdf"));
    QVERIFY(earlier.open(QIODevice::WriteOnly));
    earlier.write("earlier");
    earlier.close();
    QTemporaryDir empty;
    const CommandResult r =
        runZendrel({"--data", empty.path(), "report", "location", "--pdf", "out.pdf"}, m_output.path());
    // An empty store gives 1, apart from the 2 of a usage error, and the file already there keeps
    // its content.
    QCOMPARE(r.exitCode, 1);
    QVERIFY(r.err.contains("There are no records available to process."));
    QVERIFY(earlier.open(QIODevice::ReadOnly));
    QCOMPARE(earlier.readAll(), QByteArray("earlier"));
}

QTEST_GUILESS_MAIN(tst_ReportCommand)
#include "tst_ReportCommand.moc"
