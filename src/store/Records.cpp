#include "store/Records.h"

#include "database/StoredRows.h"

namespace zendrel {

namespace {
QString textAt(const FieldValues& v, std::size_t i)
{
    return i < v.size() ? v[i].toString() : QString();
}
qint64 numberAt(const FieldValues& v, std::size_t i)
{
    return i < v.size() ? v[i].toLongLong() : 0;
}
} // namespace

FieldValues ZendrlRecord::toValues() const
{
    return {Location, Description, Category, QVariant(Rating), Keyword, SiteInfo};
}

void ZendrlRecord::fromValues(const FieldValues& v)
{
    Location = textAt(v, 0);
    Description = textAt(v, 1);
    Category = textAt(v, 2);
    Rating = numberAt(v, 3);
    Keyword = textAt(v, 4);
    SiteInfo = textAt(v, 5);
}

void ZendrlRecord::fromRow(const StoredRow& row)
{
    row.readText(0, &Location);
    row.readText(1, &Description);
    row.readText(2, &Category);
    Rating = row.number(3);
    row.readText(4, &Keyword);
    row.readText(5, &SiteInfo);
}

FieldValues CategoryRecord::toValues() const
{
    return {Category, QVariant(Flag), Description};
}

void CategoryRecord::fromValues(const FieldValues& v)
{
    Category = textAt(v, 0);
    Flag = numberAt(v, 1);
    Description = textAt(v, 2);
}

void CategoryRecord::fromRow(const StoredRow& row)
{
    row.readText(0, &Category);
    Flag = row.number(1);
    row.readText(2, &Description);
}

FieldValues CatHtmlRecord::toValues() const
{
    return {Category, TypeOfHTML, HTMLToAdd};
}

void CatHtmlRecord::fromValues(const FieldValues& v)
{
    Category = textAt(v, 0);
    TypeOfHTML = textAt(v, 1);
    HTMLToAdd = textAt(v, 2);
}

void CatHtmlRecord::fromRow(const StoredRow& row)
{
    row.readText(0, &Category);
    row.readText(1, &TypeOfHTML);
    row.readText(2, &HTMLToAdd);
}

FieldValues HistoryRecord::toValues() const
{
    return {Type, FieldContents, QVariant(Date), QVariant(Time)};
}

void HistoryRecord::fromValues(const FieldValues& v)
{
    Type = textAt(v, 0);
    FieldContents = textAt(v, 1);
    Date = numberAt(v, 2);
    Time = numberAt(v, 3);
}

void HistoryRecord::fromRow(const StoredRow& row)
{
    row.readText(0, &Type);
    row.readText(1, &FieldContents);
    Date = row.number(2);
    Time = row.number(3);
}

} // namespace zendrel
