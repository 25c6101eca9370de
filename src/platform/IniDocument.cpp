/*
 * Splits the bytes of an INI file into lines, each classified once and stored with its name
 * already case-folded, and joins the lines again to write the file. Reading, listing, setting and
 * removing all find their lines through entriesOf(), so they agree on what belongs to a section.
 * There is no index beside the list of lines: line numbers from entriesOf() hold only until a line
 * is inserted or erased.
 */
#include "platform/IniDocument.h"

#include "platform/LineFile.h"

namespace zendrel {

namespace {

const QByteArray kSignature = QByteArrayLiteral("\xEF\xBB\xBF");

bool isBlankByte(char c)
{
    return c == ' ' || c == '\t';
}

QByteArray withoutBlanks(const QByteArray& bytes)
{
    qsizetype from = 0;
    qsizetype to = bytes.size();
    while (from < to && isBlankByte(bytes[from]))
        ++from;
    while (to > from && isBlankByte(bytes[to - 1]))
        --to;
    return bytes.mid(from, to - from);
}

// Must fold in the same way as foldedName(), which treats the names callers ask for; otherwise
// stored and requested names would not match.
QString foldedBytes(const QByteArray& name)
{
    return decodeDocumentText(name).toCaseFolded();
}

// Blanks around a name are spaces and tabs only, as in the file.
QString withoutBlanks(const QString& name)
{
    qsizetype from = 0;
    qsizetype to = name.size();
    while (from < to && (name[from] == QLatin1Char(' ') || name[from] == QLatin1Char('\t')))
        ++from;
    while (to > from && (name[to - 1] == QLatin1Char(' ') || name[to - 1] == QLatin1Char('\t')))
        --to;
    return name.mid(from, to - from);
}

QString foldedName(const QString& name)
{
    return withoutBlanks(name).toCaseFolded();
}

// A value that the reader would not give back as it stands: blanks at either end, which it drops, or
// quotes around the whole, which it takes off.
bool needsQuotes(const QByteArray& value)
{
    if (value.isEmpty())
        return false;
    return isBlankByte(value.front()) || isBlankByte(value.back()) ||
           (value.size() >= 2 && value.front() == '"' && value.back() == '"');
}

// Takes off one pair only, which is what lets a value with its own quotes survive: "a" is stored
// as ""a"" and comes back as "a".
QByteArray unquoted(const QByteArray& value)
{
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        return value.mid(1, value.size() - 2);
    return value;
}

// A line break would end the line, and NUL bytes are left out when the file is read.
bool cannotStandInALine(const QString& text)
{
    return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r')) || text.contains(QChar(0));
}

} // namespace

IniDocument::Line IniDocument::parseLine(const QByteArray& text, const QByteArray& end)
{
    Line line;
    line.text = text;
    line.end = end;
    const QByteArray trimmed = withoutBlanks(text);
    // The bracket is tested before the equals sign, so "[a=b" without its closing bracket stays an
    // unnamed line rather than an entry with the key "[a".
    if (trimmed.startsWith('[')) {
        const qsizetype close = trimmed.indexOf(']');
        if (close > 0) {
            line.kind = Line::Kind::Header;
            line.foldedName = foldedBytes(withoutBlanks(trimmed.mid(1, close - 1)));
        }
        return line;
    }
    if (trimmed.startsWith(';') || trimmed.startsWith('#'))
        return line;
    const qsizetype equals = text.indexOf('=');
    if (equals < 0)
        return line;
    const QByteArray key = withoutBlanks(text.left(equals));
    if (key.isEmpty())
        return line;
    line.kind = Line::Kind::Entry;
    line.foldedName = foldedBytes(key);
    // Counted in the untrimmed text, so that setValue() can keep all that stands before the value.
    // In " a = b" the equals sign is at 3 and the value starts at 4; setting c gives " a =c".
    line.valueStart = equals + 1;
    return line;
}

IniDocument IniDocument::fromBytes(const QByteArray& bytes)
{
    IniDocument doc;
    QByteArray data = bytes;
    data.replace('\0', QByteArray());
    // The signature is held apart from the lines, or a header on the first line would not begin
    // with its bracket and would be missed.
    if (data.startsWith(kSignature)) {
        doc.m_signature = kSignature;
        data.remove(0, kSignature.size());
    }
    qsizetype start = 0;
    while (start < data.size()) {
        const qsizetype lf = data.indexOf('\n', start);
        if (lf < 0) {
            // A CR that ends the file ends its last line, so that a line added after it leaves the
            // line's text as it was.
            QByteArray last = data.mid(start);
            const bool cr = last.endsWith('\r');
            if (cr)
                last.chop(1);
            doc.m_lines.push_back(parseLine(last, cr ? QByteArrayLiteral("\r") : QByteArray()));
            break;
        }
        // The test lf > start keeps an empty line from looking at the byte before it, which for a
        // file that begins with LF would lie outside the data. A CR elsewhere in a line remains
        // part of its text.
        const bool crlf = lf > start && data[lf - 1] == '\r';
        const qsizetype textEnd = crlf ? lf - 1 : lf;
        doc.m_lines.push_back(parseLine(data.mid(start, textEnd - start),
                                        crlf ? QByteArrayLiteral("\r\n") : QByteArrayLiteral("\n")));
        start = lf + 1;
    }
    return doc;
}

QByteArray IniDocument::toBytes() const
{
    QByteArray out = m_signature;
    for (const Line& line : m_lines)
        out += line.text + line.end;
    return out;
}

// A section that stands in several blocks yields the entries of all of them. The indexes ascend,
// which remove() relies on.
std::vector<std::size_t> IniDocument::entriesOf(const QString& foldedSection) const
{
    std::vector<std::size_t> out;
    bool inSection = foldedSection.isEmpty(); // the entries before the first header
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        const Line& line = m_lines[i];
        if (line.kind == Line::Kind::Header)
            inSection = line.foldedName == foldedSection;
        else if (line.kind == Line::Kind::Entry && inSection)
            out.push_back(i);
    }
    return out;
}

QByteArray IniDocument::lineEnd() const
{
    for (const Line& line : m_lines) {
        if (line.end.endsWith('\n'))
            return line.end;
    }
    return QByteArrayLiteral("\n");
}

// Blanks go before quotes, so those inside the quotes are kept. An entry "key=" gives an empty
// value, a missing key gives nothing.
std::optional<QByteArray> IniDocument::value(const QString& section, const QString& key) const
{
    const QString folded = foldedName(key);
    for (const std::size_t i : entriesOf(foldedName(section))) {
        const Line& line = m_lines[i];
        if (line.foldedName == folded)
            return unquoted(withoutBlanks(line.text.mid(line.valueStart)));
    }
    return std::nullopt;
}

QStringList IniDocument::keys(const QString& section) const
{
    QStringList out;
    QStringList folded;
    for (const std::size_t i : entriesOf(foldedName(section))) {
        const Line& line = m_lines[i];
        if (folded.contains(line.foldedName))
            continue;
        folded << line.foldedName;
        // valueStart - 1 is the place of the equals sign. With "Name=1" and "NAME=2" the list
        // holds only "Name", the first spelling.
        out << decodeDocumentText(withoutBlanks(line.text.left(line.valueStart - 1)));
    }
    return out;
}

bool IniDocument::setValue(const QString& section, const QString& key, const QByteArray& value)
{
    const QString s = withoutBlanks(section);
    const QString k = withoutBlanks(key);
    // All checks come before the first change. A key that starts with a bracket, semicolon or hash
    // sign would be read back as a header or comment, not as an entry. The nameless section before
    // the first header can be read but not set.
    if (s.isEmpty() || k.isEmpty() || cannotStandInALine(s) || cannotStandInALine(k) ||
        s.contains(QLatin1Char(']')) || k.contains(QLatin1Char('=')) || k.startsWith(QLatin1Char('[')) ||
        k.startsWith(QLatin1Char(';')) || k.startsWith(QLatin1Char('#')) || value.contains('\n') ||
        value.contains('\r') || value.contains('\0'))
        return false;
    const QByteArray stored = needsQuotes(value) ? '"' + value + '"' : value;
    const QString foldedSection = foldedName(s);
    const QString foldedKey = foldedName(k);
    for (const std::size_t i : entriesOf(foldedSection)) {
        Line& line = m_lines[i];
        if (line.foldedName == foldedKey) {
            // The key's own bytes and spacing stay as they stand.
            line.text = line.text.left(line.valueStart) + stored;
            return true;
        }
    }

    // The last line needs a full ending before anything can follow it, or the two would run
    // together: "a=1" at the end of the file becomes "a=1\n" before "b=2" is added. A lone CR gets
    // its LF because fromBytes() splits lines only at LF.
    const QByteArray end = lineEnd();
    if (!m_lines.empty() && m_lines.back().end.isEmpty())
        m_lines.back().end = end;
    else if (!m_lines.empty() && m_lines.back().end == "\r")
        m_lines.back().end = QByteArrayLiteral("\r\n");
    Line entry = parseLine(k.toUtf8() + '=' + stored, end);
    // After the last entry of the section's first block, else right after its header.
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        if (m_lines[i].kind != Line::Kind::Header || m_lines[i].foldedName != foldedSection)
            continue;
        // Blank lines and comments after the last entry stay below the new one. With [s], a=1, an
        // empty line and [t] at 0 to 3, `at` ends as 2, so the entry goes in ahead of the empty
        // line.
        std::size_t at = i + 1;
        for (std::size_t j = i + 1; j < m_lines.size() && m_lines[j].kind != Line::Kind::Header; ++j) {
            if (m_lines[j].kind == Line::Kind::Entry)
                at = j + 1;
        }
        m_lines.insert(m_lines.begin() + std::ptrdiff_t(at), std::move(entry));
        return true;
    }
    m_lines.push_back(parseLine('[' + s.toUtf8() + ']', end));
    m_lines.push_back(std::move(entry));
    return true;
}

bool IniDocument::remove(const QString& section, const QString& key)
{
    const QString foldedKey = foldedName(key);
    const std::vector<std::size_t> entries = entriesOf(foldedName(section));
    bool removed = false;
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if (m_lines[*it].foldedName == foldedKey) {
            m_lines.erase(m_lines.begin() + std::ptrdiff_t(*it));
            removed = true;
        }
    }
    return removed;
}

} // namespace zendrel
