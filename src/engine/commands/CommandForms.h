#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace zendrel::CommandLine {

struct Command;

// A command's forms as the command table writes them ("list [--order a|b] [--category NAME]"), read
// into what the man page and the shell completions need, so that both follow the table.
struct CommandForm
{
    // What a word stands for, as the completions offer it.
    enum class Kind
    {
        Nothing,    // free text (TEXT, N, WORDS...)
        Words,      // one of `words`
        Categories, // a category of the catalogue (NAME, OLD)
        Locations,  // a stored location (LOCATION)
        Files,      // a file (FILE, PATH)
        Folders     // a folder (FOLDER, DIR)
    };
    struct Value
    {
        Kind kind = Kind::Nothing;
        QStringList words;
        bool repeats = false; // "WORDS...": every further word too
    };
    struct Option
    {
        QString name; // "--order"
        bool takesValue = false;
        Value value;
    };

    QString command;    // "category"
    QString subcommand; // "add"; empty for a command without subcommands
    std::vector<Option> options;
    std::vector<Value> positionals;
};

// The forms of one command; a command without subcommands has its forms joined into one (import's two
// forms give one form with the options of both).
std::vector<CommandForm> commandForms(const Command& command);

// Every form of every command of the table, in its order.
std::vector<CommandForm> allCommandForms();

} // namespace zendrel::CommandLine
