#pragma once

#include "engine/commands/CommandServices.h"

#include <QString>
#include <QStringList>

#include <variant>
#include <vector>

namespace zendrel::CommandLine {

// A command that uses no data folder.
using ProgramCommand = int (*)(const QStringList& arguments);
// A command that reads the data folder's files past the store, so that it changes none of them.
using FolderCommand = int (*)(const QString& folder, const QStringList& arguments);
// A command that works through the store of the data folder.
using StoreCommand = int (*)(const CommandServices& services, const QStringList& arguments);
// The one data file that a command only reads, for the commands that write none; null for the others.
// Such a command makes no data file: one run in the wrong folder leaves nothing behind.
using FileReadOnly = const char* (*)(const QStringList& arguments);

enum class Painting
{
    None,
    // The program runs it with a QGuiApplication and a report writer.
    Reports
};

// One line of the command table.
struct Command
{
    const char* name;
    // Its forms as the general usage lists them, each starting with the name.
    std::vector<const char*> usage;
    // What `zendrel COMMAND --help` prints, its own usage first; also printed on a usage error.
    const char* help;
    std::variant<ProgramCommand, FolderCommand, StoreCommand> run;
    FileReadOnly fileReadOnly = nullptr;
    Painting painting = Painting::None;

    // Its forms as they are typed: "zendrel [--data DIR] add LOCATION ...".
    QStringList synopsis() const;
};

// The commands, in the order of the general usage.
const std::vector<Command>& commandTable();
// Null when there is no such command.
const Command* findCommand(const QString& name);
// What `zendrel --help` prints, and a usage error without a command.
QString generalUsage();

} // namespace zendrel::CommandLine
