/*
 * Changes one stored location by reading its record, laying the typed values over it and saving
 * the whole record once. Mistakes that show in the arguments alone are answered with the usage
 * text before the files open; what depends on the store ends with Refused. Until OneLocation::save
 * is called, the changes exist only in the copy held here.
 */
#include "engine/commands/CommandOptions.h"
#include "engine/commands/CommandOutput.h"
#include "engine/commands/Commands.h"
#include "engine/commands/ExitStatus.h"
#include "engine/commands/OneLocation.h"
#include "engine/commands/OpenFiles.h"
#include "platform/TextField.h"
#include "store/Store.h"

namespace zendrel::CommandLine {

const char* const kEditHelp =
    "Usage: zendrel [--data DIR] edit LOCATION [--location NEW] [--description TEXT] [--category NAME]\n"
    "                                 [--rating N] [--keyword TEXT] [--info TEXT] [--tags TAG,TAG...]\n"
    "                                 [--add-category]\n"
    "Changes the fields given of the location stored as LOCATION (letter case ignored) and leaves the\n"
    "others as they are. The category must exist, or is added with the change when --add-category is\n"
    "given; the rating is a whole number from 0 to 10; NEW may not be blank. --tags replaces the tags\n"
    "(--tags \"\" removes them).\n";

int editCommand(const CommandServices& services, const QStringList& args)
{
    Store& store = services.store;
    const CommandOptions p(args,
                           {QStringLiteral("--location"), QStringLiteral("--description"),
                            QStringLiteral("--category"), QStringLiteral("--rating"),
                            QStringLiteral("--keyword"), QStringLiteral("--info"), QStringLiteral("--tags")},
                           {QStringLiteral("--add-category")});
    if (!p.error().isEmpty())
        return usage(kEditHelp, p.error());
    if (p.positionals().size() != 1 || isBlank(p.positionals()[0]))
        return usage(kEditHelp, QStringLiteral("edit takes one LOCATION"));
    if (p.valueCount() == 0)
        return usage(kEditHelp, QStringLiteral("edit needs a field to change"));
    // has comes first because value returns an optional, which must not be dereferenced when the
    // option was not typed.
    if (p.has(QStringLiteral("--location")) && isBlank(*p.value(QStringLiteral("--location"))))
        return usage(kEditHelp, QStringLiteral("the new location cannot be blank"));

    // Empty means that --tags was not given and the stored tags stay; a list that was given, even
    // an empty one, replaces them.
    std::optional<QString> tags;
    if (const auto typed = p.value(QStringLiteral("--tags"))) {
        tags = OneLocation::tags(*typed);
        if (!tags)
            return usage(kEditHelp, OneLocation::tagsTooLong());
    }

    OpenFiles files(store.locations());
    std::optional<LocationRecord> url = OneLocation::find(store, p.positionals()[0]);
    if (!url)
        return Refused;
    // Each option falls back on the stored value, so edit X --description Y changes one field and
    // assigns the others to themselves.
    url->location = p.value(QStringLiteral("--location"), url->location);
    url->description = p.value(QStringLiteral("--description"), url->description);
    url->category = p.value(QStringLiteral("--category"), url->category);
    url->keyword = p.value(QStringLiteral("--keyword"), url->keyword);
    url->siteInfo = p.value(QStringLiteral("--info"), url->siteInfo);
    url->tags = tags.value_or(url->tags);
    // Handled apart from the text fields because the number has to be converted and may be turned
    // down; returning here leaves the record unsaved.
    if (const auto typed = p.value(QStringLiteral("--rating"))) {
        const std::optional<qint64> rating = OneLocation::rating(store, *typed);
        if (!rating)
            return Refused;
        url->rating = *rating;
    }
    // A category that is not stored is refused by default; only --add-category lets save add it.
    const auto missing = p.isSet(QStringLiteral("--add-category")) ? OneLocation::MissingCategory::Add
                                                                   : OneLocation::MissingCategory::Refuse;
    return OneLocation::save(store, *url, OneLocation::Write::Update, missing) ? Success : Refused;
}

} // namespace zendrel::CommandLine
