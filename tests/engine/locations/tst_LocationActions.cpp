/*
 * Runs a table of cases through the copy and the launch of a location record and compares the
 * calls and messages they leave behind. Each row names a field, the text expected on the
 * clipboard, and either the text that is opened or the message shown in its place. A desktop
 * double logs its calls as text and a message double collects what is shown. The copy is checked
 * first and the log then cleared, so the second comparison sees the launch alone.
 */
#include "engine/locations/LocationActions.h"
#include "support/DesktopDouble.h"
#include "support/ScriptedMessages.h"

#include <QtTest>

using namespace zendrel;
using zendrel::test::DesktopDouble;
using zendrel::test::ScriptedMessages;

class tst_LocationActions : public QObject
{
    Q_OBJECT

private slots:
    void copyAndLaunch_data();
    void copyAndLaunch();
};

void tst_LocationActions::copyAndLaunch_data()
{
    QTest::addColumn<QString>("actionField");
    QTest::addColumn<qint64>("rating");
    QTest::addColumn<QString>("copied");
    QTest::addColumn<QString>("launched"); // blank when the launch shows the message instead
    QTest::addColumn<QString>("message");

    const QString location = QStringLiteral("http://example.com/");
    QTest::newRow("URL") << "URL" << qint64(7) << location << location << "";
    QTest::newRow("Description") << "Description" << qint64(7) << "Example site"
                                 << "Example site"
                                 << "";
    QTest::newRow("Category") << "Category" << qint64(7) << "News"
                              << ""
                              << "Error: No program associated with Category.";
    QTest::newRow("Keyword") << "Keyword" << qint64(7) << "http"
                             << ""
                             << "Error: No program associated with Keyword.";
    QTest::newRow("Rating") << "Rating" << qint64(7) << "7"
                            << ""
                            << "Error: No program associated with Rating.";
    QTest::newRow("Rating 10") << "Rating" << qint64(10) << "10"
                               << ""
                               << "Error: No program associated with Rating.";
    // A rating of zero is a value like the others: it is copied as "0" and not as a blank text.
    QTest::newRow("Rating 0") << "Rating" << qint64(0) << "0"
                              << ""
                              << "Error: No program associated with Rating.";
    QTest::newRow("Site Information") << "Site Information" << qint64(7) << "see the archive"
                                      << "see the archive"
                                      << "";
    // Blanks after the name do not count, so this row expects what plain "Keyword" gives. Letter
    // case does count: "rating" in the last row names no field and falls back to the address.
    QTest::newRow("trailing blanks of the field") << "Keyword      " << qint64(7) << "http"
                                                  << ""
                                                  << "Error: No program associated with Keyword.";
    QTest::newRow("any other text") << "Anything" << qint64(7) << location << location << "";
    QTest::newRow("names compared as written") << "rating" << qint64(7) << location << location << "";
}

void tst_LocationActions::copyAndLaunch()
{
    QFETCH(QString, actionField);
    QFETCH(qint64, rating);
    QFETCH(QString, copied);
    QFETCH(QString, launched);
    QFETCH(QString, message);

    LocationRecord record;
    // The two trailing blanks here and in siteInfo are part of the test: the rows expect both
    // texts copied and opened without them.
    record.location = QStringLiteral("http://example.com/  ");
    record.description = QStringLiteral("Example site");
    record.category = QStringLiteral("News");
    record.rating = rating;
    record.keyword = QStringLiteral("http");
    record.siteInfo = QStringLiteral("see the archive  ");

    DesktopDouble desktop;
    desktop.acceptEverything();
    ScriptedMessages messages;
    // The same double is passed for three of the services and again as the last argument, so
    // clipboard, open and directory calls land in one log in the order they were made.
    LocationActions actions(LaunchServices{desktop, desktop, desktop, messages}, desktop);

    actions.copy(record, actionField);
    QCOMPARE(desktop.log(), QStringList{QStringLiteral("clipboard ") + copied});

    desktop.clearLog();
    actions.launch(record, actionField);
    const QStringList expectedCalls =
        launched.isEmpty()
            ? QStringList{}
            : QStringList{QStringLiteral("open %1 |  | ").arg(launched), QStringLiteral("cd /start")};
    QCOMPARE(desktop.log(), expectedCalls);
    QStringList shown;
    for (const ScriptedMessages::Shown& m : messages.shown()) {
        QCOMPARE(m.level, MessageLevel::PlainNotice); // shown without an icon
        shown << m.caption + QStringLiteral(": ") + m.text;
    }
    QCOMPARE(shown, message.isEmpty() ? QStringList{} : QStringList{message});
}

QTEST_GUILESS_MAIN(tst_LocationActions)
#include "tst_LocationActions.moc"
