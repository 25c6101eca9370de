/*
 * Runs a link check over stored locations from start to finish: a local web server answers for the
 * addresses, and what the run kept is read back from the locations file. The helpers share that
 * file: one carries a run to its end or stops it part way, one looks up the result kept for an
 * address, and one lists descriptions through a search. The tests then put kept results to use as
 * search words, as the plan for the next run and as the source of replacement addresses. Routes
 * and locations are set up before a run starts, and results are read after it has finished.
 */
#include "engine/links/LinkCheckRun.h"
#include "engine/links/MovedAddresses.h"
#include "engine/locations/LocationSearch.h"
#include "store/DataDictionary.h"
#include "support/LocalWebServer.h"
#include "support/LocationPositions.h"
#include "support/StoreFixture.h"

#include <QtTest>

using namespace zendrel;
using zendrel::test::LocalWebServer;
using zendrel::test::locationsFile;
using zendrel::test::positionOf;
using zendrel::test::StoreFixture;

namespace {

// The position is looked up afresh from the address on each call, so a result is found by the
// record that holds the address now. An empty optional means that no result is kept for that pair;
// callers that dereference it at once count on a run having asked the address.
std::optional<LinkResult> keptFor(StoreFixture& f, const QString& address)
{
    return LinkResults(locationsFile(f)).find(positionOf(f, address), address);
}

// Runs to its end, or until `stopAfter` answers have come, when it is stopped.
void runOnce(StoreFixture& f, const LinkCheckChoices& choices, LinkChecker::Limits limits, int stopAfter = -1)
{
    // The default `stopAfter` of -1 never equals a count of answers, so such a run is not stopped.
    // With 3, the signal that brings `checked` to 3 cancels the run from inside its own handler,
    // and `finished` is still expected after that.
    LinkCheckRun run(*f.store, choices, limits);
    bool finished = false;
    // Connected before start(), so that a run which ends at once is not missed.
    QObject::connect(&run, &LinkCheckRun::finished, [&finished] { finished = true; });
    QObject::connect(&run, &LinkCheckRun::progressed, [&] {
        if (run.tally().checked == stopAfter)
            run.cancel();
    });
    // A failed QVERIFY returns from this function alone, which is why it returns void; the calling
    // test goes on to its own checks.
    QVERIFY(run.start());
    // The waiting macro keeps the event loop turning, which the requests and their signals need in
    // order to get anywhere.
    QTRY_VERIFY_WITH_TIMEOUT(finished, 20000);
}

// The descriptions of the locations that the Find box's text lists.
QStringList found(StoreFixture& f, const QString& typed)
{
    KeyedFile& file = locationsFile(f);
    KeyedView view(file);
    // The order by description fixes the order of the returned list, so callers expect "Dead"
    // before "Old" whatever order they were added in.
    view.setKeyOrder(LocationKey::ByDescription);
    view.setFilter(LocationSearch(typed).condition(file.schema()));
    std::deque<StoredRecord> page;
    view.page(nullptr, true, 100, &page);
    QStringList out;
    for (const StoredRecord& r : page)
        out << r.values[LocationField::Description].toString();
    return out;
}

} // namespace

class tst_LinkCheckRun : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { LocalWebServer::bypassProxies(); }
    void outcomesAreKeptWithTheLocations();
    void stoppedRunIsTakenUpByTheNext();
    void newAddressReplacesPermanentMovesOnly();
};

// A run over the catalogue: the web addresses are asked, the others passed over; what was found is read
// back from the file, and the Find box's status: words list by it. A changed address reads as never checked.
void tst_LinkCheckRun::outcomesAreKeptWithTheLocations()
{
    LocalWebServer server;
    server.route("/ok", {});
    // The redirect's target is given as a path, yet the final address kept is expected to be the
    // full one.
    server.route("/old", {.status = 301, .location = "/ok"});
    server.route("/gone", {.status = 410});
    StoreFixture f;
    QVERIFY(f.addCategory(QStringLiteral("Web")));
    const QString ok = server.url(QStringLiteral("/ok")), old = server.url(QStringLiteral("/old")),
                  gone = server.url(QStringLiteral("/gone"));
    QVERIFY(f.addLocation(ok, QStringLiteral("Web"), QStringLiteral("Fine")));
    QVERIFY(f.addLocation(old, QStringLiteral("Web"), QStringLiteral("Old")));
    QVERIFY(f.addLocation(gone, QStringLiteral("Web"), QStringLiteral("Dead")));
    // Not a web address, so it is stored but never asked: four locations give a total of 3 and 1
    // passed over.
    QVERIFY(f.addLocation(QStringLiteral("mailto:someone@example.org"), QStringLiteral("Web"),
                          QStringLiteral("Mail")));

    LinkCheckRun run(*f.store, {});
    bool finished = false;
    connect(&run, &LinkCheckRun::finished, this, [&finished] { finished = true; });
    QVERIFY(run.start());
    QTRY_VERIFY_WITH_TIMEOUT(finished, 20000);
    QCOMPARE(run.tally().total, 3);
    QCOMPARE(run.tally().passedOver, 1);
    QCOMPARE(
        run.tally().summary(false),
        QStringLiteral("Checked 3 locations: 1 ok, 1 moved (1 permanently), 1 gone, 0 failed, 0 unreachable, "
                       "0 certificate faults; 1 other address passed over."));

    QCOMPARE(keptFor(f, ok)->outcome, LinkOutcome::Ok);
    // Copied out of the optional, which is a temporary and gone at the end of the statement; a
    // reference into it would dangle.
    const LinkResult moved = *keptFor(f, old);
    QCOMPARE(moved.outcome, LinkOutcome::Moved);
    // The code kept is that of the last answer, 200 from /ok, not the 301 that led there.
    QCOMPARE(moved.code, 200);
    QCOMPARE(moved.finalAddress, ok);
    QVERIFY(moved.permanent);
    QCOMPARE(keptFor(f, gone)->outcome, LinkOutcome::Gone);
    QCOMPARE(keptFor(f, gone)->code, 410);
    // An address passed over has no result at all, rather than one that reads as failed.
    QVERIFY(!keptFor(f, QStringLiteral("mailto:someone@example.org")));

    QCOMPARE(found(f, QStringLiteral("status:gone")), QStringList{QStringLiteral("Dead")});
    // Two status words widen the list, since either may hold, while an ordinary word beside a
    // status narrows it: "dead status:ok" lists nothing because the location found by "dead" is
    // kept as gone.
    QCOMPARE(found(f, QStringLiteral("status:moved status:gone")),
             (QStringList{QStringLiteral("Dead"), QStringLiteral("Old")}));
    QCOMPARE(found(f, QStringLiteral("fine status:ok")), QStringList{QStringLiteral("Fine")});
    QCOMPARE(found(f, QStringLiteral("dead status:ok")), QStringList{});

    // The address changed: its check was of another address.
    FileManager& fm = f.store->locations().fileManager();
    // Fetching first fills in the other fields, so the update changes the address of that same
    // record and leaves the rest as it was.
    LocationRecord r;
    r.location = gone;
    QCOMPARE(fm.tryFetch(LocationKey::ByLocation, r), Outcome::Done);
    r.location = server.url(QStringLiteral("/elsewhere"));
    QCOMPARE(fm.update(r), Outcome::Done);
    QVERIFY(!keptFor(f, r.location));
    QCOMPARE(found(f, QStringLiteral("status:gone")), QStringList{});
}

// Stopped part way, a run keeps what it found; the next asks first for what was never checked, and
// leaves alone what was checked lately unless asked for all.
void tst_LinkCheckRun::stoppedRunIsTakenUpByTheNext()
{
    LocalWebServer server;
    StoreFixture f;
    QVERIFY(f.addCategory(QStringLiteral("Web")));
    QStringList addresses;
    for (int i = 0; i < 8; ++i) {
        server.route("/page" + QByteArray::number(i), {.delayMs = 20});
        addresses << server.url(QStringLiteral("/page%1").arg(i));
        QVERIFY(f.addLocation(addresses.back(), QStringLiteral("Web"), QStringLiteral("Page %1").arg(i)));
    }
    // With one request out at a time, no other answer is on its way when the third arrives, so the
    // stop leaves exactly three results and five pages unchecked.
    const LinkChecker::Limits oneAtATime{.perHost = 1, .total = 1};
    runOnce(f, {}, oneAtATime, 3);
    QStringList checked, unchecked;
    for (const QString& a : addresses)
        (keptFor(f, a) ? checked : unchecked) << a;
    QCOMPARE(checked.size(), 3);

    LinkCheckPlan plan;
    // Default choices leave out the three pages just checked; the other five come in the order
    // they were added.
    QVERIFY(LinkResults(locationsFile(f)).plan({}, QDateTime::currentSecsSinceEpoch(), &plan).ok());
    QStringList planned;
    for (const LinkTarget& t : plan.targets)
        planned << t.address;
    QCOMPARE(planned, unchecked);

    LinkCheckChoices all;
    all.all = true;
    LinkCheckPlan everything;
    QVERIFY(LinkResults(locationsFile(f)).plan(all, QDateTime::currentSecsSinceEpoch(), &everything).ok());
    planned.clear();
    for (const LinkTarget& t : everything.targets)
        planned << t.address;
    // Asked for all, the plan has eight targets: the five never checked, then the three that were.
    QCOMPARE(planned, unchecked + checked);

    runOnce(f, {}, oneAtATime);
    for (const QString& a : addresses)
        QVERIFY2(keptFor(f, a) && keptFor(f, a)->outcome == LinkOutcome::Ok, qPrintable(a));
    // The server's own count proves that the second run left these alone: the part from the last
    // slash, such as "/page0", has still had one HEAD request.
    for (const QString& a : checked)
        QCOMPARE(server.requests("HEAD", a.mid(a.lastIndexOf(QLatin1Char('/'))).toLatin1()), 1);
}

// "Use New Address": the permanent move takes its final address, the temporary one and the one whose new
// address is stored already are left; one undo puts every address back.
void tst_LinkCheckRun::newAddressReplacesPermanentMovesOnly()
{
    LocalWebServer server;
    server.route("/new", {});
    server.route("/kept", {});
    server.route("/for-good", {.status = 308, .location = "/new"});
    server.route("/for-now", {.status = 307, .location = "/new"});
    server.route("/to-kept", {.status = 301, .location = "/kept"});
    StoreFixture f;
    // Switched on before the locations are stored, so the history may already hold steps; the test
    // therefore compares with `stepsBefore` and not with zero.
    f.store->undo().setRecording(true);
    QVERIFY(f.addCategory(QStringLiteral("Web")));
    const QString forGood = server.url(QStringLiteral("/for-good")),
                  forNow = server.url(QStringLiteral("/for-now")),
                  toKept = server.url(QStringLiteral("/to-kept")), kept = server.url(QStringLiteral("/kept")),
                  fresh = server.url(QStringLiteral("/new"));
    // /kept is stored as a location in its own right and /new is not, which is what sets the two
    // permanent moves apart. The address also serves as the description.
    for (const QString& a : {forGood, forNow, toKept, kept})
        QVERIFY(f.addLocation(a, QStringLiteral("Web"), a));
    runOnce(f, {}, {});
    const int stepsBefore = int(f.store->undo().undoSteps().size());

    MovedAddresses moved(*f.store);
    std::vector<LinkResult> moves;
    QVERIFY(moved.permanentMoves(&moves));
    // The 308 and the 301 are listed; the 307 is temporary and does not appear.
    QCOMPARE(moves.size(), std::size_t(2));
    MovedAddressTally tally;
    QCOMPARE(moved.useNewAddresses(moves, &tally), Outcome::Done);
    // /for-good becomes /new. /to-kept stays as it is, because taking its final address would
    // store /kept twice.
    QCOMPARE(tally.replaced, 1);
    QCOMPARE(tally.alreadyStored, 1);
    // positionOf gives -1 for an address that is not stored and a positive position for one that
    // is.
    QCOMPARE(positionOf(f, forGood), -1);
    QVERIFY(positionOf(f, fresh) > 0);
    // No second run was made, so the new address has its result from the replacement itself,
    // unlike an address changed through a plain update, which reads as never checked.
    QCOMPARE(keptFor(f, fresh)->outcome, LinkOutcome::Ok);
    QVERIFY(positionOf(f, forNow) > 0);
    QVERIFY(positionOf(f, toKept) > 0);

    QCOMPARE(int(f.store->undo().undoSteps().size()), stepsBefore + 1);
    // The text counts the locations replaced, 1, not the two moves handed in.
    QCOMPARE(f.store->undo().undoText(), QStringLiteral("Use New Address (1 location)"));
    QCOMPARE(f.store->undo().undo(), Outcome::Done);
    QVERIFY(positionOf(f, forGood) > 0);
    QCOMPARE(positionOf(f, fresh), -1);
}

QTEST_GUILESS_MAIN(tst_LinkCheckRun)
#include "tst_LinkCheckRun.moc"
