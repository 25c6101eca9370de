/*
 * Declares the function and help text of each command, so that the command table can refer to them
 * without knowing how they work. The parameter list is part of the contract: it must match one of
 * the three function types that Command::run can hold, and it decides what the command is handed.
 */
#pragma once

#include "engine/commands/CommandServices.h"

#include <QString>
#include <QStringList>

// The commands, a file each (AddCommand.cpp, ...) with the help it prints; CommandTable.cpp lists them.
// Each returns an ExitStatus and, on a usage error, prints its help.
namespace zendrel::CommandLine {

int addCommand(const CommandServices& services, const QStringList& arguments);
// A const pointer at namespace scope is local to its source file by default. This extern
// declaration gives it external linkage, provided that the file defining it includes this header;
// otherwise the table's reference would not link.
extern const char* const kAddHelp;

int deleteCommand(const CommandServices& services, const QStringList& arguments);
extern const char* const kDeleteHelp;

int editCommand(const CommandServices& services, const QStringList& arguments);
extern const char* const kEditHelp;

int showCommand(const CommandServices& services, const QStringList& arguments);
extern const char* const kShowHelp;

// The shell in the services may be null, which means that nothing may be opened.
int openCommand(const CommandServices& services, const QStringList& arguments);
extern const char* const kOpenHelp;

int listCommand(const CommandServices& services, const QStringList& arguments);
extern const char* const kListHelp;

int searchCommand(const CommandServices& services, const QStringList& arguments);
extern const char* const kSearchHelp;

int categoryCommand(const CommandServices& services, const QStringList& arguments);
// The data file that a category subcommand only reads; null for one that writes.
const char* categoryFileReadOnly(const QStringList& arguments);
extern const char* const kCategoryHelp;

int exportCommand(const CommandServices& services, const QStringList& arguments);
extern const char* const kExportHelp;

int mergeCommand(const CommandServices& services, const QStringList& arguments);
extern const char* const kMergeHelp;

int favouritesCommand(const CommandServices& services, const QStringList& arguments);
extern const char* const kFavouritesHelp;

// The services carry a report writer that may be null; the table marks this command with
// Painting::Reports to ask for one.
int reportCommand(const CommandServices& services, const QStringList& arguments);
extern const char* const kReportHelp;

int importCommand(const CommandServices& services, const QStringList& arguments);
extern const char* const kImportHelp;

// Takes the arguments alone, so its synopsis leaves out --data.
int browsersCommand(const QStringList& arguments);
extern const char* const kBrowsersHelp;

// Gets the folder's path instead of the services, as repairCommand does, and so works on the files
// without a Store handed to it.
int checkCommand(const QString& folder, const QStringList& arguments);
extern const char* const kCheckHelp;

int checkLinksCommand(const CommandServices& services, const QStringList& arguments);
extern const char* const kCheckLinksHelp;

int duplicatesCommand(const CommandServices& services, const QStringList& arguments);
extern const char* const kDuplicatesHelp;

int repairCommand(const QString& folder, const QStringList& arguments);
extern const char* const kRepairHelp;

} // namespace zendrel::CommandLine
