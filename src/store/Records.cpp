/*
 * Converts records between named members and the engine's numbered fields. For each record type,
 * toValues(), fromValues() and fromRow() must use the same positions, because nothing but the
 * index ties a value to its member. A field added or moved in one of them has to be added or moved
 * in the other two.
 */
#include "store/Records.h"

#include "database/StoredRows.h"

namespace zendrel {

namespace {
// A list shorter than the record is accepted: a missing text becomes empty, and a missing number
// becomes 0 in numberAt().
QString textAt(const FieldValues& v, std::size_t i)
{
    return i < v.size() ? v[i].toString() : QString();
}
qint64 numberAt(const FieldValues& v, std::size_t i)
{
    // toLongLong() also gives 0 for a value that cannot be read as a number.
    return i < v.size() ? v[i].toLongLong() : 0;
}
} // namespace

FieldValues LocationRecord::toValues() const
{
    // The place in this list is the field's number: rating stands fourth, so it is read back from
    // index 3.
    return {location, description, category, QVariant(rating), keyword, siteInfo, tags};
}

void LocationRecord::fromValues(const FieldValues& v)
{
    location = textAt(v, 0);
    description = textAt(v, 1);
    category = textAt(v, 2);
    rating = numberAt(v, 3);
    keyword = textAt(v, 4);
    siteInfo = textAt(v, 5);
    tags = textAt(v, 6);
}

void LocationRecord::fromRow(const StoredRow& row)
{
    // Texts are read into the record's existing strings, so one record can serve for many rows in
    // turn; numbers are simply assigned.
    row.readText(0, &location);
    row.readText(1, &description);
    row.readText(2, &category);
    rating = row.number(3);
    row.readText(4, &keyword);
    row.readText(5, &siteInfo);
    row.readText(6, &tags);
}

FieldValues CategoryRecord::toValues() const
{
    return {category, QVariant(flag), description};
}

void CategoryRecord::fromValues(const FieldValues& v)
{
    category = textAt(v, 0);
    flag = numberAt(v, 1);
    description = textAt(v, 2);
}

void CategoryRecord::fromRow(const StoredRow& row)
{
    row.readText(0, &category);
    flag = row.number(1);
    row.readText(2, &description);
}

FieldValues FragmentRecord::toValues() const
{
    return {category, typeOfHtml, htmlToAdd};
}

void FragmentRecord::fromValues(const FieldValues& v)
{
    category = textAt(v, 0);
    typeOfHtml = textAt(v, 1);
    htmlToAdd = textAt(v, 2);
}

void FragmentRecord::fromRow(const StoredRow& row)
{
    row.readText(0, &category);
    row.readText(1, &typeOfHtml);
    row.readText(2, &htmlToAdd);
}

FieldValues HistoryRecord::toValues() const
{
    return {type, fieldContents, QVariant(date), QVariant(time)};
}

void HistoryRecord::fromValues(const FieldValues& v)
{
    type = textAt(v, 0);
    fieldContents = textAt(v, 1);
    date = numberAt(v, 2);
    time = numberAt(v, 3);
}

void HistoryRecord::fromRow(const StoredRow& row)
{
    row.readText(0, &type);
    row.readText(1, &fieldContents);
    date = row.number(2);
    time = row.number(3);
}

} // namespace zendrel
