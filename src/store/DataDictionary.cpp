#include "store/DataDictionary.h"

namespace zendrel {

namespace {

FileLayout locations(const QString& prefix, const QString& label)
{
    FileLayout l;
    l.recordName = QStringLiteral("ZENDRL");
    l.prefix = prefix;
    l.label = label;
    l.fields = {
        {QStringLiteral("Location"), FieldType::Text, 255},
        {QStringLiteral("Description"), FieldType::Text, 100},
        {QStringLiteral("Category"), FieldType::Text, 30},
        {QStringLiteral("Rating"), FieldType::Decimal, 2},
        {QStringLiteral("Keyword"), FieldType::Text, 10},
        {QStringLiteral("SiteInfo"), FieldType::Memo, 1000},
        // The location's tags, joined by commas as LocationTags::normalised() gives them.
        {QStringLiteral("Tags"), FieldType::Text, kTagsWidth, 5},
    };
    using namespace LocationField;
    l.keys = {
        {QStringLiteral("K_Location"), QStringLiteral("Site Location"), {{Location}}, true, true},
        {QStringLiteral("K_Description"), QStringLiteral("Site Description"), {{Description}}, false, true},
        {QStringLiteral("K_Category"), QStringLiteral("Category"), {{Category}, {Description}}, false, false},
        {QStringLiteral("K_CategoryLocation"),
         QStringLiteral("Category then Location"),
         {{Category}, {Location}},
         false,
         true},
        {QStringLiteral("K_Rating"),
         QStringLiteral("Rating"),
         {{Rating, true}, {Description}, {Location}},
         false,
         false},
        {QStringLiteral("K_Keyword"),
         QStringLiteral("Keyword"),
         {{Keyword}, {Description}, {Location}},
         false,
         false},
    };
    l.fullTextFields = {Location, Description, Keyword, Category, SiteInfo, Tags};
    l.orderFields = {Description, Location, Category, Rating, Keyword};
    l.orderRangeFields = {Category};
    l.companionTables = {
        {QString::fromLatin1(kLinkCheckTable),
         QStringLiteral("address TEXT NOT NULL, checked INTEGER NOT NULL, outcome INTEGER NOT "
                        "NULL, code INTEGER NOT NULL, final TEXT NOT NULL, permanent INTEGER "
                        "NOT NULL")}};
    return l;
}

} // namespace

const FileLayout& locationsLayout()
{
    static const FileLayout layout = locations(QStringLiteral("URL"), QStringLiteral("ZENDRL"));
    return layout;
}

const FileLayout& importedLocationsLayout()
{
    static const FileLayout layout = locations(QStringLiteral("ILoc"), QStringLiteral("ImportZENDRL"));
    return layout;
}

const FileLayout& categoriesLayout()
{
    static const FileLayout layout = [] {
        FileLayout l;
        l.recordName = l.label = QStringLiteral("Categories");
        l.prefix = QStringLiteral("CAT");
        l.fields = {{QStringLiteral("Category"), FieldType::Text, 30},
                    {QStringLiteral("Flag"), FieldType::Byte, 1},
                    {QStringLiteral("Description"), FieldType::Memo, 1000}};
        l.keys = {{QStringLiteral("K_Category"),
                   QStringLiteral("Category"),
                   {{CategoryField::Category}},
                   true,
                   true}};
        return l;
    }();
    return layout;
}

const FileLayout& fragmentsLayout()
{
    static const FileLayout layout = [] {
        FileLayout l;
        l.recordName = l.label = QStringLiteral("CatHTML");
        l.prefix = QStringLiteral("HTM");
        l.fields = {{QStringLiteral("Category"), FieldType::Text, 30},
                    {QStringLiteral("TypeOfHTML"), FieldType::Text, 30},
                    {QStringLiteral("HTMLToAdd"), FieldType::Memo, 1000}};
        l.keys = {{QStringLiteral("KeyCategoryHTML"),
                   QStringLiteral("Category - Add HTML"),
                   {{FragmentField::Category}, {FragmentField::TypeOfHtml}},
                   true,
                   true}};
        return l;
    }();
    return layout;
}

const FileLayout& historyLayout()
{
    static const FileLayout layout = [] {
        FileLayout l;
        l.recordName = l.label = QStringLiteral("History");
        l.prefix = QStringLiteral("HIS");
        l.fields = {{QStringLiteral("Type"), FieldType::Text, 10},
                    {QStringLiteral("FieldContents"), FieldType::Text, 255},
                    {QStringLiteral("Date"), FieldType::Long, 4},
                    {QStringLiteral("Time"), FieldType::Long, 4}};
        using namespace HistoryField;
        l.keys = {{QStringLiteral("KeyType"),
                   QStringLiteral("HIS:KeyType"),
                   {{Type}, {Date, true}, {Time, true}, {FieldContents}},
                   true,
                   true}};
        return l;
    }();
    return layout;
}

} // namespace zendrel
