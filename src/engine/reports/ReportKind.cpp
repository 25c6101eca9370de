/*
 * One constant table holds what sets each printed report apart, and the functions look it up by
 * kind or by command name, or join its names into one text.
 */
#include "engine/reports/ReportKind.h"

#include "store/DataDictionary.h"
#include "store/ProcedureNames.h"

#include <array>

namespace zendrel {

namespace {

// The rows must stand in the order of ReportKind, because reportDefinition() uses the kind as the
// index: ByRating is 3 and picks the fourth row. A key counts within the row's own file, so
// location keys and category keys must not be mixed.
const std::array<ReportDefinition, 6> kReports = {{
    {ReportKind::ByDescription, Procedure::PrintByDescription, "description", "URLs by Description",
     ReportFile::Locations, LocationKey::ByDescription},
    {ReportKind::ByLocation, Procedure::PrintByLocation, "location", "URLs by Location",
     ReportFile::Locations, LocationKey::ByLocation},
    {ReportKind::ByCategory, Procedure::PrintByCategory, "category", "URLs by Category",
     ReportFile::Locations, LocationKey::ByCategory},
    {ReportKind::ByRating, Procedure::PrintByRating, "rating", "URLs by Rating", ReportFile::Locations,
     LocationKey::ByRating},
    {ReportKind::ByKeyword, Procedure::PrintByKeyword, "keyword", "URLs by Keyword", ReportFile::Locations,
     LocationKey::ByKeyword},
    {ReportKind::Categories, Procedure::PrintCategories, "categories", "Categories", ReportFile::Categories,
     CategoryKey::ByCategory},
}};

} // namespace

const ReportDefinition& reportDefinition(ReportKind kind)
{
    return kReports[std::size_t(kind)];
}

std::optional<ReportKind> reportKindNamed(const QString& commandName)
{
    // The comparison is exact, including case: "rating" finds its report, "Rating" finds none.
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
