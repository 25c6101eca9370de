/*
 * Hands dropped files and links to DroppedShortcuts::add on a fixture's store, then checks the
 * returned records against what was stored. The file test writes shortcut files inside and outside
 * a favourites folder, names that folder in the settings, drops some of the files and walks the
 * location and category files in key order. The link test needs no files on disk and looks at
 * titles, proposed keywords and duplicates. Both expect a drop to show no message, even when items
 * are skipped.
 */
#include "database/KeyedFile.h"
#include "engine/locations/DroppedShortcuts.h"
#include "platform/IniFile.h"
#include "platform/SettingsLocation.h"
#include "store/DataDictionary.h"
#include "support/StoreFixture.h"

#include <QtTest>

using namespace zendrel;
using zendrel::test::StoreFixture;

// Needed for the links column of droppedLinks_data.
Q_DECLARE_METATYPE(QList<zendrel::DroppedLink>)

// Shortcuts lie in a favourites folder set in ZENDRL.INI and in folders beside it. In the tables,
// "@FAV" is the favourites folder and "@OUT" a folder outside it; "@OUTCAT" and "@OUTREST" are the
// first part of the outside folder's path and the rest of it, as the outside rule files them.
class tst_DroppedShortcuts : public QObject
{
    Q_OBJECT

private slots:
    void drop_data();
    void drop();
    void droppedLinks_data();
    void droppedLinks();

private:
    // Creates missing parent folders, then creates or overwrites the file. The QFile closes at the
    // end of the function, so the contents are on disk before the caller goes on.
    static void writeFile(const QString& path, const QByteArray& contents);
};

void tst_DroppedShortcuts::writeFile(const QString& path, const QByteArray& contents)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // QVERIFY returns from this function only: the failure is recorded, but the calling test runs
    // on.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(contents);
}

void tst_DroppedShortcuts::drop_data()
{
    // Names stored before the drop; the categories column below lists what must be there after it.
    QTest::addColumn<QStringList>("existingCategories");
    QTest::addColumn<QStringList>("dropped");
    QTest::addColumn<QStringList>("locations"); // "category|description|location", in location order
    QTest::addColumn<QStringList>("categories");

    const QString daily = QStringLiteral("News|Daily.url|http://news.example.com/");
    // The first folder below the favourites becomes the category, and the file name, extension
    // included, the description.
    QTest::newRow("sub-folder of the favourites")
        << QStringList{} << QStringList{"@FAV/News/Daily.url"} << QStringList{daily} << QStringList{"News"};
    // With no sub-folder to name the category, the location goes under "Internet Explorer".
    QTest::newRow("the favourites folder itself")
        << QStringList{} << QStringList{"@FAV/Top.url"}
        << QStringList{"Internet Explorer|Top.url|http://top.example.com/"}
        << QStringList{"Internet Explorer"};
    // Only the first folder is the category: Work/Tools/Build.url gives "Work" and
    // "Tools/Build.url".
    QTest::newRow("deeper sub-folder keeps the rest of the path")
        << QStringList{} << QStringList{"@FAV/Work/Tools/Build.url"}
        << QStringList{"Work|Tools/Build.url|http://build.example.com/"} << QStringList{"Work"};
    // If the outside folder were /tmp/t/outside, this would expect category "tmp" and description
    // "t/outside/x.url".
    QTest::newRow("outside the favourites folder")
        << QStringList{} << QStringList{"@OUT/x.url"}
        << QStringList{"@OUTCAT|@OUTREST/x.url|http://x.example.com/"} << QStringList{"@OUTCAT"};
    // The path begins with the same characters as the favourites folder but lies in a sibling, so
    // comparing bare prefixes would file it wrongly. With favourites in /tmp/t/Favorites the
    // expected description is "t/Favorites2/y.url".
    QTest::newRow("folder named like the favourites is outside")
        << QStringList{} << QStringList{"@FAV2/y.url"}
        << QStringList{"@FAVCAT|@FAVREST2/y.url|http://y.example.com/"} << QStringList{"@FAVCAT"};
    QTest::newRow(".URL in capitals")
        << QStringList{} << QStringList{"@FAV/News/LOUD.URL"}
        << QStringList{"News|LOUD.URL|http://loud.example.com/"} << QStringList{"News"};
    // The text file in the middle is skipped without stopping the ones after it.
    QTest::newRow("several at once, each taken")
        << QStringList{}
        << QStringList{"@FAV/News/Daily.url", "@FAV/readme.txt", "@FAV/Top.url", "@OUT/x.url"}
        << QStringList{daily, "Internet Explorer|Top.url|http://top.example.com/",
                       "@OUTCAT|@OUTREST/x.url|http://x.example.com/"}
        << QStringList{"@OUTCAT", "Internet Explorer", "News"};
    // drop() gives readme.txt the contents of a valid shortcut, so only its extension can keep it
    // out.
    QTest::newRow("not a shortcut, though it reads like one")
        << QStringList{} << QStringList{"@FAV/readme.txt"} << QStringList{} << QStringList{};
    // Nothing is stored, and the News category is not created for it either.
    QTest::newRow("shortcut without a URL key")
        << QStringList{} << QStringList{"@FAV/News/Empty.url"} << QStringList{} << QStringList{};
    // drop() never writes Gone.url, so the path leads to no file.
    QTest::newRow("shortcut that cannot be read")
        << QStringList{} << QStringList{"@FAV/News/Gone.url"} << QStringList{} << QStringList{};
    QTest::newRow("dropped twice, added once")
        << QStringList{} << QStringList{"@FAV/News/Daily.url", "@FAV/News/Daily.url"} << QStringList{daily}
        << QStringList{"News"};
    QTest::newRow("same location in other letter case under another folder")
        << QStringList{} << QStringList{"@FAV/News/Daily.url", "@FAV/Sport/Shouted.url"} << QStringList{daily}
        << QStringList{"News", "Sport"};
    // The entry's Name is the description here, not the file name as with .url files.
    QTest::newRow("desktop link, by its title")
        << QStringList{} << QStringList{"@FAV/Work/qt.desktop"}
        << QStringList{"Work|Qt docs|https://doc.qt.io/"} << QStringList{"Work"};
    // Without a Name the file name serves, this time with its extension taken off.
    QTest::newRow("desktop link without a title, by its file name")
        << QStringList{} << QStringList{"@FAV/Plain Link.desktop"}
        << QStringList{"Internet Explorer|Plain Link|https://plain.example/"}
        << QStringList{"Internet Explorer"};
    QTest::newRow("desktop entry of an application")
        << QStringList{} << QStringList{"@FAV/Work/app.desktop"} << QStringList{} << QStringList{};
    // The location keeps the folder's spelling "News", while the category file keeps its single
    // "NEWS" and gets no second entry.
    QTest::newRow("category there in other letter case")
        << QStringList{"NEWS"} << QStringList{"@FAV/News/Daily.url"} << QStringList{daily}
        << QStringList{"NEWS"};
}

void tst_DroppedShortcuts::drop()
{
    QFETCH(QStringList, existingCategories);
    QFETCH(QStringList, dropped);
    QFETCH(QStringList, locations);
    QFETCH(QStringList, categories);

    StoreFixture fixture;
    const QString favorites = fixture.folder.file(QStringLiteral("Favorites"));
    const QString outside = fixture.folder.file(QStringLiteral("outside"));
    // Written before the FavoritesFolder below is made, since the rows depend on which paths count
    // as inside this folder.
    IniFile(settingsFile(QStringLiteral("ZENDRL.INI")))
        .setValue(QStringLiteral("Settings"), QStringLiteral("Favorites"), favorites);

    // replace() changes the array it is called on, so each use below works on a copy and leaves
    // the %1 in the template.
    const QByteArray shortcut("[InternetShortcut]\r\nURL=%1\r\n");
    // The same files are written for every row, and a row drops only some of them. Files left
    // undropped must therefore not turn up in the store.
    writeFile(favorites + "/News/Daily.url", QByteArray(shortcut).replace("%1", "http://news.example.com/"));
    writeFile(favorites + "/News/LOUD.URL", QByteArray(shortcut).replace("%1", "http://loud.example.com/"));
    writeFile(favorites + "/News/Empty.url", "[InternetShortcut]\r\nIconIndex=0\r\n");
    writeFile(favorites + "/Sport/Shouted.url",
              QByteArray(shortcut).replace("%1", "HTTP://NEWS.EXAMPLE.COM/"));
    writeFile(favorites + "/Work/Tools/Build.url",
              QByteArray(shortcut).replace("%1", "http://build.example.com/"));
    writeFile(favorites + "/Top.url", QByteArray(shortcut).replace("%1", "http://top.example.com/"));
    writeFile(favorites + "/readme.txt", QByteArray(shortcut).replace("%1", "http://readme.example.com/"));
    // Appending to the path itself, not below it, makes the sibling folder "Favorites2".
    writeFile(favorites + "2/y.url", QByteArray(shortcut).replace("%1", "http://y.example.com/"));
    writeFile(favorites + "/Work/qt.desktop",
              "[Desktop Entry]\nType=Link\nName=Qt docs\nURL=https://doc.qt.io/\n");
    writeFile(favorites + "/Plain Link.desktop", "[Desktop Entry]\nType=Link\nURL=https://plain.example/\n");
    writeFile(favorites + "/Work/app.desktop", "[Desktop Entry]\nType=Application\nExec=sh\n");
    writeFile(outside + "/x.url", QByteArray(shortcut).replace("%1", "http://x.example.com/"));

    for (const QString& name : existingCategories)
        QVERIFY(fixture.addCategory(name));

    // What the outside rule makes of a path: its first part is the category, the rest the description.
    const auto place = [](QStringList& texts, const QString& tag, const QString& path) {
        // mid(1) removes the leading slash, which would otherwise make the first section empty.
        // For /tmp/t/outside, cat is "tmp" and rest is "t/outside".
        const QString cat = path.mid(1).section(QLatin1Char('/'), 0, 0);
        const QString rest = path.mid(1).section(QLatin1Char('/'), 1);
        texts.replaceInStrings(QStringLiteral("@%1CAT").arg(tag), cat);
        texts.replaceInStrings(QStringLiteral("@%1REST").arg(tag), rest);
    };
    place(locations, QStringLiteral("OUT"), outside);
    place(categories, QStringLiteral("OUT"), outside);
    place(locations, QStringLiteral("FAV"), favorites);
    place(categories, QStringLiteral("FAV"), favorites);
    // The dropped paths use only the short tags, so replacing "@FAV" here cannot damage an
    // "@FAVCAT" or "@FAVREST". "@FAV2/y.url" turns into the sibling folder's path by the same
    // replacement.
    dropped.replaceInStrings(QStringLiteral("@FAV"), favorites)
        .replaceInStrings(QStringLiteral("@OUT"), outside);
    // The outside category is known only now, so the table cannot list it in its final place. With
    // "tmp" for "@OUTCAT", the row for several files becomes Internet Explorer, News, tmp. Case is
    // ignored to match the order in which the category key is read below.
    std::sort(categories.begin(), categories.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });

    FileManager& locationsFile = fixture.store->locations().fileManager();
    // Taken before the drop, for the comparison at the end that shows add() gave back each use it
    // took.
    const int usesBefore = locationsFile.useCount();
    FavoritesFolder folder;
    // Files only; the second, empty list is the links.
    const std::vector<StoredRecord> added = DroppedShortcuts(*fixture.store, folder).add({dropped, {}});
    // What was added comes back as stored, for the list to show it.
    QCOMPARE(added.size(), std::size_t(locations.size()));
    // Looks for each returned location anywhere in the expected text, so the order of the returned
    // records is left open here.
    for (const StoredRecord& record : added)
        QVERIFY(
            locations.join(QLatin1Char('\n')).contains(record.values[LocationField::Location].toString()));

    QStringList stored;
    QVERIFY(locationsFile.ensureOpen());
    // Walking by this key is why the table lists its rows in location order, not in the order
    // dropped.
    KeyCursor byLocation(*locationsFile.file(), LocationKey::ByLocation);
    StoredRecord r;
    // Anything but an ok result ends the walk, so a failed read would show as missing rows in the
    // comparison below.
    while (byLocation.next(&r).ok()) {
        stored << QStringList{r.values[LocationField::Category].toString(),
                              r.values[LocationField::Description].toString(),
                              r.values[LocationField::Location].toString()}
                      .join(QLatin1Char('|'));
        // Locations from files get no keyword, unlike dropped links, which droppedLinks expects to
        // have one.
        QCOMPARE(r.values[LocationField::Keyword].toString(), QString());
        QCOMPARE(r.values[LocationField::Rating].toLongLong(), 0);
    }
    QCOMPARE(stored, locations);

    QStringList storedCategories;
    FileManager& cats = fixture.store->categories().fileManager();
    QVERIFY(cats.ensureOpen());
    KeyCursor byCategory(*cats.file(), CategoryKey::ByCategory);
    while (byCategory.next(&r).ok())
        storedCategories << r.values[CategoryField::Category].toString();
    // Compares spelling and order, so a duplicate in other letter case would show as an extra
    // entry.
    QCOMPARE(storedCategories, categories);

    QVERIFY2(fixture.messages.shown().empty(), "a drop shows no message");
    QCOMPARE(locationsFile.useCount(), usesBefore); // the drop closed what it opened
}

void tst_DroppedShortcuts::droppedLinks_data()
{
    QTest::addColumn<QList<DroppedLink>>("links");
    QTest::addColumn<QStringList>("added"); // "category|description|location|keyword"
    // The proposed keyword is the part of the address before "://", here "https".
    QTest::newRow("by its title, keyword proposed")
        << QList<DroppedLink>{{QStringLiteral("https://lwn.net/"), QStringLiteral("LWN.net")}}
        << QStringList{"Internet Explorer|LWN.net|https://lwn.net/|https"};
    // The address stands in as the description when there is no title.
    QTest::newRow("without a title, by its address")
        << QList<DroppedLink>{{QStringLiteral("ftp://files.example/pub/"), QString()}}
        << QStringList{"Internet Explorer|ftp://files.example/pub/|ftp://files.example/pub/|ftp"};
    // A mail address has no "://", and its keyword keeps the colon: "mailto:".
    QTest::newRow("a mail address") << QList<DroppedLink>{{QStringLiteral("mailto:me@example.org"),
                                                           QStringLiteral("Me")}}
                                    << QStringList{"Internet Explorer|Me|mailto:me@example.org|mailto:"};
    // The middle link differs from the location stored by droppedLinks only in letter case. It is
    // left out, and the link after it is still added.
    QTest::newRow("several, one already stored")
        << QList<DroppedLink>{{QStringLiteral("http://one.example/"), QStringLiteral("One")},
                              {QStringLiteral("HTTP://STORED.EXAMPLE/"), QStringLiteral("Again")},
                              {QStringLiteral("http://two.example/"), QStringLiteral("Two")}}
        << QStringList{"Internet Explorer|One|http://one.example/|http",
                       "Internet Explorer|Two|http://two.example/|http"};
    // Of 150 characters, the first 100 are kept.
    QTest::newRow("a long title is cut to the description's width")
        << QList<DroppedLink>{{QStringLiteral("http://long.example/"), QString(150, QLatin1Char('x'))}}
        << QStringList{QStringLiteral("Internet Explorer|") + QString(100, QLatin1Char('x')) +
                       QStringLiteral("|http://long.example/|http")};
}

void tst_DroppedShortcuts::droppedLinks()
{
    QFETCH(QList<DroppedLink>, links);
    QFETCH(QStringList, added);
    StoreFixture fixture;
    QVERIFY(fixture.addCategory(QStringLiteral("News")));
    // Filed under News, so that the count under "Internet Explorer" at the end covers only what
    // the drop added.
    QVERIFY(fixture.addLocation(QStringLiteral("http://stored.example/"), QStringLiteral("News"),
                                QStringLiteral("Stored")));
    FavoritesFolder folder;
    // Links only, so the file list is empty.
    const std::vector<StoredRecord> records = DroppedShortcuts(*fixture.store, folder).add({{}, links});
    QStringList got;
    for (const StoredRecord& r : records)
        got << QStringList{r.values[LocationField::Category].toString(),
                           r.values[LocationField::Description].toString(),
                           r.values[LocationField::Location].toString(),
                           r.values[LocationField::Keyword].toString()}
                   .join(QLatin1Char('|'));
    // Unlike in drop(), the order counts: records must come back in the order the links were
    // dropped.
    QCOMPARE(got, added);
    // Confirms that the returned records are in the store too, and that the duplicate did not get
    // there.
    QCOMPARE(fixture.countFiledUnder(QStringLiteral("Internet Explorer")), added.size());
    QVERIFY2(fixture.messages.shown().empty(), "a drop shows no message");
}

QTEST_GUILESS_MAIN(tst_DroppedShortcuts)
#include "tst_DroppedShortcuts.moc"
