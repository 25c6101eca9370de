#pragma once

#include <QString>

#include <optional>

namespace zendrel {

// The six printed reports: every location in the order of one of five keys, and every category.
enum class ReportKind
{
    ByDescription,
    ByLocation,
    ByCategory,
    ByRating,
    ByKeyword,
    Categories
};

enum class ReportFile
{
    Locations,
    Categories
};

struct ReportDefinition
{
    ReportKind kind;
    const char* procedure; // also the progress window's section in zndl.INI
    const char* commandName;
    const char* title;
    ReportFile file;
    int key;
};

const ReportDefinition& reportDefinition(ReportKind kind);
// The report that the command line names ("description", ..., "categories").
std::optional<ReportKind> reportKindNamed(const QString& commandName);
QString reportCommandNames(); // "description|location|...|categories"

} // namespace zendrel
