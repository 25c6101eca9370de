/*
 * Looks up, checks and stores a single location for the commands that add or change one. rating()
 * and tags() turn typed text into values, find() fetches the record to be changed, and save()
 * writes it, adding its category first when asked to. For an update, find() comes before save(),
 * because the record it makes current is the one written over.
 */
#include "engine/commands/OneLocation.h"

#include "engine/commands/CommandOutput.h"
#include "store/DataDictionary.h"
#include "store/LocationTags.h"
#include "store/Store.h"

namespace zendrel::CommandLine::OneLocation {

namespace {

// Suggests the two ways out of a missing category. With a blank category there is no name to
// repeat, so NAME stands in and the option is shown together with --category NAME.
void sayHowToGoOn(const QString& category)
{
    const QString name = isBlank(category) ? QStringLiteral("NAME") : category;
    // Both texts go into one arg() call, which fills the places in a single pass; a category name
    // holding %2 would be altered by two chained calls.
    write(stderr, QStringLiteral("zendrel: add the category with `zendrel category add %1`, or give "
                                 "--add-category%2\n")
                      .arg(name, isBlank(category) ? QStringLiteral(" with --category NAME") : QString()));
}

} // namespace

bool categoryExists(Store& store, const QString& name)
{
    CategoryRecord cat;
    cat.category = name;
    // The blank test comes first and spares the lookup. Any outcome other than Done counts as not
    // there.
    return !isBlank(name) &&
           store.categories().fileManager().tryFetch(CategoryKey::ByCategory, cat) == Outcome::Done;
}

std::optional<LocationRecord> find(Store& store, const QString& location)
{
    FileManager& fm = store.locations().fileManager();
    if (!fm.ensureOpen())
        return std::nullopt;
    LocationRecord url;
    url.location = location;
    // The record carries the address in as the key and comes back filled. A blank address is
    // treated as not found without a read.
    const Outcome o = isBlank(location) ? Outcome::NoRecord : fm.tryFetch(LocationKey::ByLocation, url);
    if (o == Outcome::Done)
        return url;
    if (o == Outcome::NoRecord)
        write(stderr, QStringLiteral("zendrel: no location is stored as %1\n").arg(location));
    else if (o != Outcome::NotOpen)
        fm.reportReadFailure(o);
    return std::nullopt;
}

std::optional<qint64> rating(Store& store, const QString& typed)
{
    bool ok = false;
    const int n = typed.trimmed().toInt(&ok);
    // Text that is not a whole number fails like one out of range: " 7 " gives 7, while 7.5, -1
    // and an empty text all bring the range message.
    if (ok && n >= 0 && n <= kHighestRating)
        return n;
    MessageArgs a;
    a.field = locationsLayout().fieldLabel(LocationField::Rating);
    a.message = QStringLiteral("0 and %1").arg(kHighestRating);
    store.reporter().report(Message::ValueOutOfRange, a);
    return std::nullopt;
}

std::optional<QString> tags(const QString& typed)
{
    // Tested on the text as typed, before it is normalised; the caller can answer a missing value
    // with tagsTooLong().
    if (!LocationTags::fits(typed))
        return std::nullopt;
    return LocationTags::normalised(typed);
}

QString tagsTooLong()
{
    return QStringLiteral("the tags of --tags come to more than %1 characters").arg(kTagsWidth);
}

bool save(Store& store, LocationRecord& url, Write how, MissingCategory missing)
{
    RelationManager& locations = store.locations();
    FileManager& fm = locations.fileManager();
    if (!locations.openRelatedFiles())
        return false;
    // Kept at function level so that it spans both the category and the location. The returns
    // before the commit leave it uncommitted, so the new category is not kept without its
    // location. It stays empty when no category has to be added.
    std::optional<EngineTransaction> transaction;
    if (missing == MissingCategory::Add && !isBlank(url.category) && !categoryExists(store, url.category)) {
        // The location is kept from being refused by its own category alone: the two go in together.
        transaction.emplace(store.engine(), RelationManager::kTransactionWaitMs);
        if (!transaction->status().ok()) {
            store.reporter().report(Message::TransactionCancelled, fm.messageArgs(transaction->status()));
            return false;
        }
        CategoryRecord cat;
        cat.category = url.category;
        if (store.categories().fileManager().insert(cat, InsertMode::Ordinary) != Outcome::Done)
            return false;
    }
    const Outcome o = how == Write::Insert ? fm.insert(url, InsertMode::Ordinary) : locations.update(url);
    // The hint is given only under Refuse, since under Add it would suggest an option already in
    // use.
    if (o == Outcome::FieldCheckFailed && missing == MissingCategory::Refuse)
        sayHowToGoOn(url.category);
    if (o != Outcome::Done)
        return false;
    if (transaction) {
        // The writes count only once this succeeds, so a failed commit is reported and returned as
        // a failure even though the insert or update itself was done.
        const EngineStatus committed = transaction->commit();
        if (!committed.ok()) {
            store.reporter().report(Message::RecordInsertError, fm.messageArgs(committed));
            return false;
        }
    }
    return true;
}

} // namespace zendrel::CommandLine::OneLocation
