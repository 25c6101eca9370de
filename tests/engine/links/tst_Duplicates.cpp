/*
 * Covers the way from finding duplicate locations to resolving them. The normalised form of an
 * address decides which ones count as the same, the scan groups stored locations by that form or
 * by the final address a link check has written, and the merge takes the positions of a group with
 * the one to keep. Most tests fill a fresh store, look positions up by address and read the
 * records back, since the merge changes the store and returns only an outcome.
 */
#include "engine/links/DuplicateMerge.h"
#include "engine/links/DuplicateScan.h"
#include "engine/links/LinkResults.h"
#include "engine/links/NormalisedAddress.h"
#include "store/DataDictionary.h"
#include "support/LocationPositions.h"
#include "support/StoreFixture.h"

#include <QtTest>

using namespace zendrel;
using zendrel::test::locationsFile;
using zendrel::test::positionOf;
using zendrel::test::StoreFixture;

namespace {

// Any failed read gives nullopt, so the tests use an empty result to show that a record is gone.
std::optional<LocationRecord> recordAt(StoreFixture& f, qint64 position)
{
    StoredRecord stored;
    if (!locationsFile(f).get(position, &stored).ok())
        return std::nullopt;
    LocationRecord r;
    r.fromValues(stored.values);
    return r;
}

// Inserts a whole record directly, which lets a test set the keyword, the site information and the
// tags.
bool addFull(StoreFixture& f, const LocationRecord& r)
{
    return f.store->locations().fileManager().insert(r) == Outcome::Done;
}

} // namespace

class tst_Duplicates : public QObject
{
    Q_OBJECT

private slots:
    void normalisation_data();
    void normalisation();
    void groupsOfBothKinds();
    void mergeIntoKept();
    void deleteOthers();
};

void tst_Duplicates::normalisation_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("same");
    // The conversion is from UTF-8 because one of the hosts below holds an umlaut.
    const auto row = [](const char* name, const char* a, const char* b, bool same) {
        QTest::newRow(name) << QString::fromUtf8(a) << QString::fromUtf8(b) << same;
    };
    row("scheme and host case", "HTTP://Example.ORG/page", "http://example.org/page", true);
    row("default port http", "http://example.org:80/page", "http://example.org/page", true);
    // Two rules work together here: port 443 goes, and so does the slash that is the whole path.
    row("default port https", "https://example.org:443/", "https://example.org", true);
    row("trailing slash", "https://example.org/docs/", "https://example.org/docs", true);
    row("www.", "https://www.example.org/a", "https://example.org/a", true);
    row("fragment", "https://example.org/a#part-2", "https://example.org/a", true);
    row("utm parameters", "https://example.org/a?utm_source=x&utm_medium=y", "https://example.org/a", true);
    // Only the tracking parameters go. What is left, "id=3", has to stay with its question mark.
    row("fbclid and gclid among others", "https://example.org/a?id=3&fbclid=zz&gclid=yy",
        "https://example.org/a?id=3", true);
    // %7E is "~" and %41 is "A". Neither has a special meaning in an address, so the escaped and
    // the plain form are the same.
    row("escaped unreserved", "https://example.org/%7Euser/%41b", "https://example.org/~user/Ab", true);
    row("escape hex case", "https://example.org/a%2fb", "https://example.org/a%2Fb", true);
    row("IDN host", "https://bücher.example/", "https://xn--bcher-kva.example/", true);
    row("case of the path", "https://example.org/Page", "https://example.org/page", false);
    row("query order", "https://example.org/a?x=1&y=2", "https://example.org/a?y=2&x=1", false);
    row("another port", "https://example.org:8443/", "https://example.org/", false);
    row("a user name", "https://anne@example.org/", "https://example.org/", false);
    row("scheme", "http://example.org/", "https://example.org/", false);
    // An escaped slash is data inside one path segment, a plain one divides two, so decoding it
    // would change the address. Only the letter case of its hex digits is evened out.
    row("escaped reserved", "https://example.org/a%2Fb", "https://example.org/a/b", false);
    row("another scheme left as it is", "mailto:Anne@Example.org", "mailto:anne@example.org", false);
}

void tst_Duplicates::normalisation()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, same);
    // This compares the two results with each other and does not fix what the normalised form
    // looks like. The addresses expected of the scan below do that.
    QCOMPARE(normalisedAddress(first) == normalisedAddress(second), same);
}

// Same address once normalised; same final address by the link check, listed only where the
// addresses themselves differ.
void tst_Duplicates::groupsOfBothKinds()
{
    StoreFixture f;
    QVERIFY(f.addCategory(QStringLiteral("Web")));
    for (const char* a : {"https://www.example.org/a/", "https://example.org/a#top", "https://example.org/b",
                          "https://short.example/x", "https://example.org/c", "mailto:anne@example.org"})
        QVERIFY(f.addLocation(QString::fromLatin1(a), QStringLiteral("Web")));
    const qint64 shortLink = positionOf(f, QStringLiteral("https://short.example/x"));
    const qint64 b = positionOf(f, QStringLiteral("https://example.org/b"));
    QVERIFY(LinkResults(locationsFile(f))
                .write({{shortLink, QStringLiteral("https://short.example/x"), 1, LinkOutcome::Moved, 200,
                         QStringLiteral("https://example.org/b/"), true}})
                .ok());
    std::vector<DuplicateGroup> groups;
    QVERIFY(DuplicateScan(locationsFile(f)).run(&groups).ok());
    // A failed comparison leaves the test function, so the indexing below is reached only with two
    // groups present.
    QCOMPARE(groups.size(), std::size_t(2));
    QCOMPARE(groups[0].kind, DuplicateGroup::Kind::SameAddress);
    QCOMPARE(groups[0].address, QStringLiteral("https://example.org/a"));
    // The list stands in parentheses because QCOMPARE is a macro and would take the comma between
    // the braces for the end of an argument.
    QCOMPARE(groups[0].positions,
             (std::vector<qint64>{positionOf(f, QStringLiteral("https://www.example.org/a/")),
                                  positionOf(f, QStringLiteral("https://example.org/a#top"))}));
    QCOMPARE(groups[1].kind, DuplicateGroup::Kind::SameFinalAddress);
    QCOMPARE(groups[1].address, QStringLiteral("https://example.org/b"));
    QCOMPARE(groups[1].positions, (std::vector<qint64>{b, shortLink}));
}

// The kept location takes the longest description, the highest rating, a keyword where it had none
// and every site information once; the others go; one undo brings all of them back as they were.
void tst_Duplicates::mergeIntoKept()
{
    StoreFixture f;
    // Recording is switched on before anything is stored, as the end of this test needs a step to
    // undo.
    f.store->undo().setRecording(true);
    QVERIFY(f.addCategory(QStringLiteral("Web")));
    QVERIFY(f.addCategory(QStringLiteral("Other")));
    const LocationRecord kept{QStringLiteral("https://example.org/a"),
                              QStringLiteral("Short"),
                              QStringLiteral("Web"),
                              4,
                              QString(),
                              QStringLiteral("first note"),
                              QStringLiteral("news,Reading")};
    const LocationRecord second{QStringLiteral("https://www.example.org/a/"),
                                QStringLiteral("A longer description"),
                                QStringLiteral("Other"),
                                9,
                                QStringLiteral("https"),
                                QStringLiteral("second note"),
                                QStringLiteral("reading,later")};
    // This address is http where the other two are https, which normalisation keeps apart. The
    // merge still has to accept it: it works on the positions handed over.
    const LocationRecord third{QStringLiteral("http://example.org:80/a#x"),
                               QStringLiteral("Mid length"),
                               QStringLiteral("Web"),
                               2,
                               QStringLiteral("kw"),
                               QStringLiteral("first note"),
                               QString()};
    for (const LocationRecord& r : {kept, second, third})
        QVERIFY(addFull(f, r));
    const std::vector<qint64> positions{positionOf(f, kept.location), positionOf(f, second.location),
                                        positionOf(f, third.location)};
    // Taken after the three inserts, so that the difference further down belongs to the merge
    // alone.
    const std::size_t stepsBefore = f.store->undo().undoSteps().size();

    QCOMPARE(DuplicateMerge(*f.store).resolve(positions, positions[0], DuplicateResolution::MergeIntoKept),
             Outcome::Done);
    const std::optional<LocationRecord> merged = recordAt(f, positions[0]);
    QVERIFY(merged);
    QCOMPARE(merged->location, kept.location);
    QCOMPARE(merged->description, QStringLiteral("A longer description"));
    QCOMPARE(merged->category, QStringLiteral("Web"));
    QCOMPARE(merged->rating, 9);
    // The kept record had no keyword, and of the two offered the one from the earlier position in
    // the list wins over "kw".
    QCOMPARE(merged->keyword, QStringLiteral("https"));
    // The third record's "first note" is already there and is not added again.
    QCOMPARE(merged->siteInfo, QStringLiteral("first note\nsecond note"));
    // "reading" matches "Reading" without regard to case, so the spelling of the kept record stays
    // and only "later" is added.
    QCOMPARE(merged->tags, QStringLiteral("news,Reading,later"));
    QVERIFY(!recordAt(f, positions[1]));
    QVERIFY(!recordAt(f, positions[2]));
    QCOMPARE(f.count(f.store->locations().fileManager()), 1);

    // Changing one record and deleting two must form a single step, otherwise one undo would bring
    // back only part of the group.
    QCOMPARE(f.store->undo().undoSteps().size(), stepsBefore + 1);
    QCOMPARE(f.store->undo().undo(), Outcome::Done);
    QCOMPARE(f.count(f.store->locations().fileManager()), 3);
    for (const LocationRecord& r : {kept, second, third}) {
        // The position is looked up again by address, so the test does not demand that a restored
        // record returns to its old place.
        const std::optional<LocationRecord> back = recordAt(f, positionOf(f, r.location));
        QVERIFY(back);
        QCOMPARE(back->description, r.description);
        QCOMPARE(back->category, r.category);
        QCOMPARE(back->rating, r.rating);
        QCOMPARE(back->keyword, r.keyword);
        QCOMPARE(back->siteInfo, r.siteInfo);
        QCOMPARE(back->tags, r.tags);
    }
}

void tst_Duplicates::deleteOthers()
{
    StoreFixture f;
    QVERIFY(f.addCategory(QStringLiteral("Web")));
    QVERIFY(f.addLocation(QStringLiteral("https://example.org/a"), QStringLiteral("Web"),
                          QStringLiteral("Kept"), 1));
    QVERIFY(f.addLocation(QStringLiteral("https://example.org/a/"), QStringLiteral("Web"),
                          QStringLiteral("A much longer one"), 8));
    const std::vector<qint64> positions{positionOf(f, QStringLiteral("https://example.org/a")),
                                        positionOf(f, QStringLiteral("https://example.org/a/"))};
    QCOMPARE(DuplicateMerge(*f.store).resolve(positions, positions[0], DuplicateResolution::DeleteOthers),
             Outcome::Done);
    // The other record had a longer description and a rating of 8. Neither may reach the kept one
    // under this resolution.
    QCOMPARE(recordAt(f, positions[0])->description, QStringLiteral("Kept"));
    QCOMPARE(recordAt(f, positions[0])->rating, 1);
    QVERIFY(!recordAt(f, positions[1]));
    // A group of which a location has gone since it was listed is left as it is.
    QCOMPARE(DuplicateMerge(*f.store).resolve(positions, positions[0], DuplicateResolution::DeleteOthers),
             Outcome::NoRecord);
    QVERIFY(recordAt(f, positions[0]));
}

QTEST_GUILESS_MAIN(tst_Duplicates)
#include "tst_Duplicates.moc"
