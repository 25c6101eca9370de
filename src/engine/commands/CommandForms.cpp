#include "engine/commands/CommandForms.h"

#include "engine/commands/CommandTable.h"

#include <QRegularExpression>

namespace zendrel::CommandLine {

namespace {

bool isSubcommandWord(const QString& word)
{
    static const QRegularExpression lower(QStringLiteral("^[a-z]+$"));
    return lower.match(word).hasMatch();
}

QString bare(QString word)
{
    word.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
    return word;
}

// A placeholder (NAME, FILE, ...) or a list of words ("tsv|csv|json", "firefox|chromium|PATH").
CommandForm::Value valueOf(const QString& word, const QString& option)
{
    CommandForm::Value value;
    QString text = bare(word);
    if (text.endsWith(QLatin1String("..."))) {
        value.repeats = true;
        text.chop(3);
    }
    for (const QString& part : text.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        // "status:OUTCOME": a word of the caller's, its placeholder after the colon; nothing to offer.
        if (part.contains(QLatin1Char(':')))
            continue;
        if (part != part.toUpper() || part == QLatin1String("-")) {
            value.words << part;
            value.kind = CommandForm::Kind::Words;
            continue;
        }
        // A placeholder: what it stands for by its name. A NAME is a category's as an argument and for
        // --category; --profile's and --tag's are a browser profile's and a tag's.
        CommandForm::Kind kind = CommandForm::Kind::Nothing;
        const bool categoryName =
            part == QLatin1String("NAME") && (option.isEmpty() || option == QLatin1String("--category"));
        if (categoryName || part == QLatin1String("OLD"))
            kind = CommandForm::Kind::Categories;
        else if (part == QLatin1String("LOCATION"))
            kind = CommandForm::Kind::Locations;
        else if (part == QLatin1String("FILE") || part == QLatin1String("PATH"))
            kind = CommandForm::Kind::Files;
        else if (part == QLatin1String("FOLDER") || part == QLatin1String("DIR"))
            kind = CommandForm::Kind::Folders;
        if (value.kind == CommandForm::Kind::Nothing || value.kind == CommandForm::Kind::Words)
            value.kind = kind == CommandForm::Kind::Nothing ? value.kind : kind;
    }
    return value;
}

CommandForm readForm(const QString& text)
{
    const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    CommandForm form;
    form.command = words.value(0);
    for (qsizetype i = 1; i < words.size(); ++i) {
        const QString& word = words[i];
        if (word == QLatin1String("|"))
            continue;
        const QString name = bare(word);
        if (name.startsWith(QLatin1String("--"))) {
            CommandForm::Option option;
            option.name = name;
            // "[--yes]" and "--delete]" close their bracket: flags; "--pdf FILE": the value follows.
            const QString next = words.value(i + 1);
            option.takesValue = !word.endsWith(QLatin1Char(']')) && !next.isEmpty() &&
                                !next.startsWith(QLatin1Char('[')) && !next.startsWith(QLatin1String("--")) &&
                                next != QLatin1String("|");
            if (option.takesValue)
                option.value = valueOf(words[++i], option.name);
            form.options.push_back(option);
        } else if (i == 1 && isSubcommandWord(word)) {
            form.subcommand = word;
        } else {
            form.positionals.push_back(valueOf(word, QString()));
        }
    }
    // What add names is new: no stored location or category is offered for it.
    if (form.command == QLatin1String("add") || form.subcommand == QLatin1String("add"))
        for (CommandForm::Value& value : form.positionals)
            value.kind = value.words.isEmpty() ? CommandForm::Kind::Nothing : CommandForm::Kind::Words;
    return form;
}

} // namespace

std::vector<CommandForm> commandForms(const Command& command)
{
    std::vector<CommandForm> forms;
    for (const char* usage : command.usage)
        forms.push_back(readForm(QString::fromLatin1(usage)));
    const bool subcommands =
        forms.size() > 1 &&
        std::all_of(forms.begin(), forms.end(), [](const CommandForm& f) { return !f.subcommand.isEmpty(); });
    if (subcommands || forms.size() < 2)
        return forms;
    // One command, several forms: every option of each, the positionals of the first that has any.
    CommandForm joined = forms.front();
    for (std::size_t i = 1; i < forms.size(); ++i) {
        for (const CommandForm::Option& option : forms[i].options) {
            const bool known = std::any_of(joined.options.begin(), joined.options.end(),
                                           [&option](const auto& o) { return o.name == option.name; });
            if (!known)
                joined.options.push_back(option);
        }
        if (joined.positionals.empty())
            joined.positionals = forms[i].positionals;
    }
    return {joined};
}

std::vector<CommandForm> allCommandForms()
{
    std::vector<CommandForm> forms;
    for (const Command& command : commandTable())
        for (CommandForm& form : commandForms(command))
            forms.push_back(std::move(form));
    return forms;
}

} // namespace zendrel::CommandLine
