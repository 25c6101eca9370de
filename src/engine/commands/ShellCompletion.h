#pragma once

#include <QString>

namespace zendrel::CommandLine {

// Completion scripts for the shells, made from the command table's forms (CommandForms.h): the
// commands and subcommands, each form's options, the words an option or argument takes (--order's and
// --type's, ...), files and folders where the table names them, and the categories and locations of
// the catalogue, read with `zendrel [--data DIR] category list` and `list` from the data folder that
// the line being completed names.
QString bashCompletion();
QString zshCompletion();
QString fishCompletion();

} // namespace zendrel::CommandLine
