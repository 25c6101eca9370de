/*
 * Checks merging another database's locations, and on request its categories and fragments, into
 * the one that is open. A test builds or copies the other database in a folder of its own, merges
 * it into the store of a StoreFixture, and then looks at the summary, the messages shown and what
 * is stored. DatabaseMerge is opened first and then stepped until step() returns false; runMerge()
 * does this for the tests that need no look in between. Answers to the questions a merge asks are
 * queued in the fixture's messages beforehand. Several tests also hash the other folder before and
 * after, since a merge must not change it.
 */
#include "database/KeyedFile.h"
#include "engine/import/DatabaseMerge.h"
#include "store/DataDictionary.h"
#include "support/StoreFixture.h"

#include <QCryptographicHash>
#include <QDir>
#include <QtTest>

using namespace zendrel;
using namespace zendrel::test;

class tst_DatabaseMerge : public QObject
{
    Q_OBJECT

private slots:
    void mergeableNames_data();
    void mergeableNames();
    void mergeCopiesLocationsAndLeavesTheOtherUntouched();
    void eachKindOfRefusalIsShownOnce();
    void stoppingAtARefusalKeepsWhatWasAdded();
    void missingCategoriesAreAddedWithTheirFragments();
    void missingOrForeignFileIsReportedAndNothingIsCreated();
    void databaseOfAnEarlierLayoutIsReadThroughACopy();
    void fullDiskStopsTheMergeAndCountsWhatIsStored();
};

namespace {

// Gives one hash for a whole folder, from the name and the contents of each file. The list is
// sorted by name so that two calls on an unchanged folder agree, and a file that is changed,
// added, removed or renamed gives another result. Sub-folders and hidden files are not looked at.
QByteArray hashOf(const QString& folder)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QString& name : QDir(folder).entryList(QDir::Files, QDir::Name)) {
        QFile f(QDir(folder).filePath(name));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        hash.addData(name.toUtf8());
        hash.addData(f.readAll());
    }
    return hash.result();
}

// The other database: three locations in two categories, one with a fragment. Closed when made.
QString makeOther(const QString& folder)
{
    ScriptedMessages messages;
    {
        // The store lives in this inner block so that it is gone before the path is handed to a
        // merge or the folder is hashed. The messages are declared outside the block because the
        // store refers to them.
        Store other(folder, messages);
        other.categories().open();
        other.locations().open();
        other.fragments().open();
        // The categories go in before the locations and the fragment that name them.
        for (const char* c : {"News", "Sport"}) {
            CategoryRecord cat;
            cat.category = QString::fromLatin1(c);
            cat.description = QStringLiteral("about ") + QString::fromLatin1(c);
            other.categories().fileManager().insert(cat);
        }
        const auto add = [&other](const char* location, const char* category, qint64 rating) {
            LocationRecord url;
            url.location = QString::fromLatin1(location);
            url.description = QStringLiteral("about ") + url.location;
            url.category = QString::fromLatin1(category);
            url.rating = rating;
            url.keyword = QStringLiteral("http");
            url.siteInfo = QStringLiteral("info ") + url.location;
            // As another program may have written them: merged, they are kept as this one keeps tags.
            url.tags = QStringLiteral(" Reading , reading,daily news,, ");
            other.locations().fileManager().insert(url);
        };
        add("http://a.example/", "News", 3);
        add("http://b.example/", "Sport", 7);
        add("http://c.example/", "Sport", 9);
        FragmentRecord htm;
        htm.category = QStringLiteral("Sport");
        htm.typeOfHtml = QStringLiteral("Before Category");
        htm.htmlToAdd = QStringLiteral("<hr>");
        other.fragments().fileManager().insert(htm);
        other.fragments().close();
        other.locations().close();
        other.categories().close();
    }
    // Just the path of the locations file is returned: the merge finds the files of the categories
    // and fragments beside it.
    return QDir(folder).filePath(QStringLiteral("URL_L.TPS"));
}

// Runs a merge from start to end. When the other database cannot be opened, the result is a
// summary with nothing filled in, and the caller's checks of the counts are what reveal it.
MergeSummary runMerge(StoreFixture& f, const QString& path,
                      MergeCategories categories = MergeCategories::Leave)
{
    DatabaseMerge merge(*f.store, f.messages, path, categories);
    if (!merge.open())
        return {};
    // The loop ends both when the records run out and when the merge is stopped; the summary's
    // stopped flag tells the two apart.
    while (merge.step()) {
    }
    return merge.summary();
}

} // namespace

void tst_DatabaseMerge::mergeableNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("mergeable");
    QTest::newRow("the default") << "URL_L.TPS" << true;
    QTest::newRow("lower case") << "/data/old/url_l.tps" << true;
    // The name need only contain URL_L.TPS, in capitals or not, so text before or after it does no
    // harm.
    QTest::newRow("holding the name") << "OLD_URL_L.TPS.BAK" << true;
    QTest::newRow("another file") << "URL_C.TPS" << false;
    QTest::newRow("blank") << "" << false;
}

void tst_DatabaseMerge::mergeableNames()
{
    QFETCH(QString, name);
    QFETCH(bool, mergeable);
    QCOMPARE(DatabaseMerge::isMergeableName(name), mergeable);
}

void tst_DatabaseMerge::mergeCopiesLocationsAndLeavesTheOtherUntouched()
{
    QTemporaryDir otherFolder;
    const QString other = makeOther(otherFolder.path());
    const QByteArray before = hashOf(otherFolder.path());
    StoreFixture f;
    QVERIFY(f.addCategory(QStringLiteral("News")));
    QVERIFY(f.addCategory(QStringLiteral("Sport")));
    QVERIFY(f.addLocation(QStringLiteral("HTTP://B.example/"), QStringLiteral("News"))); // stored already

    // Answers the question raised by the one duplicate. It has to be queued before the merge runs,
    // as the question comes in the middle of it.
    f.messages.answerNext(MessageAnswer::Yes);
    const MergeSummary s = runMerge(f, other);
    QCOMPARE(s.read, 3);
    QCOMPARE(s.added, 2);
    QCOMPARE(s.alreadyStored, 1);
    QVERIFY(!s.stopped);
    QCOMPARE(hashOf(otherFolder.path()), before);

    LocationRecord url;
    // The key field is set first; tryFetch() then looks the record up by it and fills in the other
    // fields.
    url.location = QStringLiteral("http://c.example/");
    QCOMPARE(f.store->locations().fileManager().tryFetch(LocationKey::ByLocation, url), Outcome::Done);
    QCOMPARE(url.description, QStringLiteral("about http://c.example/"));
    QCOMPARE(url.category, QStringLiteral("Sport"));
    QCOMPARE(url.rating, 9);
    QCOMPARE(url.keyword, QStringLiteral("http"));
    QCOMPARE(url.siteInfo, QStringLiteral("info http://c.example/"));
    // Made from " Reading , reading,daily news,, ": blanks around a tag go, reading is dropped as
    // a repeat of Reading in another case, and the empty tags vanish.
    QCOMPARE(url.tags, QStringLiteral("Reading,daily news"));
}

void tst_DatabaseMerge::eachKindOfRefusalIsShownOnce()
{
    // This database with itself: every location is refused as already stored, and the user hears of it
    // once, with the choice to go on.
    StoreFixture f;
    QVERIFY(f.addCategory(QStringLiteral("News")));
    {
        // More than a batch, so that the once-only rule must hold across batches.
        EngineTransaction bulk(f.store->engine(), 1000);
        for (int i = 0; i < 1200; ++i)
            QVERIFY(f.addLocation(QStringLiteral("http://site%1.example/").arg(i), QStringLiteral("News")));
        // Committed before the file is closed and read again as the other database.
        QVERIFY(bulk.commit().ok());
    }
    f.store->locations().close();
    // Drops what was shown so far, so that the one message counted below is the merge's own.
    f.messages.clear();
    f.messages.answerNext(MessageAnswer::Yes);
    const MergeSummary s = runMerge(f, f.folder.file(QStringLiteral("URL_L.TPS")));
    QCOMPARE(s.read, 1200);
    QCOMPARE(s.alreadyStored, 1200);
    QCOMPARE(s.added, 0);
    // Of 1200 refusals the first was shown, which leaves 1199 that were counted but not shown.
    QCOMPARE(s.messagesNotShown, 1199);
    QCOMPARE(f.messages.shown().size(), std::size_t(1));
    QCOMPARE(f.messages.shown().front().level, MessageLevel::Question);
    QCOMPARE(f.messages.shown().front().caption, QStringLiteral("Duplicate Key Error"));
    // It names the record refused.
    QVERIFY2(f.messages.shown().front().text.contains(QStringLiteral(
                 "\n\nLocation: http://site0.example/\nCategory: News\n\nGo on with the merge")),
             qPrintable(f.messages.shown().front().text));
}

void tst_DatabaseMerge::stoppingAtARefusalKeepsWhatWasAdded()
{
    QTemporaryDir otherFolder;
    const QString other = makeOther(otherFolder.path());
    StoreFixture f;
    QVERIFY(f.addCategory(QStringLiteral("News"))); // Sport is missing here
    f.messages.clear();
    f.messages.answerNext(MessageAnswer::No); // stop at the first refusal
    const MergeSummary s = runMerge(f, other);
    QVERIFY(s.stopped);
    QCOMPARE(s.added, 1);           // a.example, before the refusal
    QCOMPARE(s.missingCategory, 1); // b.example, where it stopped
    // One added and one refused make two read: the merge stopped before it came to c.example.
    QCOMPARE(s.read, 2);
    // Stopping at the user's wish is no failure, so the location added before it stays stored and
    // is not rolled back.
    QCOMPARE(f.count(f.store->locations().fileManager()), 1);
    QCOMPARE(f.messages.shown().front().caption, QStringLiteral("Field contents error"));
}

void tst_DatabaseMerge::missingCategoriesAreAddedWithTheirFragments()
{
    QTemporaryDir otherFolder;
    const QString other = makeOther(otherFolder.path());
    const QByteArray before = hashOf(otherFolder.path());
    StoreFixture f;
    // The other database describes News as "about News". A different text here would reveal an
    // existing category being overwritten.
    QVERIFY(f.addCategory(QStringLiteral("News"), QStringLiteral("ours")));
    // The undo checks at the end need the merge to be recorded. News was added before this, so it
    // is not part of what undo takes back.
    f.store->undo().setRecording(true);
    const MergeSummary s = runMerge(f, other, MergeCategories::AddMissing);
    QCOMPARE(s.categoriesAdded, 1);
    QCOMPARE(s.fragmentsAdded, 1);
    // With Sport added, b.example and c.example have their category, so no location is refused and
    // no answer had to be queued.
    QCOMPARE(s.added, 3);
    QCOMPARE(s.missingCategory, 0);
    const std::optional<CategoryRecord> sport = f.fetchCategory(QStringLiteral("Sport"));
    QVERIFY(sport);
    QCOMPARE(sport->description, QStringLiteral("about Sport"));
    const std::optional<CategoryRecord> news = f.fetchCategory(QStringLiteral("News"));
    QVERIFY(news);
    QCOMPARE(news->description, QStringLiteral("ours")); // an existing one stays as it is
    QCOMPARE(f.count(f.store->fragments().fileManager()), 1);
    QCOMPARE(hashOf(otherFolder.path()), before);

    // The whole merge, categories and fragments included, is one step to undo.
    QVERIFY(f.store->undo().undoText().startsWith(QStringLiteral("Merge of ")));
    // The counts choose between singular and plural: 3 locations, but 1 category and 1 fragment.
    QVERIFY(f.store->undo().undoText().endsWith(QStringLiteral(" (3 locations, 1 category, 1 fragment)")));
    QCOMPARE(f.store->undo().undo(), Outcome::Done);
    QCOMPARE(f.count(f.store->locations().fileManager()), 0);
    QCOMPARE(f.count(f.store->fragments().fileManager()), 0);
    QVERIFY(!f.fetchCategory(QStringLiteral("Sport")));
    // Undo takes away Sport, which the merge added, and leaves News, which was there before it.
    QVERIFY(f.fetchCategory(QStringLiteral("News")));
}

// Two merges are tried on the same path: first with no file there, then with a file that is not a
// database. In both cases open() returns false and failure() names the path, and step() is not
// called.
void tst_DatabaseMerge::missingOrForeignFileIsReportedAndNothingIsCreated()
{
    QTemporaryDir otherFolder;
    StoreFixture f;
    const QString missing = QDir(otherFolder.path()).filePath(QStringLiteral("URL_L.TPS"));
    DatabaseMerge first(*f.store, f.messages, missing, MergeCategories::Leave);
    QVERIFY(!first.open());
    QVERIFY(first.failure().contains(missing));
    // The failed open must leave no new, empty database behind.
    QVERIFY(!QFileInfo::exists(missing));

    QFile foreign(missing);
    QVERIFY(foreign.open(QIODevice::WriteOnly));
    foreign.write("not a database at all, only some text that is long enough to be read");
    // Closing writes out the buffered text, so that the hash below is taken of the complete file.
    foreign.close();
    const QByteArray before = hashOf(otherFolder.path());
    DatabaseMerge second(*f.store, f.messages, missing, MergeCategories::Leave);
    QVERIFY(!second.open());
    QVERIFY(second.failure().contains(missing));
    QCOMPARE(hashOf(otherFolder.path()), before);
}

// The other database is of the first layout: it is read through a copy brought forward, and stays as it
// was, byte for byte.
void tst_DatabaseMerge::databaseOfAnEarlierLayoutIsReadThroughACopy()
{
    QTemporaryDir otherFolder;
    // The files are copied to a temporary folder, so the merge never works on the stored samples
    // themselves.
    for (const char* name : {"URL_L.TPS", "URL_C.TPS", "URL_H.TPS"})
        QVERIFY(QFile::copy(QStringLiteral(ZENDREL_LAYOUT_FILES "/v1/") + QLatin1String(name),
                            QDir(otherFolder.path()).filePath(QLatin1String(name))));
    const QByteArray before = hashOf(otherFolder.path());
    StoreFixture f;
    f.messages.answerNext(MessageAnswer::Yes); // go on past the location without a category
    const MergeSummary s = runMerge(f, QDir(otherFolder.path()).filePath(QStringLiteral("URL_L.TPS")),
                                    MergeCategories::AddMissing);
    QCOMPARE(s.read, 7);
    QCOMPARE(s.categoriesAdded, 3);
    QVERIFY(s.added >= 5);
    QCOMPARE(hashOf(otherFolder.path()), before);
    QCOMPARE(QDir(otherFolder.path()).entryList(QDir::Files).size(), 3); // no journal or copy left beside it
}

// A write that fails ends the merge: the batch in hand is rolled back, the summary counts what the file
// holds, the cause is named once, and nothing more is tried.
void tst_DatabaseMerge::fullDiskStopsTheMergeAndCountsWhatIsStored()
{
    // The other database holds 3000 locations, far more than the limit set below lets in. It is
    // built in an inner block, as in makeOther(), so that its store is gone before the merge opens
    // the files.
    TestFolder otherFolder;
    {
        ScriptedMessages messages;
        Store other(otherFolder.path(), messages);
        other.categories().open();
        other.locations().open();
        CategoryRecord news;
        news.category = QStringLiteral("News");
        other.categories().fileManager().insert(news);
        // One transaction is held around the many inserts and committed before the files are
        // closed.
        EngineTransaction t(other.engine(), 2000);
        for (int i = 0; i < 3000; ++i) {
            LocationRecord url;
            url.location = QStringLiteral("http://site%1.example/a/rather/long/path").arg(i);
            url.description = QStringLiteral("A site with a description long enough, number %1").arg(i);
            url.category = QStringLiteral("News");
            other.locations().fileManager().insert(url, InsertMode::Quiet);
        }
        QVERIFY(t.commit().ok());
        other.locations().close();
        other.categories().close();
    }
    StoreFixture f;
    QVERIFY(f.addCategory(QStringLiteral("News")));
    // The limit is set on the locations file alone, after News is stored. Location inserts will
    // fail as on a full disk, while the categories added between the steps can still be written.
    f.limitGrowth(f.store->locations().fileManager(), 150);
    DatabaseMerge merge(*f.store, f.messages, otherFolder.file(QStringLiteral("URL_L.TPS")),
                        MergeCategories::Leave, RefusalQuestion::GoOn);
    QVERIFY(merge.open());
    // Steps of 200 records, with a write between them that ends the batch held open: the disk fills
    // after some batches.
    for (int between = 0; merge.step(200); ++between)
        QVERIFY(f.addCategory(QStringLiteral("Between %1").arg(between)));
    QVERIFY2(merge.failure().contains(QLatin1String("full")), qPrintable(merge.failure()));
    const MergeSummary s = merge.summary();
    QVERIFY(s.stopped);
    // More than none shows that batches finished before the failure were kept; fewer than 3000
    // shows that the limit was really met.
    QVERIFY(s.added > 0 && s.added < 3000);
    // A write that fails is not a refused record and must not be counted as one.
    QCOMPARE(s.otherRefusals, qint64(0));
    // Records rolled back with the last batch must not be left in the count, so it has to equal
    // what the file holds.
    QCOMPARE(f.count(f.store->locations().fileManager()), s.added);
    // Exactly one message is shown, although the failing step had a whole batch in hand.
    QCOMPARE(f.shownNumbers(), std::vector<int>{int(Message::RecordInsertError)});
}

// Runs the tests with a core application object but without a graphical one, so no display is
// needed.
QTEST_GUILESS_MAIN(tst_DatabaseMerge)
#include "tst_DatabaseMerge.moc"
