/*
 * Runs the category subcommands, which add, rename, delete and list categories and maintain their
 * HTML fragments. categoryCommand() parses the options once, checks the names and picks the branch
 * by subcommand and number of names; the fragment work goes to fragment() and fragments(). Changes
 * to an existing record follow one pattern: a fetch makes it the file manager's current record and
 * fills the local copy, then update() or deleteRecord() acts on it.
 */
#include "engine/commands/CommandOptions.h"
#include "engine/commands/CommandOutput.h"
#include "engine/commands/Commands.h"
#include "engine/commands/ExitStatus.h"
#include "engine/commands/OpenFiles.h"
#include "engine/commands/RowPrinter.h"
#include "store/DataDictionary.h"
#include "store/Store.h"

namespace zendrel::CommandLine {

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

namespace {

// Positions the fragments file at the first fragment of a category and reads it into `htm`.
Outcome firstFragment(Store& store, const QString& category, FragmentRecord& htm)
{
    FileManager& fm = store.fragments().fileManager();
    // The cleared record leaves the kind empty, so the walk starts ahead of the category's first
    // kind. If the category has no fragments, next() may deliver one of a later category; callers
    // check with isFragmentOf().
    htm = FragmentRecord{};
    htm.category = category;
    fm.setOrderFrom(FragmentKey::ByCategoryKind, htm);
    return fm.next(htm);
}

bool isFragmentOf(const FragmentRecord& htm, const QString& category)
{
    // Cuts the typed name as the field would, so a name of 34 characters still matches fragments
    // filed under its first 30. Letter case is folded on both sides.
    return keyFold(htm.category) == keyFold(cutToWidth(category, 30));
}

int fragment(Store& store, const QString& name, const QString& kindText, const CommandOptions& p)
{
    // Matched in any letter case but kept in the dictionary's spelling: "before category" is
    // stored as "Before Category".
    QString kind;
    for (const char* k : kHtmlKinds)
        if (kindText.compare(QLatin1String(k), Qt::CaseInsensitive) == 0)
            kind = QLatin1String(k);
    if (kind.isEmpty())
        return usage(kCategoryHelp, QStringLiteral("unknown fragment kind ") + kindText);
    const bool remove = p.isSet(QStringLiteral("--delete"));
    const std::optional<QString> text = p.value(QStringLiteral("--text"));
    // Equal means both options or neither: --delete with --text gives true and true, a bare
    // command false and false. Past this check, text holds a value whenever remove is false.
    if (remove == text.has_value())
        return usage(kCategoryHelp, QStringLiteral("fragment needs either --text or --delete"));

    RelationManager& fragments = store.fragments();
    FileManager& fm = fragments.fileManager();
    OpenFiles files(fragments);
    // The fragment's category must exist, as the category form that owns fragments guarantees.
    CategoryRecord cat;
    cat.category = name;
    const Outcome found = store.categories().fileManager().tryFetch(CategoryKey::ByCategory, cat);
    if (found != Outcome::Done) {
        if (found != Outcome::NotOpen) {
            MessageArgs a;
            a.field = fragmentsLayout().fieldLabel(FragmentField::Category);
            a.message = QStringLiteral("Categories");
            store.reporter().report(Message::FieldNotInFile, a);
        }
        return Refused;
    }
    FragmentRecord htm;
    // Taken from the fetched category, not from the argument, so the fragment carries the name as
    // stored.
    htm.category = cat.category;
    htm.typeOfHtml = kind;
    // Decides between insert and update, and also makes an existing fragment current, which
    // deleteRecord() below relies on as it is given no record.
    const Outcome existing = fm.tryFetch(FragmentKey::ByCategoryKind, htm);
    if (existing != Outcome::Done && existing != Outcome::NoRecord) {
        fm.reportReadFailure(existing);
        return Refused;
    }
    if (remove) {
        // Deleting a fragment that is not there counts as done, so the command can be repeated.
        if (existing == Outcome::NoRecord)
            return Success;
        return fragments.deleteRecord(DeleteMode::NoConfirm) == Outcome::Done ? Success : Refused;
    }
    // Set after the fetch, which would otherwise overwrite the new text with the stored one.
    htm.htmlToAdd = *text;
    if (existing == Outcome::Done)
        return fragments.update(htm) == Outcome::Done ? Success : Refused;
    return fm.insert(htm, InsertMode::Ordinary) == Outcome::Done ? Success : Refused;
}

int fragments(Store& store, const QString& name)
{
    OpenFiles files(store.fragments());
    if (!store.fragments().fileManager().ensureOpen())
        return Refused;
    RowPrinter rows;
    FragmentRecord htm;
    Outcome o = firstFragment(store, name, htm);
    // Ends in one of two normal ways: at a fragment of another category, with o still Done, or at
    // the end of the file with NoRecord. Other outcomes are read failures, reported below.
    for (; o == Outcome::Done && isFragmentOf(htm, name); o = store.fragments().fileManager().next(htm))
        rows.print({htm.typeOfHtml.toUtf8(), htm.htmlToAdd.toUtf8()});
    rows.finish();
    if (o != Outcome::Done && o != Outcome::NoRecord) {
        store.fragments().fileManager().reportReadFailure(o);
        return Refused;
    }
    return Success;
}

} // namespace

// Names the one file that a listing subcommand reads. Only the first argument is looked at, and
// nullptr is the answer for the rest, unknown subcommands included.
const char* categoryFileReadOnly(const QStringList& args)
{
    if (args.isEmpty())
        return nullptr;
    if (args.first() == QLatin1String("list"))
        return kCategoriesFileName;
    if (args.first() == QLatin1String("fragments"))
        return kFragmentsFileName;
    return nullptr;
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
    // value(0) gives an empty string when only options were typed; that matches no branch and ends
    // in the usage text.
    const QString action = p.positionals().value(0);
    const QStringList names = p.positionals().mid(1);
    // The list also holds the new name of a rename and the KIND of a fragment, so those cannot be
    // blank either.
    for (const QString& n : names)
        if (isBlank(n))
            return usage(kCategoryHelp, QStringLiteral("a category name cannot be blank"));

    RelationManager& categories = store.categories();
    FileManager& fm = categories.fileManager();
    CategoryRecord cat;
    OpenFiles files(categories);

    if (action == QLatin1String("add") && names.size() == 1) {
        cat.clear();
        cat.category = names[0];
        cat.description = p.value(QStringLiteral("--description"), QString());
        return fm.insert(cat, InsertMode::Ordinary) == Outcome::Done ? Success : Refused;
    }
    if (action == QLatin1String("rename") && names.size() == 2) {
        cat.clear();
        cat.category = names[0];
        // Fetched first so that cat holds the whole record: only the name is replaced and the
        // description is written back unchanged.
        if (fm.fetch(CategoryKey::ByCategory, cat) != Outcome::Done)
            return Refused;
        cat.category = names[1];
        return categories.update(cat) == Outcome::Done ? Success : Refused;
    }
    if (action == QLatin1String("delete") && names.size() == 1) {
        cat.clear();
        cat.category = names[0];
        // Comes before the --yes check, so a category that cannot be fetched is refused as such
        // and the warning shows the name as stored.
        if (fm.fetch(CategoryKey::ByCategory, cat) != Outcome::Done)
            return Refused;
        // The window's question asks about a highlighted record; here the answer is the option.
        if (!p.isSet(QStringLiteral("--yes"))) {
            write(stderr, QStringLiteral("zendrel: deleting the category %1 deletes its locations and HTML "
                                         "fragments too; add --yes to delete it\n")
                              .arg(cat.category));
            return Refused;
        }
        return categories.deleteRecord(DeleteMode::NoConfirm) == Outcome::Done ? Success : Refused;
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
        // NoRecord marks the normal end of the list; another outcome means that the rows printed
        // so far are incomplete, and the command returns Refused.
        while ((o = fm.next(cat)) == Outcome::Done)
            rows.print({cat.category.toUtf8(), cat.description.toUtf8()});
        rows.finish();
        if (o != Outcome::NoRecord) {
            fm.reportReadFailure(o);
            return Refused;
        }
        return Success;
    }
    // Also reached by a known subcommand with the wrong number of names, such as a rename with
    // only one.
    return usage(kCategoryHelp, QStringLiteral("unknown category command"));
}

} // namespace zendrel::CommandLine
