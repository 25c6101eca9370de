#include "BookmarkFileWriter.h"

#include "engine/import/ImportRun.h"
#include "engine/locations/ProposedKeyword.h"
#include "platform/LineFile.h"
#include "store/LocationTags.h"

namespace zendrel::bench {

bool BookmarkFileWriter::write()
{
    line("<!DOCTYPE NETSCAPE-Bookmark-file-1>");
    line("<!-- This is an automatically generated file.");
    line("     It will be read and overwritten.");
    line("     DO NOT EDIT! -->");
    line(R"(<META HTTP-EQUIV="Content-Type" CONTENT="text/html; charset=UTF-8">)");
    line("<TITLE>Bookmarks</TITLE>");
    line("<H1>Bookmarks Menu</H1>");
    line("");
    line("<DL><p>");
    while (m_added < m_wanted)
        folder(1);
    line("</DL>");
    return m_ok;
}

void BookmarkFileWriter::line(const QString& text)
{
    // Every line fits one record of the line file, so that a line of the run is a line here.
    if (text.size() >= kLineWidth)
        m_ok = false;
    const QByteArray bytes = text.toUtf8() + '\n';
    m_ok = m_ok && m_file.write(bytes) == bytes.size();
    ++m_lines;
}

ExpectedBatch& BookmarkFileWriter::batch()
{
    const std::size_t index = std::size_t((m_lines - 1) / BookmarkFileWriter::kBatchLines);
    if (m_batches.size() <= index)
        m_batches.resize(index + 1);
    return m_batches[index];
}

// A folder of 24 bookmarks, holding three folders (two at the second level) between its first
// and its last twelve; the bookmarks after an inner folder are filed under the folder that holds
// them, as before it.
void BookmarkFileWriter::folder(int depth)
{
    const QString indent(depth * 4, QLatin1Char(' '));
    const int n = ++m_folders;
    static const char* const kinds[] = {
        "Café", "Recettes &amp; Idées", "Straße", "日本語", "Ελληνικά", "Noticias", "Projets", "Références"};
    const QString name = QStringLiteral("%1 %2").arg(QString::fromUtf8(kinds[n % 8])).arg(n);
    m_guess = QString(name).replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    line(indent + QStringLiteral(R"(<DT><H3 ADD_DATE="%1" LAST_MODIFIED="%2">%3</H3>)")
                      .arg(1700000000 + n)
                      .arg(1700000100 + n)
                      .arg(name));
    line(indent + QStringLiteral("<DL><p>"));
    bookmarks(depth + 1, 12);
    if (depth < 3) {
        for (int i = 0; i < (depth == 1 ? 3 : 2) && m_added < m_wanted; ++i)
            folder(depth + 1);
    }
    m_guess = QString(name).replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    bookmarks(depth + 1, 12);
    line(indent + QStringLiteral("</DL><p>"));
}

void BookmarkFileWriter::bookmarks(int depth, int count)
{
    const QString indent(depth * 4, QLatin1Char(' '));
    static const char* const titles[] = {
        "Le café du coin — menu", "Über die Straße",    "日本語のページ", "Ελληνικά νέα",
        "Crème brûlée &amp; co",  "Noticias de España", "Москва сегодня", "Plain article"};
    for (int i = 0; i < count && m_added < m_wanted; ++i) {
        const int n = ++m_added;
        const QString title = QString::fromUtf8(titles[n % 8]);
        const QString address =
            QStringLiteral("https://www.site%1.example.com/articles/%2/page-%3.html?ref=bm&amp;id=%3")
                .arg(n % 5000)
                .arg(2000 + n % 25)
                .arg(n);
        QString attributes = QStringLiteral(R"(ADD_DATE="%1")").arg(1700000000 + n);
        if (n % 2 == 0)
            attributes += QStringLiteral(R"( LAST_MODIFIED="%1")").arg(1700500000 + n);
        if (n % 4 == 0)
            attributes +=
                QStringLiteral(R"( ICON_URI="https://www.site%1.example.com/favicon.ico")").arg(n % 5000);
        if (n % 5 == 0)
            attributes += QStringLiteral(R"( TAGS="reading,later,%1")").arg(n % 100);
        line(indent +
             QStringLiteral(R"(<DT><A HREF="%1" %2>%3 %4</A>)").arg(address, attributes, title).arg(n));
        LocationRecord r;
        r.location = QString(address).replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        r.description = QString(title + QStringLiteral(" %1").arg(n))
                            .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        r.category = m_guess;
        r.keyword = proposedKeyword(r.location);
        if (n % 5 == 0)
            r.tags = LocationTags::normalised(QStringLiteral("reading,later,%1").arg(n % 100));
        ExpectedBatch& b = batch();
        if (m_categories.insert(m_guess).second) {
            CategoryRecord c;
            c.category = m_guess;
            b.categories.push_back(c);
        }
        // The site information is set on the location added just before the "<DD>" line, even
        // when that line falls in the next batch: the floor inserts it with the location.
        if (n % 3 == 0) {
            ++m_descriptions;
            r.siteInfo = QStringLiteral("Notes sur l'article %1 : résumé — 概要, à relire").arg(n);
            b.locations.push_back(r);
            line(indent + QStringLiteral("<DD>Notes sur l&#39;article %1 : résumé — 概要, à relire").arg(n));
        } else {
            b.locations.push_back(r);
        }
    }
}

} // namespace zendrel::bench
