/*
 * Checks how the page names of a frame set follow from the name of the export file. A data row
 * gives an export file, the base expected from it and six page names; the test compares the base
 * first, then the names built on it. The base is the path up to its first full stop, fitted by
 * length, and a page name adds a letter or a number and .htm to it.
 */
#include "engine/export/FramePageNames.h"

#include <QtTest>

using namespace zendrel;

class tst_FramePageNames : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds this slot by its _data suffix, runs it before baseAndPageNames and then
    // repeats that test for each row.
    void baseAndPageNames_data();
    void baseAndPageNames();
};

void tst_FramePageNames::baseAndPageNames_data()
{
    QTest::addColumn<QString>("exportFile");
    QTest::addColumn<QString>("base");
    // contents, first category page, banner, second, tenth and eleventh category page
    QTest::addColumn<QStringList>("pages");
    // A number of two digits takes the place of the base's last character: Sites_ gives Sites_9
    // but Sites10, so both names have the same length.
    QTest::newRow("six characters get an underscore")
        << "/web/Sites.htm"
        << "/web/Sites_" << QStringList{"/web/Sites_c.htm", "/web/Sites_m.htm", "/web/Sites_b.htm",
                                        "/web/Sites_1.htm", "/web/Sites_9.htm", "/web/Sites10.htm"};
    QTest::newRow("eight characters lose the last")
        << "Bookmark.htm"
        << "Bookmar" << QStringList{"Bookmarc.htm", "Bookmarm.htm", "Bookmarb.htm",
                                    "Bookmar1.htm", "Bookmar9.htm", "Bookma10.htm"};
    QTest::newRow("seven characters stay")
        << "Sitelst.htm"
        << "Sitelst" << QStringList{"Sitelstc.htm", "Sitelstm.htm", "Sitelstb.htm",
                                    "Sitelst1.htm", "Sitelst9.htm", "Sitels10.htm"};
    QTest::newRow("longer names lose only one")
        << "/web/Bookmarks.html"
        << "/web/Bookmark" << QStringList{"/web/Bookmarkc.htm", "/web/Bookmarkm.htm", "/web/Bookmarkb.htm",
                                          "/web/Bookmark1.htm", "/web/Bookmark9.htm", "/web/Bookmar10.htm"};
    QTest::newRow("no full stop: the whole name")
        << "exports/sites"
        << "exports/sites_"
        << QStringList{"exports/sites_c.htm", "exports/sites_m.htm", "exports/sites_b.htm",
                       "exports/sites_1.htm", "exports/sites_9.htm", "exports/sites10.htm"};
    QTest::newRow("a full stop in a directory cuts there")
        << "/my.web/Sites.htm"
        << "/my_"
        << QStringList{"/my_c.htm", "/my_m.htm", "/my_b.htm", "/my_1.htm", "/my_9.htm", "/my10.htm"};
}

void tst_FramePageNames::baseAndPageNames()
{
    QFETCH(QString, exportFile);
    QFETCH(QString, base);
    QFETCH(QStringList, pages);
    QCOMPARE(frameBaseName(exportFile), base);
    // Built from the expected base rather than from frameBaseName's result, so a row checks the
    // two steps apart. Index 1 is the second category page, as the first has a function of its
    // own.
    const QStringList names = {frameContentsPage(base),    frameFirstCategoryPage(base),
                               frameBannerPage(base),      frameCategoryPage(base, 1),
                               frameCategoryPage(base, 9), frameCategoryPage(base, 10)};
    QCOMPARE(names, pages);
}

QTEST_GUILESS_MAIN(tst_FramePageNames)
#include "tst_FramePageNames.moc"
