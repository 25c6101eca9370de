/*
 * Imports locations either from a file or, with --from, from web browsers' bookmarks.
 * importCommand checks the options and hands the browser case to importBrowser, which loads each
 * source with its own BrowserLoad. The file case translates the typed words into ImportOptions and
 * drives an ImportRun through start, processBatch and finish. Both print a summary to standard
 * output and turn a failure into Refused.
 */
#include "engine/commands/CommandOptions.h"
#include "engine/commands/CommandOutput.h"
#include "engine/commands/Commands.h"
#include "engine/commands/ExitStatus.h"
#include "engine/commands/TerminalProgress.h"
#include "engine/import/BrowserLoad.h"
#include "engine/import/BrowserProfiles.h"
#include "engine/import/ImportChoices.h"
#include "engine/import/ImportRun.h"
#include "platform/TextField.h"
#include "store/Store.h"

#include <map>
#include <utility>
#include <vector>

namespace zendrel::CommandLine {

const char* const kImportHelp =
    "Usage: zendrel [--data DIR] import FILE [--type TYPE] [--method selected|guess] [--category NAME]\n"
    "Imports the locations of FILE. Its kind is told from its content (--type auto, the default): a\n"
    "browser's bookmark file or another HTML document; a comma-delimited file, either as the export\n"
    "writes it or with a header row that names a url column (Pocket, Instapaper, Raindrop.io); XBEL; a\n"
    "Firefox bookmark backup (.json or .jsonlz4); a Chromium Bookmarks file; a Pinboard or Delicious\n"
    "JSON export; or any text, in which locations are found by their scheme (OneTab's lists too).\n"
    "--type html|csv|text|xbel|json forces a kind (pocket, instapaper and raindrop are csv; firefox,\n"
    "pinboard and delicious are json; onetab is text). With the method guess (the default) each\n"
    "location is filed under the innermost folder or the heading it stands under, or the first field\n"
    "of a comma-delimited line, added when missing, and under \"New\" when there is none; with selected\n"
    "every location goes to the existing category --category names. Locations already stored are\n"
    "passed over. Prints a summary; writes no history and no settings.\n"
    "With --from, loads a web browser's bookmarks instead: every Firefox-family or Chromium-family\n"
    "profile found in the home folder ($HOME), or the one --profile names, or PATH, a places.sqlite or\n"
    "a Bookmarks file. Each is filed under its folders; the browser's file is only read.\n";

namespace {

// Gathers the sources first and loads them in turn afterwards, so a profile that is not found is
// refused before anything is loaded. The caller has already turned away the options that do not go
// with --from.
int importBrowser(Store& store, const CommandOptions& p)
{
    const QString from = p.value(QStringLiteral("--from"), QString());
    const std::optional<QString> name = p.value(QStringLiteral("--profile"));
    std::vector<std::pair<QString, QString>> sources; // what is loaded, from which file
    // These two words, in lower case, stand for a browser family; other text is taken as a path. A
    // file that is itself called firefox can be given as ./firefox.
    if (from == QLatin1String("firefox") || from == QLatin1String("chromium")) {
        const BrowserFamily family =
            from == QLatin1String("firefox") ? BrowserFamily::Firefox : BrowserFamily::Chromium;
        for (const BrowserProfile& profile : findBrowserProfiles(browserHome())) {
            // Without --profile, every profile found of the family is taken. A name is compared
            // without regard to letter case and may match more than one profile; each match
            // becomes a source.
            if (profile.family == family && (!name || profile.name.compare(*name, Qt::CaseInsensitive) == 0))
                sources.emplace_back(profile.browser + QLatin1Char(' ') + profile.name,
                                     profile.bookmarksFile);
        }
        if (sources.empty()) {
            write(stderr, QStringLiteral("zendrel: no %1 profile found%2\n")
                              .arg(from, name ? QStringLiteral(" named ") + *name : QString()));
            return Refused;
        }
    } else {
        if (name)
            return usage(kImportHelp, QStringLiteral("--profile goes with --from firefox or chromium"));
        // The path serves as its own label in the progress display and the summary.
        sources.emplace_back(from, from);
    }
    // Remembers a failure without ending the loop: when the second of three sources fails, the
    // third is still loaded and the command returns Refused.
    int status = Success;
    for (const auto& [label, file] : sources) {
        BrowserLoad load(store, readBookmarksFile(file));
        {
            TerminalProgress progress(label);
            while (load.step())
                progress.show(load.percent());
        }
        const BrowserLoadSummary& s = load.summary();
        write(stdout, label + QStringLiteral(": ") + s.text() + QLatin1Char('\n'));
        if (!s.failure.isEmpty()) {
            write(stderr, QStringLiteral("zendrel: ") + s.failure + QLatin1Char('\n'));
            status = Refused;
        }
    }
    return status;
}

} // namespace

int importCommand(const CommandServices& services, const QStringList& args)
{
    Store& store = services.store;
    const CommandOptions p(args,
                           {QStringLiteral("--type"), QStringLiteral("--method"),
                            QStringLiteral("--category"), QStringLiteral("--from"),
                            QStringLiteral("--profile")},
                           {});
    if (!p.error().isEmpty())
        return usage(kImportHelp, p.error());
    // Branches off before the FILE checks, since --from goes without a FILE.
    if (p.has(QStringLiteral("--from"))) {
        // Allows one value for --from and one more for --profile if present: --from firefox --type
        // html makes two against a limit of one and is refused, while --from firefox --profile
        // work stays within its limit of two.
        if (!p.positionals().isEmpty() || p.valueCount() > 1 + (p.has(QStringLiteral("--profile")) ? 1 : 0))
            return usage(kImportHelp, QStringLiteral("--from takes only --profile"));
        return importBrowser(store, p);
    }
    if (p.has(QStringLiteral("--profile")))
        return usage(kImportHelp, QStringLiteral("--profile goes with --from"));
    if (p.positionals().size() != 1 || isBlank(p.positionals()[0]))
        return usage(kImportHelp, QStringLiteral("import takes one FILE"));
    // Several words share a type: pocket, instapaper and raindrop are read as comma-delimited,
    // onetab as text. The keys are matched exactly, so "HTML" is unknown.
    static const std::map<QString, ImportType> types = {
        {QStringLiteral("auto"), ImportType::Detected},
        {QStringLiteral("html"), ImportType::Html},
        {QStringLiteral("csv"), ImportType::CommaDelimited},
        {QStringLiteral("pocket"), ImportType::CommaDelimited},
        {QStringLiteral("instapaper"), ImportType::CommaDelimited},
        {QStringLiteral("raindrop"), ImportType::CommaDelimited},
        {QStringLiteral("text"), ImportType::Text},
        {QStringLiteral("onetab"), ImportType::Text},
        {QStringLiteral("xbel"), ImportType::Xbel},
        {QStringLiteral("json"), ImportType::Json},
        {QStringLiteral("firefox"), ImportType::Json},
        {QStringLiteral("pinboard"), ImportType::Json},
        {QStringLiteral("delicious"), ImportType::Json}};
    static const std::map<QString, CategoryMethod> methods = {
        {QStringLiteral("selected"), CategoryMethod::Selected},
        {QStringLiteral("guess"), CategoryMethod::BestGuess}};
    const QString type = p.value(QStringLiteral("--type"), QStringLiteral("auto"));
    const QString method = p.value(QStringLiteral("--method"), QStringLiteral("guess"));
    // This check and the next let the at calls below find their keys; at throws on a key that is
    // missing.
    if (!types.count(type))
        return usage(kImportHelp, QStringLiteral("unknown type ") + type);
    if (!methods.count(method))
        return usage(kImportHelp, QStringLiteral("unknown method ") + method);
    const std::optional<QString> category = p.value(QStringLiteral("--category"));
    // guess is the default, so --category alone is refused too: it needs --method selected beside
    // it.
    if (category && method != QLatin1String("selected"))
        return usage(kImportHelp, QStringLiteral("--category goes with --method selected"));

    // The options that the import window would hand to the run.
    ImportOptions options;
    options.fileName = cutToWidth(p.positionals()[0], kImportFileNameWidth);
    options.type = types.at(type);
    options.categoryMethod = methods.at(method);
    options.selectedCategory = category.value_or(QString());
    ImportRun run(store, options);
    {
        TerminalProgress progress(QStringLiteral("import"));
        if (run.start()) {
            // The batch is fetched in the condition, so Done ends the loop without another
            // progress update. NeedsCategory is answered within the same pass, before processBatch
            // is called again.
            for (ImportRun::Batch batch; (batch = run.processBatch()) != ImportRun::Batch::Done;) {
                // Nobody is there to ask: the location gets what closing the window gives.
                if (batch == ImportRun::Batch::NeedsCategory)
                    run.categoryAnswered(std::nullopt);
                progress.show(run.percentDone());
            }
        }
    }
    const ImportResult result = run.finish();
    // Only these two results go on to the summary; the others return without one.
    if (result != ImportResult::Completed && result != ImportResult::WriteFailed)
        return Refused;
    // A run stopped by a failed write still says what it stored before.
    write(stdout, run.summary().text() + QLatin1Char('\n'));
    // A failed write ends with Refused even though its summary was printed.
    return result == ImportResult::Completed ? Success : Refused;
}

} // namespace zendrel::CommandLine
