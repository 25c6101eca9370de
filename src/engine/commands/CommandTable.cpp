/*
 * Holds the one table that ties a command's name to its forms, help text and function. Looking up
 * a command, the synopsis and the general usage all read this table, so an entry added here shows
 * up in each of them without further work. The type of the function in an entry also tells what
 * the command needs: nothing, the data folder's path, or the services around the store.
 */
#include "engine/commands/CommandTable.h"

#include "engine/commands/Commands.h"
#include "store/DataDictionary.h"

namespace zendrel::CommandLine {

namespace {

// Has the signature of FileReadOnly but ignores the arguments, for commands that read the same
// file in every form. `category` has its own function instead, because there the answer depends on
// the subcommand.
const char* locationsFileOnly(const QStringList&)
{
    return kLocationsFileName;
}

} // namespace

// The table is built on the first call and kept until the program ends. Nothing changes it
// afterwards, so references to it and pointers to its entries stay valid.
const std::vector<Command>& commandTable()
{
    // The fields of an entry must stand in the order in which Command declares them, as designated
    // initializers require. A field left out keeps its default: no read-only file, no painting.
    // The parameters of the function choose the alternative of `run`: browsersCommand becomes a
    // ProgramCommand, checkCommand and repairCommand a FolderCommand, the others a StoreCommand.
    // Within `usage` a comma starts a new form, while literals side by side join into one:
    // `category` has six forms, `add` a single long one. commandForms splits these texts at spaces
    // and reads their brackets and capitals, so their notation matters beyond the printed usage.
    static const std::vector<Command> commands = {
        {.name = "add",
         .usage = {"add LOCATION [--description TEXT] [--category NAME] [--rating N] [--keyword TEXT] "
                   "[--info TEXT] [--tags TAG,TAG...] [--add-category]"},
         .help = kAddHelp,
         .run = addCommand},
        {.name = "delete", .usage = {"delete LOCATION..."}, .help = kDeleteHelp, .run = deleteCommand},
        {.name = "edit",
         .usage = {"edit LOCATION [--location NEW] [--description TEXT] [--category NAME] [--rating N] "
                   "[--keyword TEXT] [--info TEXT] [--tags TAG,TAG...] [--add-category]"},
         .help = kEditHelp,
         .run = editCommand},
        {.name = "show",
         .usage = {"show LOCATION"},
         .help = kShowHelp,
         .run = showCommand,
         .fileReadOnly = locationsFileOnly},
        {.name = "open",
         .usage = {"open LOCATION [--yes]"},
         .help = kOpenHelp,
         .run = openCommand,
         .fileReadOnly = locationsFileOnly},
        {.name = "list",
         .usage = {"list [--order description|location|category|rating|keyword] [--category NAME] "
                   "[--tag NAME] [status:OUTCOME...] [--format tsv|csv|json] [--fields LIST]"},
         .help = kListHelp,
         .run = listCommand,
         .fileReadOnly = locationsFileOnly},
        {.name = "search",
         .usage = {"search WORDS... [--order description|location|category|rating|keyword] "
                   "[--format tsv|csv|json] [--fields LIST]"},
         .help = kSearchHelp,
         .run = searchCommand,
         .fileReadOnly = locationsFileOnly},
        {.name = "category",
         .usage = {"category add NAME [--description TEXT]", "category rename OLD NEW",
                   "category delete NAME [--yes]", "category list",
                   "category fragment NAME KIND [--text TEXT | --delete]", "category fragments NAME"},
         .help = kCategoryHelp,
         .run = categoryCommand,
         .fileReadOnly = categoryFileReadOnly},
        {.name = "export",
         .usage = {"export FILE|- [--type table|simple|frame|ascii|csv|bookmarks|xbel] [--order "
                   "Location|Description] [--category NAME] [--site-info] [--ratings]"},
         .help = kExportHelp,
         .run = exportCommand,
         .fileReadOnly = locationsFileOnly},
        {.name = "merge",
         .usage = {"merge PATH [--add-categories]"},
         .help = kMergeHelp,
         .run = mergeCommand},
        {.name = "favourites",
         .usage = {"favourites [FOLDER]"},
         .help = kFavouritesHelp,
         .run = favouritesCommand},
        {.name = "report",
         .usage = {"report description|location|category|rating|keyword|categories --pdf FILE"},
         .help = kReportHelp,
         .run = reportCommand,
         .painting = Painting::Reports},
        {.name = "import",
         .usage = {"import FILE [--type TYPE] [--method selected|guess] [--category NAME]",
                   "import --from firefox|chromium|PATH [--profile NAME]"},
         .help = kImportHelp,
         .run = importCommand},
        {.name = "browsers", .usage = {"browsers"}, .help = kBrowsersHelp, .run = browsersCommand},
        {.name = "check", .usage = {"check"}, .help = kCheckHelp, .run = checkCommand},
        {.name = "check-links",
         .usage = {"check-links [--category NAME] [--older-than DAYS] [--all]", "check-links --update-moved"},
         .help = kCheckLinksHelp,
         .run = checkLinksCommand},
        {.name = "duplicates",
         .usage = {"duplicates [--format tsv|json]"},
         .help = kDuplicatesHelp,
         .run = duplicatesCommand,
         .fileReadOnly = locationsFileOnly},
        {.name = "repair", .usage = {"repair"}, .help = kRepairHelp, .run = repairCommand},
    };
    return commands;
}

// Compares whole names, case included: "check" does not find "check-links", and "List" finds
// nothing. The pointer returned leads into the static table, so the caller must not delete it.
const Command* findCommand(const QString& name)
{
    for (const Command& command : commandTable()) {
        if (name == QLatin1String(command.name))
            return &command;
    }
    return nullptr;
}

QStringList Command::synopsis() const
{
    // Only the commands that use no data folder go without --data.
    const QLatin1String program(std::holds_alternative<ProgramCommand>(run) ? "zendrel "
                                                                            : "zendrel [--data DIR] ");
    // One line per form: `browsers` gives "zendrel browsers", while `import` gives two lines, both
    // with [--data DIR].
    QStringList lines;
    for (const char* form : usage)
        lines << program + QLatin1String(form);
    return lines;
}

// Puts a fixed opening and closing around the forms of the table. The text on the data folder is
// written out here, so it has to be kept in step by hand with the way the folder is chosen.
QString generalUsage()
{
    QString text = QStringLiteral(
        "Usage: zendrel [--data DIR] [COMMAND [ARGUMENTS]]\n"
        "Without a command the desktop program starts.\n"
        "The data folder is DIR (which must exist; . is the current folder), else $ZENDREL_DATA, else the\n"
        "user's data folder (~/.local/share/Zendrel, or ~/Zendrel where that already holds the data files).\n"
        "Commands:\n");
    // Each form gets its own indented line, so a command with several forms takes several lines,
    // next to one another and in table order.
    for (const Command& command : commandTable()) {
        for (const char* form : command.usage)
            text += QStringLiteral("  ") + QLatin1String(form) + QLatin1Char('\n');
    }
    text += QStringLiteral("Every command takes --help. --version prints the version.\n");
    return text;
}

} // namespace zendrel::CommandLine
