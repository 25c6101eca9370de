#include "engine/import/DocumentReaders.h"

#include "engine/text/HtmlEntities.h"
#include "platform/LineFile.h"

#include <QStringDecoder>
#include <QXmlStreamReader>

#include <vector>

namespace zendrel::DocumentReaders {

namespace {

// Deeper than any real bookmark tree; a folder nested further is not followed into.
constexpr int kMaxDepth = 200;

// The elements that give a bookmark what it carries; any other is passed over whole.
enum class Element
{
    Xbel,
    Folder,
    Bookmark,
    Info,
    Metadata,
    Groups
};

QByteArray withoutSignature(const QByteArray& document)
{
    return document.startsWith("\xEF\xBB\xBF") ? document.mid(3) : document;
}

// The encoding that the XML declaration names, in lower case; blank when it names none.
QByteArray declaredEncoding(const QByteArray& document)
{
    if (!document.startsWith("<?xml"))
        return {};
    const qsizetype end = document.indexOf("?>");
    if (end < 0)
        return {};
    const QByteArray declaration = document.left(end);
    const qsizetype at = declaration.indexOf("encoding");
    if (at < 0)
        return {};
    qsizetype quote = at + 8;
    while (quote < declaration.size() && declaration.at(quote) != '"' && declaration.at(quote) != '\'')
        ++quote;
    if (quote >= declaration.size())
        return {};
    const qsizetype close = declaration.indexOf(declaration.at(quote), quote + 1);
    return close < 0 ? QByteArray() : declaration.mid(quote + 1, close - quote - 1).toLower();
}

bool isUtf8(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    const QString text = utf8.decode(bytes); // decoding happens on the conversion
    Q_UNUSED(text);
    return !utf8.hasError();
}

// Old Windows tools write Windows-1252 into files that declare no encoding (or UTF-8): such a
// document is read as the other documents of an import are, instead of being refused at its first
// accented letter. A document in UTF-16 or in a declared encoding is left to the XML reader.
bool needsWindows1252(const QByteArray& document)
{
    if (document.startsWith("\xFE\xFF") || document.startsWith("\xFF\xFE") ||
        (document.size() > 1 && (document.at(0) == 0 || document.at(1) == 0)))
        return false;
    const QByteArray declared = declaredEncoding(withoutSignature(document));
    if (!declared.isEmpty() && declared != "utf-8" && declared != "utf8")
        return false;
    return !isUtf8(document);
}

class XbelWalk
{
public:
    XbelWalk(QXmlStreamReader& reader, BrowserReading& out) : m_reader(reader), m_out(out) {}

    void run();

private:
    void startElement();
    void endElement();
    QString elementText();
    void finishBookmark();

    QXmlStreamReader& m_reader;
    BrowserReading& m_out;
    std::vector<Element> m_open;
    QStringList m_folders;
    BrowserBookmark m_bookmark;
    bool m_sawRoot = false;
};

void XbelWalk::run()
{
    while (!m_reader.atEnd()) {
        const QXmlStreamReader::TokenType token = m_reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (!m_sawRoot) {
                if (m_reader.name() != QLatin1String("xbel")) {
                    m_out.failure = QStringLiteral("is not an XBEL file: its outermost element is <%1>, "
                                                   "not <xbel>")
                                        .arg(m_reader.qualifiedName().left(40));
                    return;
                }
                m_sawRoot = true;
                m_open.push_back(Element::Xbel);
                continue;
            }
            startElement();
        } else if (token == QXmlStreamReader::EndElement) {
            endElement();
        }
    }
    const bool brokenOff = m_reader.error() == QXmlStreamReader::PrematureEndOfDocumentError;
    if (!m_sawRoot && (!m_reader.hasError() || brokenOff)) {
        m_out.failure = QStringLiteral("is not an XBEL file: it holds no <xbel> element");
    } else if (!m_reader.hasError()) {
        return;
    } else if (!m_sawRoot) {
        m_out.failure = QStringLiteral("is not an XBEL file: it is not XML (line %1, column %2)")
                            .arg(m_reader.lineNumber())
                            .arg(m_reader.columnNumber());
    } else if (brokenOff) {
        m_out.failure = QStringLiteral("is an XBEL file: it breaks off before its end (line %1)")
                            .arg(m_reader.lineNumber());
    } else {
        m_out.failure = QStringLiteral("is an XBEL file: its markup is broken at line %1, column %2")
                            .arg(m_reader.lineNumber())
                            .arg(m_reader.columnNumber());
    }
}

void XbelWalk::startElement()
{
    // Without namespace processing name() is the part after a prefix: "bookmark:groups" is "groups".
    const QStringView name = m_reader.name();
    switch (m_open.back()) {
    case Element::Xbel:
    case Element::Folder:
        if (name == QLatin1String("folder")) {
            if (m_folders.size() >= kMaxDepth) {
                ++m_out.leftOut;
                m_reader.skipCurrentElement();
                return;
            }
            m_folders.append(QString());
            m_open.push_back(Element::Folder);
            return;
        }
        if (name == QLatin1String("bookmark")) {
            m_bookmark = BrowserBookmark{};
            m_bookmark.url = m_reader.attributes().value(QLatin1String("href")).toString();
            m_bookmark.folders = m_folders;
            m_open.push_back(Element::Bookmark);
            return;
        }
        if (name == QLatin1String("title") && m_open.back() == Element::Folder) {
            m_folders.last() = elementText();
            return;
        }
        // A separator, and an alias that shows a bookmark kept elsewhere in the file once more.
        if (name == QLatin1String("separator") || name == QLatin1String("alias"))
            ++m_out.leftOut;
        break;
    case Element::Bookmark:
        if (name == QLatin1String("title")) {
            m_bookmark.title = elementText();
            return;
        }
        if (name == QLatin1String("desc")) {
            m_bookmark.note = elementText();
            return;
        }
        if (name == QLatin1String("info")) {
            m_open.push_back(Element::Info);
            return;
        }
        break;
    case Element::Info:
        if (name == QLatin1String("metadata")) {
            m_open.push_back(Element::Metadata);
            return;
        }
        break;
    case Element::Metadata:
        // The keyword as a metadata item (KDE's key-value store of an owner), the tags as the
        // desktop bookmarks' groups.
        if (name == QLatin1String("keyword")) {
            const QString keyword = elementText();
            if (m_bookmark.keyword.isEmpty())
                m_bookmark.keyword = keyword;
            return;
        }
        if (name == QLatin1String("groups")) {
            m_open.push_back(Element::Groups);
            return;
        }
        break;
    case Element::Groups:
        if (name == QLatin1String("group")) {
            const QString tag = elementText();
            if (!tag.trimmed().isEmpty() && !m_bookmark.tags.contains(tag))
                m_bookmark.tags.append(tag);
            return;
        }
        break;
    }
    m_reader.skipCurrentElement();
}

void XbelWalk::endElement()
{
    if (m_open.size() <= 1) // the end of <xbel>: nothing after it is read
        return;
    const Element closed = m_open.back();
    m_open.pop_back();
    if (closed == Element::Folder)
        m_folders.removeLast();
    else if (closed == Element::Bookmark)
        finishBookmark();
}

// The text of the element whose start was just read, with that of any element inside it, up to its
// end. An entity that the document does not declare (it names a DTD that is not read) is taken as
// HTML's entity of that name, or kept as written.
QString XbelWalk::elementText()
{
    QString text;
    int depth = 1;
    while (depth > 0 && !m_reader.atEnd()) {
        switch (m_reader.readNext()) {
        case QXmlStreamReader::Characters:
            text += m_reader.text();
            break;
        case QXmlStreamReader::EntityReference:
            if (m_reader.text().isEmpty())
                text += HtmlEntities::decode(
                    QString(QLatin1Char('&') + m_reader.name().toString() + QLatin1Char(';')));
            else
                text += m_reader.text();
            break;
        case QXmlStreamReader::StartElement:
            ++depth;
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        default:
            break;
        }
    }
    return text;
}

void XbelWalk::finishBookmark()
{
    if (m_bookmark.url.trimmed().isEmpty() || isLeftOutAddress(m_bookmark.url)) {
        ++m_out.leftOut;
        return;
    }
    m_out.bookmarks.push_back(std::move(m_bookmark));
    m_bookmark = BrowserBookmark{};
}

} // namespace

BrowserReading readXbel(const QByteArray& document)
{
    BrowserReading out;
    if (document.trimmed().isEmpty()) {
        out.failure = QStringLiteral("is not an XBEL file: it is empty");
        return out;
    }
    QXmlStreamReader reader;
    reader.setNamespaceProcessing(false);
    if (needsWindows1252(document)) {
        reader.addData(decodeDocumentText(withoutSignature(document)));
    } else {
        reader.addData(document);
    }
    XbelWalk(reader, out).run();
    return out;
}

} // namespace zendrel::DocumentReaders
