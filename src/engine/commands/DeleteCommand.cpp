/*
 * Deletes the locations named inside one engine transaction. The files are opened first, then the
 * transaction starts, each name is looked up and its record deleted, and a single commit ends the
 * run. A name that cannot be found or deleted returns before that commit, which is what the
 * all-or-none promise of the help rests on.
 */
#include "engine/commands/CommandOptions.h"
#include "engine/commands/CommandOutput.h"
#include "engine/commands/Commands.h"
#include "engine/commands/ExitStatus.h"
#include "engine/commands/OneLocation.h"
#include "engine/commands/OpenFiles.h"
#include "platform/TextField.h"
#include "store/DataDictionary.h"
#include "store/Store.h"

#include <QSet>

namespace zendrel::CommandLine {

const char* const kDeleteHelp = "Usage: zendrel [--data DIR] delete LOCATION...\n"
                                "Deletes the locations named (letter case ignored): all of them, or none\n"
                                "when one of them is not stored or cannot be deleted.\n";

int deleteCommand(const CommandServices& services, const QStringList& args)
{
    Store& store = services.store;
    const CommandOptions p(args, {}, {});
    if (!p.error().isEmpty())
        return usage(kDeleteHelp, p.error());
    if (p.positionals().isEmpty())
        return usage(kDeleteHelp, QStringLiteral("delete needs a LOCATION"));

    RelationManager& locations = store.locations();
    OpenFiles files(locations);
    if (!locations.openRelatedFiles())
        return Refused;
    // Declared after files, so it is destroyed before them whichever return is taken.
    EngineTransaction transaction(store.engine(), RelationManager::kTransactionWaitMs);
    if (!transaction.status().ok()) {
        store.reporter().report(Message::TransactionCancelled,
                                locations.fileManager().messageArgs(transaction.status()));
        return Refused;
    }
    // A location named twice is deleted once.
    const int width = locationsLayout().fields[std::size_t(LocationField::Location)].width;
    // Holds the names folded, cut to the field's width and without trailing blanks: "Page" and
    // "page " give one key. The second would otherwise be looked up after its record was deleted
    // and could refuse the whole command.
    QSet<QString> done;
    for (const QString& location : p.positionals()) {
        const QString key = keyFold(withoutTrailingBlanks(cutToWidth(location, width)));
        if (done.contains(key))
            continue;
        // deleteRecord is given no location: it acts on the record that find has just reached, so
        // the two calls must stay together in this order.
        if (!OneLocation::find(store, location) ||
            locations.deleteRecord(DeleteMode::NoConfirm) != Outcome::Done)
            return Refused;
        done.insert(key);
    }
    const EngineStatus committed = transaction.commit();
    if (!committed.ok()) {
        store.reporter().report(Message::RecordNotDeleted, locations.fileManager().messageArgs(committed));
        return Refused;
    }
    return Success;
}

} // namespace zendrel::CommandLine
