/*
 * Turns comma-separated text into fields, a header row into column positions, and a record plus
 * those positions into an Entry. A caller joins lines while quoteOpenAfter() says a quote is open,
 * splits the result with fields(), passes the first row to header() and the later ones to entry().
 * The functions share no state: what the header said travels in Columns, where -1 stands for a
 * column that is missing.
 */
#include "engine/import/CsvRecords.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace zendrel::CsvRecords {

namespace {

bool named(const QString& name, std::initializer_list<const char*> names)
{
    for (const char* n : names)
        if (name.compare(QLatin1StringView(n), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString at(const QStringList& record, qsizetype column)
{
    // Covers both a column the header lacks (-1) and a row shorter than the header: each reads as
    // an empty field.
    return column >= 0 && column < record.size() ? record.at(column).trimmed() : QString();
}

} // namespace

bool quoteOpenAfter(QStringView text, bool open)
{
    // Two quotes in a row inside a field are one quote: they leave the state as it was.
    for (const QChar c : text)
        if (c == QLatin1Char('"'))
            open = !open;
    return open;
}

QStringList fields(QStringView record)
{
    QStringList out;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < record.size(); ++i) {
        const QChar c = record.at(i);
        if (quoted) {
            if (c != QLatin1Char('"')) {
                // A doubled quote gives one quote and the second is skipped, so `"a""b"` reads as
                // a"b. A lone one ends the quoted part, after which a comma separates again.
                field += c;
            } else if (i + 1 < record.size() && record.at(i + 1) == QLatin1Char('"')) {
                field += c;
                ++i;
            } else {
                quoted = false;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char(',')) {
            out << field;
            field.clear();
        } else {
            field += c;
        }
    }
    // The last field has no comma after it, so it is added here. An empty record therefore gives
    // one empty field, and `a,` gives two.
    out << field;
    return out;
}

std::optional<Columns> header(const QStringList& names)
{
    Columns columns;
    // The order of these groups is the order of preference for the note. Index 1, the description,
    // is also used by number below, so a group added before it would shift that use.
    static const std::initializer_list<const char*> kNotes[] = {{"note", "notes"}, {"description"},
                                                                {"excerpt"},       {"selection"},
                                                                {"extended"},      {"comment", "comments"}};
    std::vector<qsizetype> notes[std::size(kNotes)];
    for (qsizetype i = 0; i < names.size(); ++i) {
        QString name = names.at(i).trimmed();
        // A byte order mark at the start of the text would otherwise keep the first column's name
        // from matching.
        if (name.startsWith(QChar(0xFEFF)))
            name.remove(0, 1);
        // The first column that matches keeps its role: with `title,url,name` the title is column
        // 0 and `name` is passed over.
        if (columns.url < 0 && named(name, {"url", "href", "link"}))
            columns.url = i;
        else if (columns.title < 0 && named(name, {"title", "name"}))
            columns.title = i;
        else if (columns.folder < 0 && named(name, {"folder", "category", "collection"}))
            columns.folder = i;
        else if (columns.tags < 0 && named(name, {"tags"}))
            columns.tags = i;
        for (std::size_t k = 0; k < std::size(kNotes); ++k)
            if (named(name, kNotes[k]))
                notes[k].push_back(i);
    }
    if (columns.url < 0)
        return std::nullopt;
    // Without a title column, a description is the title: the location's own Description field.
    if (columns.title < 0 && !notes[1].empty()) {
        // Clearing the group keeps the same text from being both the title and the note.
        columns.title = notes[1].front();
        notes[1].clear();
    }
    // Joins the groups by preference, not by position: `url,excerpt,note` gives {2, 1}, so the
    // note column is tried before the excerpt.
    for (const std::vector<qsizetype>& n : notes)
        columns.notes.insert(columns.notes.end(), n.begin(), n.end());
    return columns;
}

QStringList tags(const QString& value)
{
    const QString text = value.trimmed();
    QStringList parts;
    if (text.startsWith(QLatin1Char('['))) {
        // Text that is not a valid JSON list gives an empty array and so no tags. Elements that
        // are not strings become empty and are dropped below.
        for (const QJsonValue& v : QJsonDocument::fromJson(text.toUtf8()).array())
            parts << v.toString();
    } else {
        // A bar anywhere makes it the only separator, so `a|b, c` gives "a" and "b, c".
        parts = text.split(text.contains(QLatin1Char('|')) ? QLatin1Char('|') : QLatin1Char(','));
    }
    QStringList out;
    for (const QString& part : parts) {
        const QString tag = part.trimmed();
        // Duplicates are compared with letter case, so "News" and "news" both stay.
        if (!tag.isEmpty() && !out.contains(tag))
            out << tag;
    }
    return out;
}

Entry entry(const QStringList& record, const Columns& columns)
{
    Entry e;
    e.folder = ImportText::fieldValue(at(record, columns.folder), ImportText::kCategoryWidth);
    FoundLocation& found = e.location;
    found.location = ImportText::fieldValue(at(record, columns.url), ImportText::kLocationWidth);
    // simplified() turns line breaks and runs of blanks inside a quoted title into single spaces.
    // A title of blanks alone counts as none, and the address takes its place.
    const QString title = at(record, columns.title).simplified();
    found.description =
        ImportText::fieldValue(title.isEmpty() ? found.location : title, ImportText::kDescriptionWidth);
    // The choice is made anew for each record: one with an empty note column falls back to the
    // next column in the list.
    for (const qsizetype column : columns.notes) {
        const QString note = at(record, column);
        if (!note.isEmpty()) {
            found.siteInfo = ImportText::fieldValue(note, ImportText::kSiteInfoWidth);
            break;
        }
    }
    if (columns.tags >= 0)
        found.tags = tags(at(record, columns.tags));
    return e;
}

} // namespace zendrel::CsvRecords
