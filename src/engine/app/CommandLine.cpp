#include "engine/app/CommandLine.h"

#include "engine/app/DataFolder.h"
#include "engine/app/Startup.h"
#include "engine/commands/CommandOptions.h"
#include "engine/commands/CommandOutput.h"
#include "engine/commands/CommandServices.h"
#include "engine/commands/ExitStatus.h"
#include "engine/commands/LocationRows.h"
#include "engine/commands/OpenFiles.h"
#include "engine/commands/RowPrinter.h"
#include "engine/export/ExportRun.h"
#include "engine/import/BrowserLoad.h"
#include "engine/import/BrowserProfiles.h"
#include "engine/import/DatabaseMerge.h"
#include "engine/import/FavoritesLoad.h"
#include "engine/import/ImportChoices.h"
#include "engine/import/ImportRun.h"
#include "engine/locations/LocationSearch.h"
#include "engine/locations/ProposedKeyword.h"
#include "engine/reports/ReportFileWriter.h"
#include "engine/reports/ReportRun.h"
#include "platform/FavoritesFolder.h"
#include "platform/IniFile.h"
#include "platform/SettingsLocation.h"
#include "store/DataDictionary.h"
#include "store/DataFileCheck.h"
#include "store/Store.h"

#include <map>
#include <memory>
#include <QDir>
#include <QFileInfo>
#include <utility>
#include <vector>

namespace zendrel::CommandLine {

namespace {

const char* const kUsage =
    "Usage: zendrel [--data DIR | --user-data] [COMMAND [ARGUMENTS]]\n"
    "Without a command the desktop program starts.\n"
    "The data folder is DIR, else $ZENDREL_DATA, else the current folder; with --user-data, the user's\n"
    "data folder (~/.local/share/Zendrel, or ~/Zendrel where that already holds the data files).\n"
    "Commands:\n"
    "  add LOCATION [--description TEXT] [--category NAME] [--rating N] [--keyword TEXT] [--info TEXT]\n"
    "  list [--order description|location|category|rating|keyword] [--category NAME]\n"
    "  search WORDS... [--order description|location|category|rating|keyword]\n"
    "  category add NAME [--description TEXT]\n"
    "  category rename OLD NEW\n"
    "  category delete NAME [--yes]\n"
    "  category list\n"
    "  category fragment NAME KIND [--text TEXT | --delete]\n"
    "  category fragments NAME\n"
    "  export FILE [--type TYPE] [--order Location|Description] [--category NAME] [--site-info] [--ratings]\n"
    "  merge PATH [--add-categories]\n"
    "  favourites [FOLDER]\n"
    "  report description|location|category|rating|keyword|categories --pdf FILE\n"
    "  import FILE [--type html|csv|text] [--method selected|guess] [--category NAME]\n"
    "  import --from firefox|chromium|PATH [--profile NAME]\n"
    "  browsers\n"
    "  check\n"
    "Every command takes --help. --version prints the version.\n";

const char* const kAddHelp =
    "Usage: zendrel [--data DIR] add LOCATION [--description TEXT] [--category NAME] [--rating N]\n"
    "                                [--keyword TEXT] [--info TEXT]\n"
    "Adds one location. Its category must exist; the rating is a whole number from 0 to 10. Without\n"
    "--keyword the keyword is proposed from the location (the text before \"://\").\n";

int addCommand(const CommandServices& services, const QStringList& args)
{
    Store& store = services.store;
    const CommandOptions p(args,
                           {QStringLiteral("--description"), QStringLiteral("--category"),
                            QStringLiteral("--rating"), QStringLiteral("--keyword"),
                            QStringLiteral("--info")},
                           {});
    if (!p.error().isEmpty())
        return usage(kAddHelp, p.error());
    if (p.positionals().size() != 1)
        return usage(kAddHelp, QStringLiteral("add takes one LOCATION"));

    LocationRecord& url = store.buffers().URL;
    url.clear();
    url.location = p.positionals()[0];
    url.description = p.value(QStringLiteral("--description"), QString());
    url.category = p.value(QStringLiteral("--category"), QString());
    url.siteInfo = p.value(QStringLiteral("--info"), QString());
    if (const auto rating = p.value(QStringLiteral("--rating"))) {
        bool ok = false;
        const int n = rating->trimmed().toInt(&ok);
        if (!ok || n < 0 || n > kHighestRating) {
            MessageArgs a;
            a.field = QStringLiteral("URL:Rating");
            a.message = QStringLiteral("0 and %1").arg(kHighestRating);
            store.reporter().report(Message::ValueOutOfRange, a);
            return Refused;
        }
        url.rating = n;
    }
    url.keyword = p.value(QStringLiteral("--keyword"), QString());
    if (!p.has(QStringLiteral("--keyword")))
        url.keyword = proposedKeyword(url.location);

    OpenFiles files(store.locations());
    return store.locations().fileManager().insert(InsertMode::Ordinary) == Outcome::Done ? Success : Refused;
}

const char* const kListHelp =
    "Usage: zendrel [--data DIR] list [--order description|location|category|rating|keyword] [--category "
    "NAME]\n"
    "Lists the locations, one per line: location, description, category, rating, keyword, separated by\n"
    "tabs. A tab, line break or backslash in a value is written as \\t, \\n, \\\\; any other control\n"
    "character as \\xHH.\n";

int listCommand(const CommandServices& services, const QStringList& args)
{
    Store& store = services.store;
    const CommandOptions p(args, {QStringLiteral("--order"), QStringLiteral("--category")}, {});
    if (!p.error().isEmpty())
        return usage(kListHelp, p.error());
    if (!p.positionals().isEmpty())
        return usage(kListHelp, QStringLiteral("list takes no arguments"));
    int key = LocationKey::ByDescription;
    if (const auto order = p.value(QStringLiteral("--order"))) {
        const std::optional<int> found = LocationRows::orderKey(*order);
        if (!found)
            return usage(kListHelp, QStringLiteral("unknown order ") + *order);
        key = *found;
    }
    const std::optional<QString> category = p.value(QStringLiteral("--category"));
    const bool oneCategory = category.has_value();

    OpenFiles files(store.locations());
    FileManager& fm = store.locations().fileManager();
    if (!fm.ensureOpen())
        return Refused;
    // The list shows one state of the file, whatever another process commits meanwhile.
    const ReadSnapshot snapshot(store.engine());
    if (!snapshot.status().ok()) {
        store.reporter().report(Message::RecordHeldElsewhere, fm.messageArgs(snapshot.status()));
        return Refused;
    }
    LocationRecord& url = store.buffers().URL;
    url.clear();
    if (oneCategory) {
        key = LocationKey::ByCategory;
        url.category = *category;
        fm.setOrderFromBuffer(key);
    } else {
        fm.setOrder(key);
    }
    const QString wanted = keyFold(cutToWidth(oneCategory ? *category : QString(), 30));
    RowPrinter rows;
    Outcome o;
    while ((o = fm.next()) == Outcome::Done) {
        if (oneCategory && keyFold(url.category) != wanted)
            break;
        LocationRows::print(rows, url.location.toUtf8(), url.description.toUtf8(), url.category.toUtf8(),
                            url.rating, url.keyword.toUtf8());
    }
    rows.finish();
    if (o != Outcome::NoRecord && o != Outcome::Done) {
        fm.reportReadFailure(o);
        return Refused;
    }
    return Success;
}

const char* const kSearchHelp =
    "Usage: zendrel [--data DIR] search WORDS... [--order description|location|category|rating|keyword]\n"
    "Lists the locations in which every word begins a word of the location, description, keyword,\n"
    "category or site information (letter case and accents ignored; punctuation separates words, so\n"
    "\"qtbase\" finds github.com/qt/qtbase). Printed as list prints, by description unless --order.\n";

// The locations in which every word begins a word of the location, description, keyword, category or
// site information, found through the full-text index and printed as `list` prints them.
int searchCommand(const CommandServices& services, const QStringList& args)
{
    Store& store = services.store;
    const char* const help = kSearchHelp;
    const CommandOptions p(args, {QStringLiteral("--order")}, {});
    if (!p.error().isEmpty())
        return usage(help, p.error());
    const LocationSearch words(p.positionals().join(QLatin1Char(' ')));
    if (words.isEmpty())
        return usage(help, QStringLiteral("search needs a word"));
    int key = LocationKey::ByDescription;
    if (const auto order = p.value(QStringLiteral("--order"))) {
        const std::optional<int> found = LocationRows::orderKey(*order);
        if (!found)
            return usage(help, QStringLiteral("unknown order ") + *order);
        key = *found;
    }
    OpenFiles files(store.locations());
    FileManager& fm = store.locations().fileManager();
    if (!fm.ensureOpen())
        return Refused;
    const ReadSnapshot snapshot(store.engine());
    if (!snapshot.status().ok()) {
        store.reporter().report(Message::RecordHeldElsewhere, fm.messageArgs(snapshot.status()));
        return Refused;
    }
    KeyedView view(*fm.file());
    view.setKeyOrder(key);
    view.setFilter(words.condition());
    // Printed from the stored bytes: a match of a common word may be most of the catalogue.
    RowPrinter rows;
    const EngineStatus s = view.forEachRow(
        [&rows](SqliteStatement& row) {
            constexpr int kFirstField = 2; // after the position and the change
            LocationRows::print(rows, row.columnUtf8(kFirstField + LocationField::Location),
                                row.columnUtf8(kFirstField + LocationField::Description),
                                row.columnUtf8(kFirstField + LocationField::Category),
                                row.columnInt(kFirstField + LocationField::Rating),
                                row.columnUtf8(kFirstField + LocationField::Keyword));
            return true;
        },
        {LocationField::Location, LocationField::Description, LocationField::Category, LocationField::Rating,
         LocationField::Keyword});
    if (!s.ok()) {
        store.reporter().report(s.result == EngineResult::Busy ? Message::RecordHeldElsewhere
                                                               : Message::RecordRetrievalError,
                                fm.messageArgs(s));
        return Refused;
    }
    rows.finish();
    return Success;
}

const char* const kCategoryHelp =
    "Usage: zendrel [--data DIR] category add NAME [--description TEXT]\n"
    "       zendrel [--data DIR] category rename OLD NEW\n"
    "       zendrel [--data DIR] category delete NAME [--yes]\n"
    "       zendrel [--data DIR] category list\n"
    "       zendrel [--data DIR] category fragment NAME KIND [--text TEXT | --delete]\n"
    "       zendrel [--data DIR] category fragments NAME\n"
    "KIND is one of \"Replace Title\", \"Before Category\", \"Before Category Title\",\n"
    "\"After Category Title\", \"After Category\". A fragment is set, replaced or deleted; fragments lists\n"
    "them, one line each: kind, tab, text.\n"
    "A rename carries the category's locations and HTML fragments along; a delete removes them too and\n"
    "is only done with --yes.\n";

// Positions the fragments file at the first fragment of a category and reads it.
Outcome firstFragment(Store& store, const QString& category)
{
    FileManager& fm = store.fragments().fileManager();
    store.buffers().HTM.clear();
    store.buffers().HTM.category = category;
    fm.setOrderFromBuffer(FragmentKey::ByCategoryKind);
    return fm.next();
}

bool isFragmentOf(Store& store, const QString& category)
{
    return keyFold(store.buffers().HTM.category) == keyFold(cutToWidth(category, 30));
}

int fragment(Store& store, const QString& name, const QString& kindText, const CommandOptions& p)
{
    QString kind;
    for (const char* k : kHtmlKinds)
        if (kindText.compare(QLatin1String(k), Qt::CaseInsensitive) == 0)
            kind = QLatin1String(k);
    if (kind.isEmpty())
        return usage(kCategoryHelp, QStringLiteral("unknown fragment kind ") + kindText);
    const bool remove = p.isSet(QStringLiteral("--delete"));
    const std::optional<QString> text = p.value(QStringLiteral("--text"));
    if (remove == text.has_value())
        return usage(kCategoryHelp, QStringLiteral("fragment needs either --text or --delete"));

    RelationManager& fragments = store.fragments();
    FileManager& fm = fragments.fileManager();
    OpenFiles files(fragments);
    // The fragment's category must exist, as the category form that owns fragments guarantees.
    store.buffers().CAT.clear();
    store.buffers().CAT.category = name;
    const Outcome found = store.categories().fileManager().tryFetch(CategoryKey::ByCategory);
    if (found != Outcome::Done) {
        if (found != Outcome::NotOpen) {
            MessageArgs a;
            a.field = QStringLiteral("HTM:Category");
            a.message = QStringLiteral("Categories");
            store.reporter().report(Message::FieldNotInFile, a);
        }
        return Refused;
    }
    FragmentRecord& htm = store.buffers().HTM;
    htm.clear();
    htm.category = store.buffers().CAT.category;
    htm.typeOfHtml = kind;
    const Outcome existing = fm.tryFetch(FragmentKey::ByCategoryKind);
    if (existing != Outcome::Done && existing != Outcome::NoRecord) {
        fm.reportReadFailure(existing);
        return Refused;
    }
    if (remove) {
        if (existing == Outcome::NoRecord)
            return Success;
        return fragments.deleteRecord(DeleteMode::NoConfirm) == Outcome::Done ? Success : Refused;
    }
    htm.htmlToAdd = *text;
    if (existing == Outcome::Done)
        return fragments.update() == Outcome::Done ? Success : Refused;
    return fm.insert(InsertMode::Ordinary) == Outcome::Done ? Success : Refused;
}

int fragments(Store& store, const QString& name)
{
    OpenFiles files(store.fragments());
    if (!store.fragments().fileManager().ensureOpen())
        return Refused;
    RowPrinter rows;
    Outcome o = firstFragment(store, name);
    for (; o == Outcome::Done && isFragmentOf(store, name); o = store.fragments().fileManager().next())
        rows.print({store.buffers().HTM.typeOfHtml.toUtf8(), store.buffers().HTM.htmlToAdd.toUtf8()});
    rows.finish();
    if (o != Outcome::Done && o != Outcome::NoRecord) {
        store.fragments().fileManager().reportReadFailure(o);
        return Refused;
    }
    return Success;
}

int categoryCommand(const CommandServices& services, const QStringList& args)
{
    Store& store = services.store;
    const CommandOptions p(args, {QStringLiteral("--description"), QStringLiteral("--text")},
                           {QStringLiteral("--yes"), QStringLiteral("--delete")});
    if (args.isEmpty())
        return usage(kCategoryHelp);
    if (!p.error().isEmpty())
        return usage(kCategoryHelp, p.error());
    const QString action = p.positionals().value(0);
    const QStringList names = p.positionals().mid(1);
    for (const QString& n : names)
        if (isBlank(n))
            return usage(kCategoryHelp, QStringLiteral("a category name cannot be blank"));

    RelationManager& categories = store.categories();
    FileManager& fm = categories.fileManager();
    CategoryRecord& cat = store.buffers().CAT;
    OpenFiles files(categories);

    if (action == QLatin1String("add") && names.size() == 1) {
        cat.clear();
        cat.category = names[0];
        cat.description = p.value(QStringLiteral("--description"), QString());
        return fm.insert(InsertMode::Ordinary) == Outcome::Done ? Success : Refused;
    }
    if (action == QLatin1String("rename") && names.size() == 2) {
        cat.clear();
        cat.category = names[0];
        if (fm.fetch(CategoryKey::ByCategory) != Outcome::Done)
            return Refused;
        cat.category = names[1];
        return categories.update() == Outcome::Done ? Success : Refused;
    }
    if (action == QLatin1String("delete") && names.size() == 1) {
        cat.clear();
        cat.category = names[0];
        if (fm.fetch(CategoryKey::ByCategory) != Outcome::Done)
            return Refused;
        StandardErrorMessages answers(p.isSet(QStringLiteral("--yes")) ? MessageAnswer::Yes
                                                                       : MessageAnswer::No);
        MessageService& previous = store.reporter().messageService();
        store.reporter().setMessageService(answers);
        const Outcome o = categories.deleteRecord(DeleteMode::Confirm);
        store.reporter().setMessageService(previous);
        return o == Outcome::Done ? Success : Refused;
    }
    if (action == QLatin1String("fragment") && names.size() == 2)
        return fragment(store, names[0], names[1], p);
    if (action == QLatin1String("fragments") && names.size() == 1)
        return fragments(store, names[0]);
    if (action == QLatin1String("list") && names.isEmpty()) {
        if (!fm.ensureOpen())
            return Refused;
        fm.setOrder(CategoryKey::ByCategory);
        RowPrinter rows;
        Outcome o;
        while ((o = fm.next()) == Outcome::Done)
            rows.print({cat.category.toUtf8(), cat.description.toUtf8()});
        rows.finish();
        if (o != Outcome::NoRecord) {
            fm.reportReadFailure(o);
            return Refused;
        }
        return Success;
    }
    return usage(kCategoryHelp, QStringLiteral("unknown category command"));
}

const char* const kExportHelp =
    "Usage: zendrel [--data DIR] export FILE [--type table|simple|frame|ascii|csv|bookmarks]\n"
    "           [--order Location|Description] [--category NAME] [--site-info] [--ratings]\n"
    "Exports the catalogue to FILE, which is replaced once the new export is complete. The type is\n"
    "table unless given, in any letter case; the window's names (\"HTML - Table\", \"HTML - Simple\",\n"
    "\"HTML - Frame\", \"ASCII\", \"Comma-Delimited\") are taken as spelt. frame also writes the frame "
    "set's\n"
    "pages beside FILE, with body tags unless Settings/BodyInFrame in ZENDRL.INI is 1. The order within\n"
    "a category is Location unless given; Description lists every location by description instead.\n"
    "--category exports that category alone (letter case ignored). The name of FILE may have up to 255\n"
    "characters. bookmarks (\"Bookmark File\") writes the bookmark file web browsers import, a folder per\n"
    "category. Writes no history and no settings.\n";

constexpr int kExportFileNameWidth = decltype(GlobalValues::ExportFileName)::width();

// A type as a shell user types it: its short name in any letter case, or the window's name.
QString exportTypeFromCommandLine(const QString& typed)
{
    static const std::pair<const char*, const char*> kTypes[] = {
        {"table", "HTML - Table"}, {"simple", "HTML - Simple"}, {"frame", "HTML - Frame"},
        {"ascii", "ASCII"},        {"csv", "Comma-Delimited"},  {"bookmarks", "Bookmark File"},
    };
    for (const auto& [shortName, name] : kTypes) {
        if (typed.compare(QLatin1String(shortName), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(name);
    }
    return typed;
}

int exportCommand(const CommandServices& services, const QStringList& args)
{
    Store& store = services.store;
    const CommandOptions p(
        args, {QStringLiteral("--type"), QStringLiteral("--order"), QStringLiteral("--category")},
        {QStringLiteral("--site-info"), QStringLiteral("--ratings")});
    if (!p.error().isEmpty())
        return usage(kExportHelp, p.error());
    if (p.positionals().size() != 1 || isBlank(p.positionals()[0]))
        return usage(kExportHelp, QStringLiteral("export takes one FILE"));
    // The name is never cut: a shorter one would be another file.
    if (characterCount(withoutTrailingBlanks(p.positionals()[0])) > kExportFileNameWidth)
        return usage(
            kExportHelp,
            QStringLiteral("the name of FILE is longer than %1 characters").arg(kExportFileNameWidth));
    const QString type =
        exportTypeFromCommandLine(p.value(QStringLiteral("--type"), QStringLiteral("HTML - Table")));
    if (!exportTypeNamed(type))
        return usage(kExportHelp,
                     QStringLiteral("unknown type ") + p.value(QStringLiteral("--type"), QString()));
    const QString order = p.value(QStringLiteral("--order"), QStringLiteral("Location"));
    if (order != QLatin1String("Location") && order != QLatin1String("Description"))
        return usage(kExportHelp, QStringLiteral("unknown order ") + order);

    // The shared values that the export window would leave for the run; nothing is kept afterwards.
    GlobalValues& g = store.globals();
    g.ExportFileName = p.positionals()[0];
    g.ExportType = type;
    g.ExportOrder = order;
    const std::optional<QString> category = p.value(QStringLiteral("--category"));
    g.ExportCategories = category ? QStringLiteral("Selected") : QStringLiteral("All");
    store.buffers().CAT.clear();
    store.buffers().CAT.category = category.value_or(QString());
    g.ExportSiteInfo = p.isSet(QStringLiteral("--site-info")) ? 1 : 0;
    g.ExportRatings = p.isSet(QStringLiteral("--ratings")) ? 1 : 0;
    // As the frame reads it: only BodyInFrame=1 drops the body tags of the frame set's pages.
    bool isNumber = false;
    const double bodyInFrame = IniFile(settingsFile(QStringLiteral("ZENDRL.INI")))
                                   .value(QStringLiteral("Settings"), QStringLiteral("BodyInFrame"))
                                   .trimmed()
                                   .toDouble(&isNumber);
    g.FrameBodyTags = isNumber && bodyInFrame == 1.0 ? 0 : 1;

    StandardErrorStop stop;
    ExportRun run(store, stop);
    return run.run() == ExportResult::Completed ? Success : Refused;
}

const char* const kBrowsersHelp =
    "Usage: zendrel browsers\n"
    "Lists the web browser profiles found in the home folder ($HOME): the browser, the profile, its\n"
    "number of bookmarks and its bookmarks file, tab-separated.\n";

int browsersCommand(const QStringList& args)
{
    const CommandOptions p(args, {}, {});
    if (!p.error().isEmpty() || !p.positionals().isEmpty())
        return usage(kBrowsersHelp,
                     p.error().isEmpty() ? QStringLiteral("browsers takes no argument") : p.error());
    for (const BrowserProfile& profile : findBrowserProfiles(browserHome())) {
        const BrowserReading r = readBookmarksFile(profile.bookmarksFile);
        write(stdout,
              QStringList{profile.browser, profile.name,
                          r.failure.isEmpty() ? QString::number(r.bookmarks.size()) : QStringLiteral("?"),
                          profile.bookmarksFile}
                      .join(QLatin1Char('\t')) +
                  QLatin1Char('\n'));
    }
    return Success;
}

const char* const kImportHelp =
    "Usage: zendrel [--data DIR] import FILE [--type html|csv|text] [--method selected|guess] [--category "
    "NAME]\n"
    "Imports the locations of FILE: an HTML document or a browser's bookmark file (html, the default), a\n"
    "comma-delimited file as the export writes it (csv), or any text, in which locations are found by\n"
    "their scheme (text). With the method guess (the default) each location is filed under the folder or\n"
    "heading it stands under, or the first field of a comma-delimited line, added when missing, and\n"
    "under \"New\" when there is none; with selected every location goes to the existing category\n"
    "--category names. Locations already stored are passed over. Prints a summary; writes no history and\n"
    "no settings.\n"
    "With --from, loads a web browser's bookmarks instead: every Firefox-family or Chromium-family\n"
    "profile found in the home folder ($HOME), or the one --profile names, or PATH, a places.sqlite or\n"
    "a Bookmarks file. Each is filed under its folders; the browser's file is only read.\n";

int importBrowser(Store& store, const CommandOptions& p)
{
    const QString from = p.value(QStringLiteral("--from"), QString());
    const std::optional<QString> name = p.value(QStringLiteral("--profile"));
    std::vector<std::pair<QString, QString>> sources; // what is loaded, from which file
    if (from == QLatin1String("firefox") || from == QLatin1String("chromium")) {
        const BrowserFamily family =
            from == QLatin1String("firefox") ? BrowserFamily::Firefox : BrowserFamily::Chromium;
        for (const BrowserProfile& profile : findBrowserProfiles(browserHome())) {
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
        sources.emplace_back(from, from);
    }
    int status = Success;
    for (const auto& [label, file] : sources) {
        BrowserLoad load(store, readBookmarksFile(file));
        while (load.step()) {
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
    if (p.has(QStringLiteral("--from"))) {
        if (!p.positionals().isEmpty() || p.valueCount() > 1 + (p.has(QStringLiteral("--profile")) ? 1 : 0))
            return usage(kImportHelp, QStringLiteral("--from takes only --profile"));
        return importBrowser(store, p);
    }
    if (p.has(QStringLiteral("--profile")))
        return usage(kImportHelp, QStringLiteral("--profile goes with --from"));
    if (p.positionals().size() != 1 || isBlank(p.positionals()[0]))
        return usage(kImportHelp, QStringLiteral("import takes one FILE"));
    static const std::map<QString, const char*> types = {
        {QStringLiteral("html"), ImportChoices::kHtmlDocument},
        {QStringLiteral("csv"), ImportChoices::kCommaDelimited},
        {QStringLiteral("text"), ImportChoices::kAnyText}};
    static const std::map<QString, const char*> methods = {
        {QStringLiteral("selected"), ImportChoices::kSelectedCategory},
        {QStringLiteral("guess"), ImportChoices::kMakeBestGuess}};
    const QString type = p.value(QStringLiteral("--type"), QStringLiteral("html"));
    const QString method = p.value(QStringLiteral("--method"), QStringLiteral("guess"));
    if (!types.count(type))
        return usage(kImportHelp, QStringLiteral("unknown type ") + type);
    if (!methods.count(method))
        return usage(kImportHelp, QStringLiteral("unknown method ") + method);
    const std::optional<QString> category = p.value(QStringLiteral("--category"));
    if (category && method != QLatin1String("selected"))
        return usage(kImportHelp, QStringLiteral("--category goes with --method selected"));

    // The shared values that the import window would leave for the run.
    GlobalValues& g = store.globals();
    g.ImportFileName = p.positionals()[0];
    g.ImportType = QString::fromLatin1(types.at(type));
    g.ImportCategoryMethod = QString::fromLatin1(methods.at(method));
    store.buffers().CAT.clear();
    store.buffers().CAT.category = category.value_or(QString());

    ImportRun run(store);
    const ImportResult result = run.run();
    if (result != ImportResult::Completed)
        return Refused;
    write(stdout, run.summary().text() + QLatin1Char('\n'));
    return Success;
}

const char* const kMergeHelp =
    "Usage: zendrel [--data DIR] merge PATH [--add-categories]\n"
    "Adds the locations of another Zendrel database, PATH being its locations file (URL_L.TPS), with\n"
    "their descriptions, categories, ratings, keywords and site information. The other database is only\n"
    "read. A location already stored, or whose category this database lacks, is refused; each kind of\n"
    "refusal is shown once. --add-categories first adds the other database's missing categories with\n"
    "their HTML fragments (from URL_C.TPS and URL_H.TPS beside PATH). Prints a summary.\n";

int mergeCommand(const CommandServices& services, const QStringList& args)
{
    Store& store = services.store;
    const CommandOptions p(args, {}, {QStringLiteral("--add-categories")});
    if (!p.error().isEmpty() || p.positionals().size() != 1)
        return usage(kMergeHelp, p.error().isEmpty() ? QStringLiteral("merge needs one PATH") : p.error());
    const QString path = p.positionals().front();
    if (!DatabaseMerge::isMergeableName(path)) {
        write(stderr, QStringLiteral("Cannot Import: You can only import from databases created by Zendrel "
                                     "version 1.5 and above.\n"));
        return Refused;
    }
    DatabaseMerge run(store, services.messages, path,
                      p.isSet(QStringLiteral("--add-categories")) ? MergeCategories::AddMissing
                                                                  : MergeCategories::Leave,
                      RefusalQuestion::GoOn);
    if (!run.open()) {
        write(stderr, QStringLiteral("zendrel: ") + run.failure() + QLatin1Char('\n'));
        return Refused;
    }
    while (run.step()) {
    }
    if (!run.failure().isEmpty()) {
        write(stderr, QStringLiteral("zendrel: ") + run.failure() + QLatin1Char('\n'));
        return Refused;
    }
    const MergeSummary& s = run.summary();
    QString text =
        QStringLiteral("read %1, added %2, already stored %3, category missing %4, other refusals %5\n")
            .arg(s.read)
            .arg(s.added)
            .arg(s.alreadyStored)
            .arg(s.missingCategory)
            .arg(s.otherRefusals);
    if (!s.firstOtherRefusal.isEmpty())
        text += QStringLiteral("first other refusal: ") + s.firstOtherRefusal + QLatin1Char('\n');
    if (p.isSet(QStringLiteral("--add-categories")))
        text += QStringLiteral("categories added %1, HTML fragments added %2\n")
                    .arg(s.categoriesAdded)
                    .arg(s.fragmentsAdded);
    write(stdout, text);
    return Success;
}

const char* const kFavouritesHelp =
    "Usage: zendrel [--data DIR] favourites [FOLDER]\n"
    "Adds every internet shortcut (.url) and desktop link (.desktop of Type=Link) below FOLDER, or\n"
    "below the favourites folder (Settings/Favorites in ZENDRL.INI, else ~/Favorites), filed under\n"
    "categories named after their folders. Locations already stored are passed over. Prints a summary.\n";

int favouritesCommand(const CommandServices& services, const QStringList& args)
{
    Store& store = services.store;
    const CommandOptions p(args, {}, {});
    if (!p.error().isEmpty() || p.positionals().size() > 1)
        return usage(kFavouritesHelp,
                     p.error().isEmpty() ? QStringLiteral("favourites takes one FOLDER") : p.error());
    const QString folder = p.positionals().isEmpty()
                               ? FavoritesFolder().path()
                               : QDir::toNativeSeparators(QDir(p.positionals().front()).absolutePath());
    if (!QFileInfo(folder).isDir()) {
        write(stderr, QStringLiteral("zendrel: the favourites folder %1 does not exist\n").arg(folder));
        return Refused;
    }
    FavoritesLoad load(store, listFavorites(folder));
    while (load.step()) {
    }
    const FavoritesSummary& s = load.summary();
    write(stdout,
          QStringLiteral(
              "files %1, shortcuts %2, added %3, already stored %4, refused %5, categories added %6\n")
              .arg(s.listed)
              .arg(s.shortcuts)
              .arg(s.added)
              .arg(s.alreadyStored)
              .arg(s.refused)
              .arg(s.categoriesAdded));
    if (!s.failure.isEmpty()) {
        write(stderr, QStringLiteral("zendrel: the load stopped: ") + s.failure + QLatin1Char('\n'));
        return Refused;
    }
    return Success;
}

const char* const kReportHelp =
    "Usage: zendrel [--data DIR] report description|location|category|rating|keyword|categories --pdf FILE\n"
    "Writes the printed report as a PDF document: every location in the order named, or every\n"
    "category. FILE is replaced once the document is complete. When there is nothing to print, nothing\n"
    "is written and the exit status is 1.\n";

int reportCommand(const CommandServices& services, const QStringList& args)
{
    Store& store = services.store;
    ReportFileWriter* writer = services.reports;
    const CommandOptions p(args, {QStringLiteral("--pdf")}, {});
    if (!p.error().isEmpty())
        return usage(kReportHelp, p.error());
    if (p.positionals().size() != 1)
        return usage(kReportHelp, QStringLiteral("report takes one report name: ") + reportCommandNames());
    const std::optional<ReportKind> kind = reportKindNamed(p.positionals()[0]);
    if (!kind)
        return usage(kReportHelp, QStringLiteral("unknown report ") + p.positionals()[0]);
    const std::optional<QString> pdf = p.value(QStringLiteral("--pdf"));
    if (!pdf || isBlank(*pdf))
        return usage(kReportHelp, QStringLiteral("report needs --pdf FILE"));
    if (!writer) {
        write(stderr, QStringLiteral("zendrel: this program cannot paint reports\n"));
        return Refused;
    }
    QString error;
    const std::unique_ptr<ReportDocument> document = writer->create(*pdf, error);
    MessageArgs failed;
    failed.file = *pdf;
    if (!document) {
        failed.errorText = error;
        store.reporter().report(Message::FileAccessError, failed);
        return Refused;
    }
    ReportRun run(store, *kind, writer->metrics(), *document);
    if (run.run() != ReportResult::Completed)
        return Refused;
    if (!document->commit(error)) {
        failed.errorText = error;
        store.reporter().report(Message::FileAccessError, failed);
        return Refused;
    }
    return Success;
}

const char* const kCheckHelp =
    "Usage: zendrel [--data DIR] check\n"
    "Checks every data file of the data folder without changing it (SQLite's integrity check, then the\n"
    "stored layout) and prints one line per file: its name, a colon, and ok, damaged or not found,\n"
    "with what was found. Exits 1 when any file is damaged.\n";

int checkCommand(const QString& folder, const QStringList& args)
{
    const CommandOptions p(args, {}, {});
    if (!p.error().isEmpty() || !p.positionals().isEmpty())
        return usage(kCheckHelp,
                     p.error().isEmpty() ? QStringLiteral("check takes no arguments") : p.error());
    QByteArray out;
    bool damaged = false;
    for (const DataFileCheck::Finding& f : DataFileCheck(folder).run()) {
        const char* state = f.state == DataFileCheck::State::Sound     ? "ok"
                            : f.state == DataFileCheck::State::Missing ? "not found"
                                                                       : "damaged";
        damaged = damaged || f.state == DataFileCheck::State::Damaged;
        out += f.fileName.toUtf8() + ": " + state;
        if (!f.detail.isEmpty() && f.state != DataFileCheck::State::Missing) {
            out += " (";
            appendEscaped(out, f.detail.toUtf8());
            out += ')';
        }
        out += '\n';
    }
    std::fwrite(out.constData(), 1, std::size_t(out.size()), stdout);
    return damaged ? Refused : Success;
}

QString commandOf(const QStringList& arguments)
{
    QStringList args = arguments;
    while (!args.isEmpty() && (args.first() == QLatin1String("--user-data") ||
                               (args.size() >= 2 && args.first() == QLatin1String("--data"))))
        args = args.mid(args.first() == QLatin1String("--data") ? 2 : 1);
    return args.value(0);
}

int runCommand(Store& store, MessageService& messages, const QString& command, const QStringList& args,
               ReportFileWriter* reports)
{
    const CommandServices services{store, messages, reports};
    if (command == QLatin1String("add"))
        return addCommand(services, args);
    if (command == QLatin1String("list"))
        return listCommand(services, args);
    if (command == QLatin1String("search"))
        return searchCommand(services, args);
    if (command == QLatin1String("category"))
        return categoryCommand(services, args);
    if (command == QLatin1String("export"))
        return exportCommand(services, args);
    if (command == QLatin1String("import"))
        return importCommand(services, args);
    if (command == QLatin1String("merge"))
        return mergeCommand(services, args);
    if (command == QLatin1String("favourites"))
        return favouritesCommand(services, args);
    if (command == QLatin1String("report"))
        return reportCommand(services, args);
    MessageArgs a;
    a.message = command;
    store.reporter().report(Message::ProcedureNotDefined, a);
    return Refused;
}

} // namespace

bool needsPainting(const QStringList& arguments)
{
    // Its help is only text.
    return commandOf(arguments) == QLatin1String("report") && !arguments.contains(QLatin1String("--help")) &&
           !arguments.contains(QLatin1String("-h"));
}

QString dataFolder(const QStringList& arguments)
{
    const qsizetype at = arguments.indexOf(QStringLiteral("--data"));
    const QString named = at >= 0 && at + 1 < arguments.size() ? arguments[at + 1] : QString();
    const DataFallback fallback = arguments.contains(QStringLiteral("--user-data"))
                                      ? DataFallback::UserFolder
                                      : DataFallback::CurrentFolder;
    return chooseDataFolder(named, fallback, systemDataFolderPlaces());
}

static QStringList withoutDataOption(const QStringList& arguments)
{
    QStringList rest = arguments;
    rest.removeAll(QStringLiteral("--user-data"));
    const qsizetype at = rest.indexOf(QStringLiteral("--data"));
    if (at >= 0) {
        rest.removeAt(at);
        if (at < rest.size())
            rest.removeAt(at);
    }
    return rest;
}

// The data file that a command only reads, for the commands that write none; null for the others.
static const char* fileReadOnly(const QString& command, const QStringList& args)
{
    if (command == QLatin1String("list") || command == QLatin1String("export") ||
        command == QLatin1String("search"))
        return kLocationsFileName;
    if (command == QLatin1String("category") && !args.isEmpty()) {
        if (args.first() == QLatin1String("list"))
            return kCategoriesFileName;
        if (args.first() == QLatin1String("fragments"))
            return kFragmentsFileName;
    }
    return nullptr;
}

bool isCommand(const QStringList& arguments)
{
    // --data without a folder is a usage error, never the desktop program in the current directory.
    const qsizetype at = arguments.indexOf(QStringLiteral("--data"));
    if (at >= 0 && (at + 1 >= arguments.size() || arguments[at + 1].trimmed().isEmpty()))
        return true;
    return !withoutDataOption(arguments).isEmpty();
}

int run(const QStringList& arguments)
{
    return run(arguments, nullptr);
}

int run(const QStringList& arguments, ReportFileWriter* reports)
{
    // --data and --user-data are global options: they stand before the command.
    QStringList args = arguments;
    QString folder;
    DataFallback fallback = DataFallback::CurrentFolder;
    while (!args.isEmpty() &&
           (args.first() == QLatin1String("--data") || args.first() == QLatin1String("--user-data"))) {
        if (args.first() == QLatin1String("--user-data")) {
            fallback = DataFallback::UserFolder;
            args.removeFirst();
            continue;
        }
        if (args.size() < 2 || args[1].trimmed().isEmpty())
            return usage(kUsage, QStringLiteral("--data needs a folder"));
        folder = args[1];
        args = args.mid(2);
    }
    if (args.isEmpty())
        return usage(kUsage);
    const QString command = args.takeFirst();
    if (command == QLatin1String("--version")) {
        write(stdout, QStringLiteral("Zendrel %1\n").arg(QLatin1String(Startup::kProgramVersion)));
        return Success;
    }
    if (command == QLatin1String("--help") || command == QLatin1String("-h")) {
        write(stdout, QString::fromUtf8(kUsage));
        return Success;
    }
    static const std::map<QString, const char*> helpOf = {
        {QStringLiteral("add"), kAddHelp},
        {QStringLiteral("list"), kListHelp},
        {QStringLiteral("category"), kCategoryHelp},
        {QStringLiteral("export"), kExportHelp},
        {QStringLiteral("import"), kImportHelp},
        {QStringLiteral("merge"), kMergeHelp},
        {QStringLiteral("favourites"), kFavouritesHelp},
        {QStringLiteral("report"), kReportHelp},
        {QStringLiteral("browsers"), kBrowsersHelp},
        {QStringLiteral("check"), kCheckHelp},
        {QStringLiteral("search"), kSearchHelp},
    };
    const auto known = helpOf.find(command);
    if (known == helpOf.end())
        return usage(kUsage, QStringLiteral("unknown command ") + command);
    // Asking for help touches no data folder, so it answers wherever the folder is or is not.
    if (args.contains(QLatin1String("--help")) || args.contains(QLatin1String("-h"))) {
        write(stdout, QString::fromUtf8(known->second));
        return Success;
    }
    // Only reads the browsers' files: no data folder.
    if (command == QLatin1String("browsers"))
        return browsersCommand(args);
    folder = chooseDataFolder(folder, fallback, systemDataFolderPlaces());
    // A command that only reads makes no data file: one run in the wrong folder leaves nothing behind.
    const char* readsOnly = fileReadOnly(command, args);
    if (!readsOnly && !QDir().mkpath(folder)) {
        write(stderr, QStringLiteral("zendrel: the data folder %1 cannot be made\n").arg(folder));
        return Refused;
    }

    // The check opens nothing through the managers, so that it changes nothing.
    if (command == QLatin1String("check"))
        return checkCommand(folder, args);

    StandardErrorMessages messages;
    Store store(folder, messages);
    if (readsOnly) {
        store.setMissingDataFiles(Store::MissingDataFiles::ReadAsEmpty);
        const QString name = QString::fromLatin1(readsOnly) + QLatin1String(kDataFileExtension);
        if (!args.contains(QStringLiteral("--help")) && !args.contains(QStringLiteral("-h")) &&
            !QFileInfo::exists(QDir(folder).filePath(name)))
            write(stderr, QStringLiteral("zendrel: %1 holds no %2; read as empty\n")
                              .arg(QDir::toNativeSeparators(folder), name));
    }
    store.globals().WorkFileName = QStringLiteral("bookmark.htm");
    store.globals().ProgramVersion = QString::fromLatin1(Startup::kProgramVersion);
    const int status = runCommand(store, messages, command, args, reports);
    // A message that would end the desktop program ends the command as refused.
    return store.reporter().endRequested() && status != UsageError ? int(Refused) : status;
}

} // namespace zendrel::CommandLine
