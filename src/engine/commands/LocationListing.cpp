/*
 * Turns locations into tab-separated, CSV or JSON text and hands it to a row printer.
 * fromOptions() settles the format and the field list, the constructor prints what must stand
 * before the first location, add() prints one location, and finish() closes the output. Both forms
 * of add() end in the function for the format, which picks values by field number, so the value
 * list is indexed by field and not by print position. The count of locations added decides how
 * JSON objects are separated, so finish() belongs after the last add().
 */
#include "engine/commands/LocationListing.h"

#include "engine/commands/CommandOptions.h"
#include "engine/commands/CommandOutput.h"
#include "store/DataDictionary.h"
#include "store/LocationTags.h"
#include "store/Records.h"

#include <algorithm>
#include <array>
#include <utility>

namespace zendrel::CommandLine {

namespace {

// The names --fields takes, which are also the CSV header's and the JSON keys.
constexpr std::array<std::pair<const char*, int>, 7> kFieldNames = {{
    {"location", LocationField::Location},
    {"description", LocationField::Description},
    {"category", LocationField::Category},
    {"rating", LocationField::Rating},
    {"keyword", LocationField::Keyword},
    {"info", LocationField::SiteInfo},
    {"tags", LocationField::Tags},
}};

// Searches the table by field number. The numbers in m_fields come from the same table, so the
// empty name at the end is a fallback for a number the table lacks.
const char* nameOf(int field)
{
    for (const auto& [name, f] : kFieldNames)
        if (f == field)
            return name;
    return "";
}

// Keeps the order of kFieldNames, so reordering that table changes the default columns. JSON gets
// all seven fields, the two line formats the five that are neither site information nor tags.
std::vector<int> defaultFields(LocationListing::Format format)
{
    std::vector<int> fields;
    for (const auto& named : kFieldNames)
        if (format == LocationListing::Format::Json ||
            (named.second != LocationField::SiteInfo && named.second != LocationField::Tags))
            fields.push_back(named.second);
    return fields;
}

// Appends one CSV field. Plain text such as news goes in as it is, while a"b,c becomes "a""b,c":
// the quotes keep the comma from ending the field, and the doubled quote keeps the inner one from
// closing it.
void appendCsv(QByteArray& out, QByteArrayView value)
{
    const bool quoted =
        value.contains(',') || value.contains('"') || value.contains('\n') || value.contains('\r');
    if (!quoted) {
        out += value;
        return;
    }
    out += '"';
    for (const char c : value) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

// A JSON string. Every control character is escaped (C1 and DEL as well, which a terminal would act
// on), and bytes that are not UTF-8 are read as U+FFFD, so that the document is always valid.
void appendJsonString(QByteArray& out, QByteArrayView utf8)
{
    static const char digits[] = "0123456789abcdef";
    const QString text = QString::fromUtf8(utf8);
    out += '"';
    // Start of the run not yet copied. Ordinary characters are only passed over, and a run is
    // converted to UTF-8 when a character needing an escape ends it. For ab"c the quote at index 2
    // copies ab, moves this to 3 and appends the escaped quote; c is copied after the loop. Runs
    // break only at such characters, so a surrogate pair is not torn apart.
    qsizetype plain = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        const bool control = c < 0x20 || (c >= 0x7F && c <= 0x9F);
        if (!control && c != u'"' && c != u'\\')
            continue;
        out += QStringView(text).mid(plain, i - plain).toUtf8();
        plain = i + 1;
        if (c == u'"' || c == u'\\') {
            out += '\\';
            out += char(c);
        } else if (c == u'\n') {
            out += "\\n";
        } else if (c == u'\t') {
            out += "\\t";
        } else if (c == u'\r') {
            out += "\\r";
        } else {
            out += "\\u00";
            out += digits[c >> 4];
            out += digits[c & 15];
        }
    }
    out += QStringView(text).mid(plain).toUtf8();
    out += '"';
}

} // namespace

QStringList LocationListing::optionNames()
{
    return {QStringLiteral("--format"), QStringLiteral("--fields")};
}

// Reads the format first, because the default fields depend on it. A listing is returned even when
// something is wrong, so the caller has to look at `error` before using it. When the format and a
// field name are both unknown, the message about the field replaces the one about the format.
LocationListing LocationListing::fromOptions(const CommandOptions& options, QString& error)
{
    error.clear();
    Format format = Format::Tsv;
    const QString formatName = options.value(QStringLiteral("--format"), QStringLiteral("tsv"));
    if (formatName == QLatin1String("csv"))
        format = Format::Csv;
    else if (formatName == QLatin1String("json"))
        format = Format::Json;
    else if (formatName != QLatin1String("tsv"))
        error = QStringLiteral("unknown format ") + formatName;

    std::vector<int> fields = defaultFields(format);
    if (const auto named = options.value(QStringLiteral("--fields"))) {
        // The names given replace the defaults and are not added to them. Order and repeats are
        // kept, so rating,location,rating prints three columns. Blanks around a name are dropped,
        // but letter case counts, and an empty name, as in location,,rating, is an unknown field.
        fields.clear();
        for (const QString& name : named->split(QLatin1Char(','))) {
            const auto found = std::find_if(kFieldNames.begin(), kFieldNames.end(), [&name](const auto& n) {
                return name.trimmed() == QLatin1String(n.first);
            });
            if (found == kFieldNames.end()) {
                error = QStringLiteral("unknown field ") + name;
                break;
            }
            fields.push_back(found->second);
        }
    }
    // Built in the return statement itself, as the class can be neither copied nor moved.
    return LocationListing(format, std::move(fields));
}

// Prints what precedes the first location: the header line for CSV, the opening bracket for JSON,
// nothing for TSV. The header's names need no quoting, since those in kFieldNames hold no comma,
// quote or line break.
LocationListing::LocationListing(Format format, std::vector<int> fields)
    : m_format(format), m_fields(std::move(fields))
{
    if (m_format == Format::Csv) {
        for (std::size_t i = 0; i < m_fields.size(); ++i) {
            if (i > 0)
                m_line += ',';
            m_line += nameOf(m_fields[i]);
        }
        m_line += "\r\n";
        m_rows.printRaw(m_line);
    } else if (m_format == Format::Json) {
        m_rows.printRaw("[");
    }
}

void LocationListing::add(const std::vector<QByteArrayView>& values)
{
    switch (m_format) {
    case Format::Tsv:
        addTsv(values);
        break;
    case Format::Csv:
        addCsv(values);
        break;
    case Format::Json:
        addJson(values);
        break;
    }
    // Counted after printing, because addJson() takes a count of zero to mean that this is the
    // first object.
    ++m_count;
}

// Converts only the fields to be printed and leaves the other places empty. The list spans the
// whole layout because the other add() looks values up by field number.
void LocationListing::add(const LocationRecord& url)
{
    std::vector<QByteArray> bytes(locationsLayout().fields.size());
    for (const int f : m_fields) {
        switch (f) {
        case LocationField::Location:
            bytes[std::size_t(f)] = url.location.toUtf8();
            break;
        case LocationField::Description:
            bytes[std::size_t(f)] = url.description.toUtf8();
            break;
        case LocationField::Category:
            bytes[std::size_t(f)] = url.category.toUtf8();
            break;
        case LocationField::Rating:
            bytes[std::size_t(f)] = QByteArray::number(url.rating);
            break;
        case LocationField::Keyword:
            bytes[std::size_t(f)] = url.keyword.toUtf8();
            break;
        case LocationField::SiteInfo:
            bytes[std::size_t(f)] = url.siteInfo.toUtf8();
            break;
        case LocationField::Tags:
            bytes[std::size_t(f)] = url.tags.toUtf8();
            break;
        }
    }
    // The views point into `bytes`, which must therefore stay alive and unchanged until this call
    // returns.
    add(std::vector<QByteArrayView>(bytes.begin(), bytes.end()));
}

void LocationListing::addTsv(const std::vector<QByteArrayView>& values)
{
    // m_line is emptied and filled again for each location, so one buffer serves the whole
    // listing.
    m_line.clear();
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        if (i > 0)
            m_line += '\t';
        // Escaping keeps a tab or line break inside a value from being taken for the end of a
        // field or of the line.
        appendEscaped(m_line, values[std::size_t(m_fields[i])]);
    }
    m_line += '\n';
    m_rows.printRaw(m_line);
}

void LocationListing::addCsv(const std::vector<QByteArrayView>& values)
{
    m_line.clear();
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        if (i > 0)
            m_line += ',';
        appendCsv(m_line, values[std::size_t(m_fields[i])]);
    }
    m_line += "\r\n";
    m_rows.printRaw(m_line);
}

void LocationListing::addJson(const std::vector<QByteArrayView>& values)
{
    // The separator goes before an object, not after it, since the last location is not known
    // until finish(). The first object follows the bracket directly, and later ones begin with a
    // comma. With the fields location and rating, one object reads {"location": "x", "rating": 7}.
    m_line = m_count == 0 ? "\n{" : ",\n{";
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        const int f = m_fields[i];
        if (i > 0)
            m_line += ", ";
        appendJsonString(m_line, nameOf(f));
        m_line += ": ";
        if (f == LocationField::Rating) {
            // The digits go in without quotes, which makes the value a JSON number. The caller
            // must supply decimal digits here, because nothing is escaped.
            m_line += values[std::size_t(f)];
        } else if (f == LocationField::Tags) {
            // The tags one by one, as an array.
            m_line += '[';
            const QStringList tags = LocationTags::split(QString::fromUtf8(values[std::size_t(f)]));
            for (qsizetype t = 0; t < tags.size(); ++t) {
                if (t > 0)
                    m_line += ", ";
                appendJsonString(m_line, tags[t].toUtf8());
            }
            m_line += ']';
        } else {
            appendJsonString(m_line, values[std::size_t(f)]);
        }
    }
    m_line += '}';
    m_rows.printRaw(m_line);
}

// Closes the JSON array, whose last object was left without a line end. With no locations the
// output is [] on one line; otherwise the closing bracket gets its own line. The row printer is
// finished last, after the bracket has been handed to it.
void LocationListing::finish()
{
    if (m_format == Format::Json)
        m_rows.printRaw(m_count == 0 ? "]\n" : "\n]\n");
    m_rows.finish();
}

} // namespace zendrel::CommandLine
