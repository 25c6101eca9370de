/*
 * Tells what kind of bookmark document a file is from its first bytes. documentKind() looks for a
 * binary signature, then branches on the first non-blank byte: a brace or bracket leads to the
 * JSON kinds, told apart by their keys, and an angle bracket to the markup kinds. Anything else is
 * judged by its first line, with plain text as the last resort. The tests run from the specific to
 * the general, so their order is part of the result.
 */
#include "engine/import/DocumentKind.h"

#include "engine/import/CsvRecords.h"
#include "platform/LineFile.h"

namespace zendrel {

namespace {

bool isBlankByte(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The first non-blank byte after a UTF-8 signature, or 0.
char firstByte(const QByteArray& head, qsizetype* at)
{
    // The signature is three bytes long. `at` is given even when nothing but blanks was found, and
    // then equals the size of `head`.
    qsizetype i = head.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (i < head.size() && isBlankByte(head.at(i)))
        ++i;
    *at = i;
    return i < head.size() ? head.at(i) : '\0';
}

// A JSON key: the quoted name followed (blanks allowed) by a colon.
bool hasKey(const QByteArray& head, const char* name)
{
    // The closing quote is part of the search, so "root" does not match "roots". A match with no
    // colon after it is a value, and the search goes on: in {"a":"root","root":1} the second one
    // counts.
    const QByteArray quoted = QByteArray("\"") + name + '"';
    for (qsizetype at = head.indexOf(quoted); at >= 0; at = head.indexOf(quoted, at + 1)) {
        qsizetype i = at + quoted.size();
        while (i < head.size() && isBlankByte(head.at(i)))
            ++i;
        if (i < head.size() && head.at(i) == ':')
            return true;
    }
    return false;
}

QByteArray firstLine(const QByteArray& head, qsizetype from)
{
    qsizetype end = from;
    while (end < head.size() && head.at(end) != '\n' && head.at(end) != '\r')
        ++end;
    return head.mid(from, end - from);
}

} // namespace

DocumentKind documentKind(const QByteArray& head)
{
    // The length is given because the signature ends in a zero byte, which a plain C string would
    // drop.
    if (head.startsWith(QByteArray("mozLz40\0", 8)))
        return DocumentKind::FirefoxBackupLz4;
    qsizetype at = 0;
    const char first = firstByte(head, &at);
    const QByteArray lower = head.toLower();
    if (first == '{') {
        // Both keys are asked for, as either name alone could occur in other JSON.
        if (hasKey(head, "root") && hasKey(head, "children"))
            return DocumentKind::FirefoxBackup;
        if (hasKey(head, "roots"))
            return DocumentKind::ChromiumBookmarks;
        if (hasKey(head, "posts"))
            return DocumentKind::ServiceExport;
        return DocumentKind::OtherJson;
    }
    if (first == '[') {
        qsizetype i = at + 1;
        while (i < head.size() && isBlankByte(head.at(i)))
            ++i;
        if (i < head.size() && head.at(i) == '{')
            return hasKey(head, "href") || hasKey(head, "u") ? DocumentKind::ServiceExport
                                                             : DocumentKind::OtherJson;
        // Also taken when `head` ends right after the bracket.
        if (i >= head.size() || head.at(i) == ']')
            return DocumentKind::ServiceExport; // an export with no posts
        return DocumentKind::OtherJson;
    }
    if (first == '<') {
        // XBEL's namespaces name "desktop-bookmarks": its root is looked for first.
        if (lower.contains("<xbel") || lower.contains("<!doctype xbel"))
            return DocumentKind::Xbel;
        const qsizetype doctype = lower.indexOf("<!doctype");
        // The search stops at the end of the doctype tag, so "-bookmark" in the page's own text
        // does not count.
        if (doctype >= 0 && lower.mid(doctype, lower.indexOf('>', doctype) - doctype).contains("-bookmark"))
            return DocumentKind::BookmarkFile;
        return DocumentKind::Html;
    }
    const QString line = decodeDocumentText(firstLine(head, at));
    // Tested before the quoted layout, because a header such as `"url","title"` would pass that
    // test too.
    if (CsvRecords::header(CsvRecords::fields(line)))
        return DocumentKind::CommaSeparatedHeader;
    if (line.startsWith(QLatin1Char('"')) && line.contains(QLatin1StringView("\",\"")))
        return DocumentKind::CommaDelimited;
    // Empty input ends here as well: it has no first byte and its first line names no column.
    return DocumentKind::Text;
}

} // namespace zendrel
