/*
 * Keeps the fixed facts about each report in one table and answers lookups by kind or by
 * command-line name. The names offered to the user come from the same rows that the lookup
 * searches, so the two cannot drift apart.
 */
#include "engine/reports/ReportKind.h"

#include "engine/app/Procedures.h"
#include "store/DataDictionary.h"

#include <array>

namespace zendrel {

namespace {

// Rows must stand in the order of the ReportKind values, because reportDefinition() uses the value
// as an index: ByRating is 3 and takes the fourth row.
const std::array<ReportDefinition, 6> kReports = {{
    {ReportKind::ByDescription, Procedure::PrintByDescription, "description", "URLs by Description",
     ReportFile::Locations, UrlKey::K_Description},
    {ReportKind::ByLocation, Procedure::PrintByLocation, "location", "URLs by Location",
     ReportFile::Locations, UrlKey::K_Location},
    {ReportKind::ByCategory, Procedure::PrintByCategory, "category", "URLs by Category",
     ReportFile::Locations, UrlKey::K_Category},
    {ReportKind::ByRating, Procedure::PrintByRating, "rating", "URLs by Rating", ReportFile::Locations,
     UrlKey::K_Rating},
    {ReportKind::ByKeyword, Procedure::PrintByKeyword, "keyword", "URLs by Keyword", ReportFile::Locations,
     UrlKey::K_Keyword},
    {ReportKind::Categories, Procedure::PrintCategories, "categories", "Categories", ReportFile::Categories,
     CatKey::K_Category},
}};

} // namespace

const ReportDefinition& reportDefinition(ReportKind kind)
{
    return kReports[std::size_t(kind)];
}

std::optional<ReportKind> reportKindNamed(const QString& commandName)
{
    // The comparison is case-sensitive, so "Rating" finds nothing while "rating" does.
    for (const ReportDefinition& d : kReports)
        if (commandName == QLatin1String(d.commandName))
            return d.kind;
    return std::nullopt;
}

QString reportCommandNames()
{
    QString names;
    for (const ReportDefinition& d : kReports)
        names += (names.isEmpty() ? QString() : QStringLiteral("|")) + QLatin1String(d.commandName);
    return names;
}

} // namespace zendrel
