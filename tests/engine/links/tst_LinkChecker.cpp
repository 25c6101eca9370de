/*
 * Tests the link checker without a store, against web servers on loopback addresses. A helper
 * hands over the targets, gathers the outcomes by position as signals bring them, and keeps the
 * event loop turning until there are as many as were asked for or the time is up. A table of
 * server answers covers redirects, refusals and silence; separate tests cover a closed port,
 * certificates, the limits on simultaneous requests and cancelling. The certificate test depends
 * on the first step of the class, which changes the default TLS configuration of the whole
 * process.
 */
#include "engine/links/LinkChecker.h"
#include "support/LocalWebServer.h"
#include "support/TestFolder.h"

#include <QSignalSpy>
#include <QSslConfiguration>
#include <QTcpServer>
#include <QtTest>

using namespace zendrel;
using zendrel::test::LocalWebServer;
using zendrel::test::TestCertificate;

namespace {

using Route = LocalWebServer::Route;

// Checks the addresses and waits until every outcome has come; by position.
std::map<qint64, LinkResult> checkAll(LinkChecker& checker, const std::vector<LinkTarget>& targets,
                                      int waitMs = 20000)
{
    // Keyed by position, so the targets of one call need distinct positions: two alike would fill
    // one entry, and the wait would run to its time limit.
    std::map<qint64, LinkResult> results;
    QObject::connect(&checker, &LinkChecker::checked,
                     [&results](const LinkResult& r) { results[r.position] = r; });
    QSignalSpy idle(&checker, &LinkChecker::idle);
    checker.check(targets);
    QElapsedTimer waited;
    waited.start();
    // When the time runs out the map comes back short instead of failing here, which is why
    // callers compare its size first.
    while (results.size() < targets.size() && waited.elapsed() < waitMs)
        QTest::qWait(10);
    return results;
}

} // namespace

class tst_LinkChecker : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void outcomes_data();
    void outcomes();
    void closedPortIsUnreachable();
    void certificates();
    void requestsAreWithinTheirLimits();
    void cancelReportsNothingMore();

private:
    test::TestFolder m_folder;
    // Servers are given pointers to these, so they are members that live through all the tests.
    // The certificate of the first is added to the accepted authorities, that of the second is
    // not.
    TestCertificate m_trusted, m_untrusted;
};

void tst_LinkChecker::initTestCase()
{
    LocalWebServer::bypassProxies();
    m_trusted = TestCertificate::make(m_folder.path(), QStringLiteral("trusted"));
    m_untrusted = TestCertificate::make(m_folder.path(), QStringLiteral("untrusted"));
    QVERIFY2(!m_trusted.isNull() && !m_untrusted.isNull(), "openssl made no certificate");
    // The system's check, with one more authority that it trusts: the test's own.
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    // Added to a copy of the default configuration, so the authorities already there stay; the
    // copy takes effect once it is set as the default, before a checker is made.
    config.addCaCertificate(m_trusted.certificate);
    QSslConfiguration::setDefaultConfiguration(config);
}

void tst_LinkChecker::outcomes_data()
{
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("finalPath"); // empty: the address itself
    QTest::addColumn<bool>("permanent");
    QTest::addColumn<int>("gets"); // GET requests the check made of `path`
    QTest::newRow("200") << QByteArray("/ok") << int(LinkOutcome::Ok) << 200 << QByteArray() << false << 0;
    // The path is /moved-301, /moved-308, /ok. Both hops are permanent, so the move is too.
    QTest::newRow("301 then 308") << QByteArray("/moved-301") << int(LinkOutcome::Moved) << 200
                                  << QByteArray("/ok") << true << 0;
    // One temporary hop is enough to make the whole move temporary: the 302 comes first, and the
    // 301 and 308 after it do not change that.
    QTest::newRow("302 then 301") << QByteArray("/moved-302") << int(LinkOutcome::Moved) << 200
                                  << QByteArray("/ok") << false << 0;
    // /loop-b points back to /loop-a, which was asked already, so the check ends with the last
    // address that answered and its code, 302.
    QTest::newRow("redirect loop") << QByteArray("/loop-a") << int(LinkOutcome::Failed) << 302
                                   << QByteArray("/loop-b") << false << 0;
    // A mailto: target cannot be asked, so the code stays that of the redirect. Its final address
    // is no path on the server; the test compares it separately and the column stays empty.
    QTest::newRow("redirect to another scheme")
        << QByteArray("/to-mail") << int(LinkOutcome::Failed) << 301 << QByteArray() << false << 0;
    // No route is set for this path; the server's answer to an unknown one is what is tested.
    QTest::newRow("404") << QByteArray("/missing") << int(LinkOutcome::Gone) << 404 << QByteArray() << false
                         << 0;
    QTest::newRow("410") << QByteArray("/gone") << int(LinkOutcome::Gone) << 410 << QByteArray() << false
                         << 0;
    // After a 500 to HEAD the address is asked again with GET, hence the 1, whereas a 404 or 410
    // is accepted from HEAD alone.
    QTest::newRow("500") << QByteArray("/broken") << int(LinkOutcome::Failed) << 500 << QByteArray() << false
                         << 1;
    QTest::newRow("HEAD refused, GET 200")
        << QByteArray("/no-head") << int(LinkOutcome::Ok) << 200 << QByteArray() << false << 1;
    // Code 0 means that no HTTP status came. Silence is not followed by a GET.
    QTest::newRow("never answers") << QByteArray("/silent") << int(LinkOutcome::Unreachable) << 0
                                   << QByteArray() << false << 0;
}

void tst_LinkChecker::outcomes()
{
    QFETCH(QByteArray, path);
    QFETCH(int, outcome);
    QFETCH(int, code);
    QFETCH(QByteArray, finalPath);
    QFETCH(bool, permanent);
    QFETCH(int, gets);
    // A fresh server for each row, so the requests counted below are those of this row alone.
    LocalWebServer server;
    QVERIFY(server.isListening());
    server.route("/ok", {});
    server.route("/moved-301", {.status = 301, .location = "/moved-308"});
    // This target is a full address while the others on this server are paths, so both forms of
    // redirect are followed.
    server.route("/moved-308", {.status = 308, .location = server.url(QStringLiteral("/ok")).toUtf8()});
    server.route("/moved-302", {.status = 302, .location = "/moved-301"});
    server.route("/loop-a", {.status = 302, .location = "/loop-b"});
    server.route("/loop-b", {.status = 302, .location = "/loop-a"});
    server.route("/gone", {.status = 410});
    server.route("/broken", {.status = 500});
    server.route("/no-head", {.status = 200, .headStatus = 405});
    server.route("/silent", {.silent = true});
    server.route("/to-mail", {.status = 301, .location = "mailto:someone@example.org"});

    // The short timeout lets the silent row end in about half a second, far within the helper's 20
    // seconds.
    LinkChecker checker(LinkChecker::Limits{.timeoutMs = 500});
    const QString address = server.url(QString::fromLatin1(path));
    const auto results = checkAll(checker, {{7, address}});
    QCOMPARE(results.size(), std::size_t(1));
    const LinkResult& r = results.at(7);
    QCOMPARE(r.address, address);
    QCOMPARE(int(r.outcome), outcome);
    QCOMPARE(r.code, code);
    if (path == "/to-mail")
        QCOMPARE(r.finalAddress, QStringLiteral("mailto:someone@example.org"));
    else
        QCOMPARE(r.finalAddress, finalPath.isEmpty() ? address : server.url(QString::fromLatin1(finalPath)));
    QCOMPARE(r.permanent, permanent);
    // Counts requests for the row's own path, not for the addresses it redirects to.
    QCOMPARE(server.requests("GET", path), gets);
    QVERIFY(r.checked > 0);
    // Compared in full, so the text the checker sends and this one must change together.
    QCOMPARE(server.lastUserAgent(), QByteArray("Zendrel/1.6c"));
}

void tst_LinkChecker::closedPortIsUnreachable()
{
    quint16 port = 0;
    {
        // Port 0 lets the system choose a free port. The listener is closed at the end of this
        // block, so a connection to that port is then refused.
        QTcpServer taken;
        QVERIFY(taken.listen(QHostAddress::LocalHost, 0));
        port = taken.serverPort();
    }
    LinkChecker checker;
    const QString address = QStringLiteral("http://127.0.0.1:%1/").arg(port);
    const auto results = checkAll(checker, {{1, address}});
    QCOMPARE(results.size(), std::size_t(1));
    QCOMPARE(results.at(1).outcome, LinkOutcome::Unreachable);
    QCOMPARE(results.at(1).code, 0);
}

// A certificate the system's check passes is an answer like any other; one it does not is an outcome
// of its own, whatever the server would have answered.
void tst_LinkChecker::certificates()
{
    LocalWebServer trusted(&m_trusted), untrusted(&m_untrusted);
    QVERIFY(trusted.isListening() && untrusted.isListening());
    trusted.route("/ok", {});
    untrusted.route("/ok", {});
    LinkChecker checker;
    const auto results = checkAll(
        checker, {{1, trusted.url(QStringLiteral("/ok"))}, {2, untrusted.url(QStringLiteral("/ok"))}});
    QCOMPARE(results.size(), std::size_t(2));
    QCOMPARE(results.at(1).outcome, LinkOutcome::Ok);
    QCOMPARE(results.at(1).code, 200);
    QCOMPARE(results.at(2).outcome, LinkOutcome::Certificate);
    // The connection fails while it is being secured, before any request is sent, so the server
    // has seen no HEAD.
    QCOMPARE(untrusted.requests("HEAD", "/ok"), 0);
}

// Two hosts (two loopback addresses), each asked at most `perHost` at a time, both at most `total`;
// and a cookie set on the way is never sent back.
void tst_LinkChecker::requestsAreWithinTheirLimits()
{
    // Both servers count into this one pair, so `most` is the highest number of requests under way
    // on the two together. They are declared first because the servers hold pointers to them.
    int now = 0, most = 0;
    LocalWebServer first, second(nullptr, QStringLiteral("127.0.0.2"));
    QVERIFY(first.isListening());
    if (!second.isListening())
        QSKIP("127.0.0.2 is not a loopback address here");
    for (LocalWebServer* s : {&first, &second}) {
        s->shareConcurrency(&now, &most);
        // The delay makes requests overlap; if each were answered at once, the peak of 3 might
        // never be reached.
        s->route("/slow", {.delayMs = 40, .setCookie = "session=1; Path=/"});
    }
    std::vector<LinkTarget> targets;
    // Odd positions go to the first host and even ones to the second, six each. The same address
    // recurs under different positions, and each must get a result of its own.
    for (int i = 0; i < 12; ++i)
        targets.push_back({i, (i % 2 ? first : second).url(QStringLiteral("/slow"))});
    // Two per host would allow four at once, so the total of 3 is the limit that decides.
    LinkChecker checker(LinkChecker::Limits{.perHost = 2, .total = 3});
    const auto results = checkAll(checker, targets);
    QCOMPARE(results.size(), targets.size());
    for (const auto& [position, r] : results)
        QCOMPARE(r.outcome, LinkOutcome::Ok);
    QVERIFY2(first.mostAtOnce() <= 2 && second.mostAtOnce() <= 2, "more than two at once on one host");
    // Equal, not merely at most: the checker has to use the whole of its allowance.
    QCOMPARE(most, 3);
    // With six requests to a host and two at a time, later ones follow an answer that set the
    // cookie, so a cookie kept would show here.
    QVERIFY(!first.sawCookie() && !second.sawCookie());
}

void tst_LinkChecker::cancelReportsNothingMore()
{
    LocalWebServer server;
    std::vector<LinkTarget> targets;
    for (int i = 0; i < 6; ++i) {
        server.route("/slow" + QByteArray::number(i), {.delayMs = 100});
        targets.push_back({i, server.url(QStringLiteral("/slow%1").arg(i))});
    }
    // One at a time leaves four targets waiting when the second answer cancels the check from
    // within the signal.
    LinkChecker checker(LinkChecker::Limits{.perHost = 1, .total = 1});
    int told = 0;
    connect(&checker, &LinkChecker::checked, this, [&told, &checker] {
        if (++told == 2)
            checker.cancel();
    });
    checker.check(targets);
    QTRY_COMPARE_WITH_TIMEOUT(told, 2, 5000);
    // Time enough for further answers, at 100 ms each, to arrive and be counted if the cancel had
    // not held them back.
    QTest::qWait(400);
    QCOMPARE(told, 2);
    QVERIFY(checker.isIdle());
}

QTEST_GUILESS_MAIN(tst_LinkChecker)
#include "tst_LinkChecker.moc"
