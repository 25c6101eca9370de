#include "engine/commands/CommandOptions.h"
#include "engine/commands/CommandOutput.h"
#include "engine/commands/Commands.h"
#include "engine/commands/ExitStatus.h"
#include "engine/commands/OpenFiles.h"
#include "engine/locations/ProposedKeyword.h"
#include "store/DataDictionary.h"
#include "store/LocationTags.h"
#include "store/Store.h"

namespace zendrel::CommandLine {

const char* const kAddHelp =
    "Usage: zendrel [--data DIR] add LOCATION [--description TEXT] [--category NAME] [--rating N]\n"
    "                                [--keyword TEXT] [--info TEXT] [--tags TAG,TAG...]\n"
    "Adds one location. Its category must exist; the rating is a whole number from 0 to 10. Without\n"
    "--keyword the keyword is proposed from the location (the text before \"://\"). --tags gives its\n"
    "tags, separated by commas (blanks around them dropped, a tag given twice kept once).\n";

int addCommand(const CommandServices& services, const QStringList& args)
{
    Store& store = services.store;
    const CommandOptions p(args,
                           {QStringLiteral("--description"), QStringLiteral("--category"),
                            QStringLiteral("--rating"), QStringLiteral("--keyword"), QStringLiteral("--info"),
                            QStringLiteral("--tags")},
                           {});
    if (!p.error().isEmpty())
        return usage(kAddHelp, p.error());
    if (p.positionals().size() != 1)
        return usage(kAddHelp, QStringLiteral("add takes one LOCATION"));

    LocationRecord url;
    url.location = p.positionals()[0];
    url.description = p.value(QStringLiteral("--description"), QString());
    url.category = p.value(QStringLiteral("--category"), QString());
    url.siteInfo = p.value(QStringLiteral("--info"), QString());
    const QString tags = p.value(QStringLiteral("--tags"), QString());
    // Whole tags only would be stored: rather than leave some out, the add is refused.
    if (!LocationTags::fits(tags))
        return usage(kAddHelp,
                     QStringLiteral("the tags of --tags come to more than %1 characters").arg(kTagsWidth));
    url.tags = LocationTags::normalised(tags);
    if (const auto rating = p.value(QStringLiteral("--rating"))) {
        bool ok = false;
        const int n = rating->trimmed().toInt(&ok);
        if (!ok || n < 0 || n > kHighestRating) {
            MessageArgs a;
            a.field = locationsLayout().fieldLabel(LocationField::Rating);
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
    return store.locations().fileManager().insert(url, InsertMode::Ordinary) == Outcome::Done ? Success
                                                                                              : Refused;
}

} // namespace zendrel::CommandLine
