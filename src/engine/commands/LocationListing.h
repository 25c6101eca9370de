#pragma once

#include "engine/commands/RowPrinter.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <vector>

namespace zendrel {
struct LocationRecord;
}

namespace zendrel::CommandLine {

class CommandOptions;

// How list and search print their locations, as --format and --fields choose:
// - tsv (the default): one line per location, the fields separated by tabs, each escaped as
//   appendEscaped() does; location, description, category, rating and keyword unless --fields;
// - csv: a header line of the field names, then one line per location, a field in double quotes when
//   it holds a comma, a double quote or a line break (a double quote doubled), lines ended by CR LF;
// - json: an array of objects, one per location, every field unless --fields, the rating a number and
//   the tags an array of texts.
// --fields names the fields, separated by commas, in the order printed: location, description,
// category, rating, keyword, info (the site information), tags (joined by commas in tsv and csv).
class LocationListing
{
public:
    enum class Format
    {
        Tsv,
        Csv,
        Json
    };

    // The layout that the options choose; `error` says what is wrong with them (a usage error), and
    // is empty when nothing is.
    static LocationListing fromOptions(const CommandOptions& options, QString& error);
    // The valued options the listing reads, for the command's CommandOptions.
    static QStringList optionNames();

    LocationListing(const LocationListing&) = delete;
    LocationListing& operator=(const LocationListing&) = delete;

    // The locations file's fields printed (LocationField), in their order.
    const std::vector<int>& fields() const { return m_fields; }

    // One location: values[f] is field f of the locations file in UTF-8 (the rating in decimal
    // digits), read only for the fields printed.
    void add(const std::vector<QByteArrayView>& values);
    void add(const LocationRecord& url);
    // Ends the listing (a JSON array is closed) and writes what is left.
    void finish();

private:
    LocationListing(Format format, std::vector<int> fields);

    void addTsv(const std::vector<QByteArrayView>& values);
    void addCsv(const std::vector<QByteArrayView>& values);
    void addJson(const std::vector<QByteArrayView>& values);

    Format m_format;
    std::vector<int> m_fields;
    RowPrinter m_rows;
    QByteArray m_line;
    qint64 m_count = 0;
};

} // namespace zendrel::CommandLine
