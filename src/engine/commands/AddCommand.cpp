/*
 * Turns the arguments of one command into a location record and hands it to OneLocation::save().
 * Syntax is checked first, then the field values, and OpenFiles is set up only after both, so a
 * malformed command returns early with the usage text. The exit status is Success only when the
 * save succeeds.
 */
#include "engine/commands/CommandOptions.h"
#include "engine/commands/CommandOutput.h"
#include "engine/commands/Commands.h"
#include "engine/commands/ExitStatus.h"
#include "engine/commands/OneLocation.h"
#include "engine/commands/OpenFiles.h"
#include "engine/locations/ProposedKeyword.h"
#include "platform/TextField.h"
#include "store/Store.h"

namespace zendrel::CommandLine {

const char* const kAddHelp =
    "Usage: zendrel [--data DIR] add LOCATION [--description TEXT] [--category NAME] [--rating N]\n"
    "                                [--keyword TEXT] [--info TEXT] [--tags TAG,TAG...] [--add-category]\n"
    "Adds one location. Its category must exist, or is added with it when --add-category is given; the\n"
    "rating is a whole number from 0 to 10. Without --keyword the keyword is proposed from the location\n"
    "(the text before \"://\"). --tags gives its tags, separated by commas (blanks around them dropped, a\n"
    "tag given twice kept once).\n";

int addCommand(const CommandServices& services, const QStringList& args)
{
    Store& store = services.store;
    const CommandOptions p(args,
                           {QStringLiteral("--description"), QStringLiteral("--category"),
                            QStringLiteral("--rating"), QStringLiteral("--keyword"), QStringLiteral("--info"),
                            QStringLiteral("--tags")},
                           {QStringLiteral("--add-category")});
    if (!p.error().isEmpty())
        return usage(kAddHelp, p.error());
    // Exactly one positional is accepted, so a description typed without its option is refused
    // rather than ignored.
    if (p.positionals().size() != 1 || isBlank(p.positionals()[0]))
        return usage(kAddHelp, QStringLiteral("add takes one LOCATION"));

    LocationRecord url;
    url.location = p.positionals()[0];
    url.description = p.value(QStringLiteral("--description"), QString());
    url.category = p.value(QStringLiteral("--category"), QString());
    url.siteInfo = p.value(QStringLiteral("--info"), QString());
    // No result from tags() means the list is too long to store. Without the option the step is
    // skipped.
    if (const auto tags = p.value(QStringLiteral("--tags"))) {
        const std::optional<QString> stored = OneLocation::tags(*tags);
        if (!stored)
            return usage(kAddHelp, OneLocation::tagsTooLong());
        url.tags = *stored;
    }
    // A rating that is not accepted ends with Refused, without the usage text that the other bad
    // values above bring up.
    if (const auto typed = p.value(QStringLiteral("--rating"))) {
        const std::optional<qint64> rating = OneLocation::rating(store, *typed);
        if (!rating)
            return Refused;
        url.rating = *rating;
    }
    url.keyword = p.value(QStringLiteral("--keyword"), QString());
    if (!p.has(QStringLiteral("--keyword")))
        url.keyword = proposedKeyword(url.location);

    // A named object, so that it lives until save() has returned; a temporary would be gone before
    // the write.
    OpenFiles files(store.locations());
    const auto missing = p.isSet(QStringLiteral("--add-category")) ? OneLocation::MissingCategory::Add
                                                                   : OneLocation::MissingCategory::Refuse;
    return OneLocation::save(store, url, OneLocation::Write::Insert, missing) ? Success : Refused;
}

} // namespace zendrel::CommandLine
