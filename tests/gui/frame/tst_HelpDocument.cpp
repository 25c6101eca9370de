/*
 * Reads the help pages from the resources built into the program and finds their links with a
 * regular expression. One test resolves every link of every page; the other walks from index.html
 * and compares the pages it meets with the pages there are. Both depend on initTestCase(), which
 * loads the resources before any page is read.
 */
#include "gui/common/Resources.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

using namespace zendrel;

// The help document is read by following its links: every page must be reachable from the contents,
// and every link must lead to a page and a place that exist.
class tst_HelpDocument : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { Resources::load(); }
    void everyLinkLeadsSomewhere();
    void everyPageIsReachableFromTheContents();
};

namespace {

// A page that does not exist gives an empty text, which the link check takes as a dead link.
QString page(const QString& name)
{
    QFile file(QStringLiteral(":/help/") + name);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QStringList links(const QString& text)
{
    // The group stops at the next quote, so several links on one line stay separate.
    static const QRegularExpression href(QStringLiteral("href=\"([^\"]*)\""));
    QStringList out;
    for (auto it = href.globalMatch(text); it.hasNext();)
        out << it.next().captured(1);
    return out;
}

} // namespace

void tst_HelpDocument::everyLinkLeadsSomewhere()
{
    const QStringList pages = QDir(QStringLiteral(":/help")).entryList({QStringLiteral("*.html")});
    QVERIFY(pages.contains(QStringLiteral("index.html")));
    for (const QString& name : pages) {
        const QString text = page(name);
        QVERIFY2(text.contains(QStringLiteral("<title>")), qPrintable(name));
        for (const QString& link : links(text)) {
            // "export.html#types" splits into "export.html" and "types". A link such as "#types"
            // has an empty target and means a place on the same page.
            const QString target = link.section(QLatin1Char('#'), 0, 0);
            const QString anchor = link.section(QLatin1Char('#'), 1);
            const QString targetText = target.isEmpty() ? text : page(target);
            QVERIFY2(!targetText.isEmpty(), qPrintable(name + ": " + link));
            // Places are recognised by a name attribute, so one marked only by an id would be
            // reported as absent.
            if (!anchor.isEmpty())
                QVERIFY2(targetText.contains(QStringLiteral("name=\"%1\"").arg(anchor)),
                         qPrintable(name + ": " + link));
        }
    }
}

void tst_HelpDocument::everyPageIsReachableFromTheContents()
{
    QStringList reached{QStringLiteral("index.html")};
    // The list grows while it is walked, hence an index, which stays valid when it does. A page is
    // added only once, so pages that link to each other do not keep the loop going.
    for (qsizetype i = 0; i < reached.size(); ++i) {
        for (const QString& link : links(page(reached.at(i)))) {
            const QString target = link.section(QLatin1Char('#'), 0, 0);
            if (!target.isEmpty() && !reached.contains(target))
                reached << target;
        }
    }
    QStringList pages = QDir(QStringLiteral(":/help")).entryList({QStringLiteral("*.html")});
    pages.sort();
    reached.sort();
    // Equality works both ways: a page nobody links to is absent from the first list, and a link
    // to an absent page adds an extra name to it.
    QCOMPARE(reached, pages);
}

QTEST_GUILESS_MAIN(tst_HelpDocument)
#include "tst_HelpDocument.moc"
