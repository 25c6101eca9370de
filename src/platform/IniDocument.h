#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace zendrel {

// The text of an INI file, held line by line so that writing it back changes only what was set.
//
// A line is a section header ("[name]", blanks around allowed, anything after "]" ignored), an entry
// ("key=value", blanks around key and value ignored; a value in double quotes is read without them,
// so that a value written with blanks at its ends comes back whole) or anything else (blank lines, comments,
// a "[name" without its "]", stray text); the last kind is kept as it stands and belongs to no name. Lines
// end in LF or CR LF; each keeps its own ending. The UTF-8 signature counts only as the file's first three
// bytes; NUL bytes are left out when the text is read. Names and values are bytes: untouched lines are
// written back byte for byte. Sections and keys are found without regard to letter case, a name's bytes
// read as UTF-8, or as Windows-1252 when they are not UTF-8. Entries before the first header belong to
// the section with the empty name. Where a section or key stands twice, the first one counts.
class IniDocument
{
public:
    static IniDocument fromBytes(const QByteArray& bytes);
    QByteArray toBytes() const;

    std::optional<QByteArray> value(const QString& section, const QString& key) const;
    // In the order they stand, each name once.
    QStringList keys(const QString& section) const;
    // Changes the first entry of the key, else adds one at the end of the section's first block, else
    // adds the section at the end. A value with blanks at its ends, or in quotes itself, is written in
    // quotes, so that it reads back as it was given. false, with nothing changed, for a name that an INI line
    // cannot hold (a key with "=", a section with "]", line breaks, an empty name) or a value with a line
    // break.
    bool setValue(const QString& section, const QString& key, const QByteArray& value);
    // Removes every entry of the key in the section; false when there was none.
    bool remove(const QString& section, const QString& key);

private:
    struct Line
    {
        enum class Kind
        {
            Other,
            Header,
            Entry
        };
        Kind kind = Kind::Other;
        QByteArray text;          // without its line end
        QByteArray end;           // "\n", "\r\n"; on the last line also "\r" or nothing
        QString foldedName;       // of the header or the entry's key
        qsizetype valueStart = 0; // of an entry: where its value starts in text
    };

    static Line parseLine(const QByteArray& text, const QByteArray& end);
    // Index of each entry line of the section, in order.
    std::vector<std::size_t> entriesOf(const QString& foldedSection) const;
    QByteArray lineEnd() const;

    QByteArray m_signature;
    std::vector<Line> m_lines;
};

} // namespace zendrel
