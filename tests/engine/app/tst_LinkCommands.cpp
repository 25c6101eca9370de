/*
 * Checks the link commands from end to end against a web server that runs inside the test process.
 * One long test adds addresses, checks them, lists them by status, replaces the moved one and
 * looks for duplicates; each step relies on what the earlier ones stored, so their order matters.
 * A second, table-driven test covers command lines that must be refused. Both work on the same
 * data folder, a member of the test object.
 */
#include "support/LocalWebServer.h"
#include "support/TestFolder.h"
#include "ZendrelProcess.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QtTest>

using namespace zendrel::test;

class tst_LinkCommands : public QObject
{
    Q_OBJECT

private slots:
    void checkListUpdateAndDuplicates();
    void usageErrors_data();
    void usageErrors();

private:
    // Runs a command while this process's event loop goes on, so that the test's server answers it.
    CommandResult run(const QStringList& args)
    {
        QProcess p;
        // Straight to the test's own servers, whatever proxy the environment names.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name :
             {"http_proxy", "https_proxy", "all_proxy", "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY"})
            environment.remove(QString::fromLatin1(name));
        p.setProcessEnvironment(environment);
        p.start(qEnvironmentVariable("ZENDREL_BINARY"), QStringList{"--data", m_folder.path()} + args);
        if (!p.waitForStarted())
            return {};
        // waitForFinished() would block the event loop and leave the server's clients without an
        // answer, so the wait goes in slices of 5 ms that process events, for at most 60 seconds.
        QDeadlineTimer deadline(60000);
        while (p.state() != QProcess::NotRunning && !deadline.hasExpired())
            QTest::qWait(5);
        // A crash is reported as -1, which matches none of the exit codes expected here.
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
    }

    TestFolder m_folder;
};

void tst_LinkCommands::checkListUpdateAndDuplicates()
{
    LocalWebServer server;
    server.route("/ok", {});
    // Needed for "/ok/#top": the part after # is not sent to a server, so that location is
    // requested as "/ok/".
    server.route("/ok/", {});
    // A 301 is a permanent move, hence "1 permanently" in the summary. Its target has a route of
    // its own, so following it ends at a page that answers.
    server.route("/old", {.status = 301, .location = "/new"});
    server.route("/new", {});
    server.route("/dead", {.status = 404});
    QCOMPARE(run({"category", "add", "Web"}).exitCode, 0);
    for (const char* path : {"/ok", "/old", "/dead", "/ok/#top"})
        QCOMPARE(run({"add", server.url(QString::fromLatin1(path)), "--category", "Web", "--description",
                      QString::fromLatin1(path)})
                     .exitCode,
                 0);
    // Not a web address: it is never requested and shows up only as the "1 other address passed
    // over".
    QCOMPARE(run({"add", "mailto:anne@example.org", "--category", "Web"}).exitCode, 0);

    // The four web addresses come out as two ok ("/ok" and "/ok/#top"), one moved ("/old") and one
    // gone ("/dead").
    CommandResult r = run({"check-links"});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.out, QStringLiteral("Checked 4 locations: 2 ok, 1 moved (1 permanently), 1 gone, 0 failed, 0 "
                                   "unreachable, 0 certificate faults; 1 other address passed over.\n"));
    QCOMPARE(r.err, QString()); // no progress line off a terminal
    // Checked a moment ago: nothing to do unless asked for all.
    QCOMPARE(run({"check-links"}).out,
             QStringLiteral("Checked 0 locations: 0 ok, 0 moved, 0 gone, 0 failed, 0 "
                            "unreachable, 0 certificate faults; 1 other address passed "
                            "over.\n"));

    // The filter works on the statuses that the check stored, without asking the server again.
    // Each location's description is its path, which makes the expected line easy to derive.
    r = run({"list", "status:gone"});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.out, server.url("/dead") + QStringLiteral("\t/dead\tWeb\t0\thttp\n"));
    QCOMPARE(run({"search", "old", "status:moved"}).out.count(QLatin1Char('\n')), 1);

    // Only the address is replaced: the location now points to "/new" but keeps its description
    // "/old", and it no longer counts as moved.
    r = run({"check-links", "--update-moved"});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.out, QStringLiteral("Replaced 1 of 1 moved addresses.\n"));
    QVERIFY(
        run({"list", "--order", "location"}).out.contains(server.url("/new") + QStringLiteral("\t/old\t")));
    QCOMPARE(run({"list", "status:moved"}).out, QString());

    // "/ok" and "/ok/#top" differ only in the closing slash and the fragment, and so form one
    // group, number 1, found by address. The other locations have no partner and are left out.
    r = run({"duplicates"});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.out, QStringLiteral("1\taddress\t%1\t/ok\tWeb\t0\t\n1\taddress\t%2\t/ok/#top\tWeb\t0\t\n")
                        .arg(server.url("/ok"), server.url("/ok/#top")));
    // The JSON form has to show the same result: a single group with two locations.
    r = run({"duplicates", "--format", "json"});
    const QJsonArray groups = QJsonDocument::fromJson(r.out.toUtf8()).array();
    QCOMPARE(groups.size(), 1);
    QCOMPARE(groups[0].toObject()[QStringLiteral("kind")].toString(), QStringLiteral("address"));
    QCOMPARE(groups[0].toObject()[QStringLiteral("locations")].toArray().size(), 2);
}

void tst_LinkCommands::usageErrors_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("days not a number") << QStringList{"check-links", "--older-than", "soon"};
    // Replacing moved addresses cannot be combined with an option that chooses which locations to
    // check.
    QTest::newRow("update with a choice") << QStringList{"check-links", "--update-moved", "--all"};
    QTest::newRow("unknown format") << QStringList{"duplicates", "--format", "xml"};
    // The list command took "status:gone" above, but a bare word is a usage error; words belong to
    // the search command.
    QTest::newRow("list with a word") << QStringList{"list", "gone"};
}

void tst_LinkCommands::usageErrors()
{
    QFETCH(QStringList, args);
    QCOMPARE(run(args).exitCode, 2);
}

QTEST_GUILESS_MAIN(tst_LinkCommands)
#include "tst_LinkCommands.moc"
