#pragma once

#include "engine/import/ImportText.h"

#include <QStringList>

#include <optional>
#include <vector>

namespace zendrel {

// Comma-separated records with a header row, as bookmarking services export them: Pocket
// (title,url,time_added,tags,status), Instapaper (URL,Title,Selection,Folder), Raindrop.io
// (id,title,note,excerpt,url,folder,tags,created,...) and any file whose header names a url column.
// A field may be quoted ("..."), and then holds commas, line breaks and quotes written twice.
namespace CsvRecords {

// Whether a quoted field is still open after `text`, when one was open before it (`open`): the record
// then goes on in the next line.
bool quoteOpenAfter(QStringView text, bool open);

// The fields of one record.
QStringList fields(QStringView record);

// Where the header puts what a location is made of, by the columns' names, letter case ignored:
// url (or href, link); title (or name; without either, a description column); folder (or category,
// collection); tags; and the note, the first of note, description, excerpt, selection, extended and
// comment that a record fills.
struct Columns
{
    qsizetype url = -1;
    qsizetype title = -1;
    qsizetype folder = -1;
    qsizetype tags = -1;
    std::vector<qsizetype> notes; // in the order above

    bool operator==(const Columns&) const = default;
};

// The columns of a header row; nothing when it names no url column.
std::optional<Columns> header(const QStringList& names);

// The tags of a tags field: "a|b" (Pocket), "a, b" (Raindrop.io), or a JSON list ["a","b"].
QStringList tags(const QString& value);

struct Entry
{
    QString folder; // the guess: the folder field
    FoundLocation location;

    bool operator==(const Entry&) const = default;
};

// A record read by its header's columns: the title as the description (the address when it has
// none), the note as the site information. Texts cut to their fields.
Entry entry(const QStringList& record, const Columns& columns);

} // namespace CsvRecords

} // namespace zendrel
