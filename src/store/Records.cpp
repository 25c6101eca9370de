/*
 * Converts record structs to and from plain value lists in which position alone tells the fields
 * apart. Each toValues() and its fromValues() must use the same order, so a new or moved field has
 * to change in both.
 */
#include "store/Records.h"

namespace zendrel {

namespace {
// A list that is too short yields empty text, not an error; numberAt() likewise yields 0. A
// history list of two values thus gives Date 0 and Time 0.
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

} // namespace zendrel
