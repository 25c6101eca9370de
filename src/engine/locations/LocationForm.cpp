/*
 * Carries the location form from opening to save or delete. open() opens Locations and Categories
 * through the store, remembers the record being changed in m_original and builds the filtered view
 * that completeCategory() searches. save() first puts keyword and tags in their final form, then
 * inserts, or hands over to writeBack(), which updates against m_original. m_record is what the
 * form shows and what mayDiscard() compares with, so it follows each successful save. Deleting
 * needs no open(), since remove() opens and closes Locations itself.
 */
#include "engine/locations/LocationForm.h"

#include "database/Sqlite.h"
#include "database/StructureCheck.h"
#include "engine/lists/PagedListModel.h"
#include "engine/locations/ProposedKeyword.h"
#include "platform/TextField.h"
#include "store/DataDictionary.h"
#include "store/LocationTags.h"

namespace zendrel {

LocationForm::LocationForm(Store& store, FormAction action, const LocationRecord& record)
    : m_store(store), m_action(action), m_record(record)
{
}

LocationForm::~LocationForm()
{
    close();
}

QString LocationForm::title() const
{
    return m_action == FormAction::Insert ? QStringLiteral("Adding Location")
                                          : QStringLiteral("Changing Location");
}

void LocationForm::open()
{
    if (m_open)
        return;
    // Set before anything can fail, so that close() balances both opens even when the category
    // view could not be built.
    m_open = true;
    FileManager& categories = m_store.categories().fileManager();
    m_store.locations().open();
    m_store.categories().open();

    // writeBack() makes this copy the current record again before it updates. An insert has no
    // stored record to remember.
    if (m_action != FormAction::Insert)
        m_original = m_store.locations().fileManager().current();

    // On failure m_categories stays null. The form remains usable, but newCategoryList() and
    // completeCategory() then give nothing.
    if (!categories.ensureOpen())
        return;
    m_categories = std::make_unique<KeyedView>(*categories.file());
    m_categories->setKeyOrder(CategoryKey::ByCategory);
    m_categories->setFilter(offeredCategories());
}

ViewCondition LocationForm::offeredCategories()
{
    const FieldDef& name = categoriesLayout().fields[CategoryField::Category];
    ViewCondition c;
    // The shadow column is compared with names folded by keyFold, which is what makes the
    // exclusion ignore letter case. The two values must stay in step with the two placeholders.
    c.sql = sqlIdentifier(StructureCheck::shadowColumnName(name)) + QStringLiteral(" NOT IN (?, ?)");
    c.values = {keyFold(QString::fromLatin1(kBeforeAllCategory)),
                keyFold(QString::fromLatin1(kAfterAllCategory))};
    return c;
}

PagedListModel* LocationForm::newCategoryList(QObject* parent) const
{
    // The view serves here only as the sign that Categories is open. The list reads for itself,
    // with the same key and filter, so the drop-down and the completion offer the same names.
    if (!m_categories)
        return nullptr;
    auto* list =
        new PagedListModel(m_store.categories().fileManager(), m_store.reporter(),
                           {{{QStringLiteral("Category"), 120, 0, 0}, CategoryField::Category, 0}}, parent);
    list->setKeyOrder(CategoryKey::ByCategory);
    list->setFilter(offeredCategories());
    // A drop-down reads on at its end only.
    list->setRowWindow(RowWindow::Growing);
    return list;
}

void LocationForm::close()
{
    if (!m_open)
        return;
    m_open = false;
    // The view was built on the Categories file, so it is dropped before that file is closed.
    m_categories.reset();
    m_store.categories().close();
    m_store.locations().close();
}

QString LocationForm::completeCategory(const QString& typed)
{
    if (!m_categories || typed.isEmpty())
        return QString();
    StoredRecord found;
    if (!m_categories->locate(CategoryField::Category, typed, &found).ok())
        return QString();
    // The typed part keeps the user's letter case; only the rest comes from the category's name.
    const QString name = found.values[CategoryField::Category].toString();
    const QString folded = keyFold(typed);
    // The cut is found by folding ever longer beginnings of the name, because folding may change a
    // text's length and typed.size() need not fit the name. With "ne" typed and "News" found, n =
    // 2 matches and "ws" is returned.
    for (qsizetype n = 0; n <= name.size(); ++n)
        if (keyFold(name.left(n)) == folded)
            return name.mid(n);
    return QString();
}

QString LocationForm::keywordAfterLocation(const QString& location, const QString& keyword) const
{
    // A keyword blanked while changing a record stays blank; only an insert gets a proposal.
    if (m_action == FormAction::Insert && isBlank(keyword))
        return proposedKeyword(location);
    return keyword;
}

bool LocationForm::acceptCategory(const QString& category)
{
    // The check takes the values of a whole record, so the category travels in an otherwise blank
    // one.
    LocationRecord probe;
    probe.category = category;
    return m_store.checkLocationCategory(probe.toValues());
}

bool LocationForm::mayDiscard(const LocationRecord& entered)
{
    const FileLayout& layout = locationsLayout();
    // Tags typed otherwise but stored alike ("a, b" for "a,b") are no change.
    LocationRecord tidied = entered;
    tidied.tags = LocationTags::normalised(entered.tags);
    // Both sides go through the layout's normalisation, so differences that it removes do not
    // raise the question either.
    if (layout.normalised(tidied.toValues()) == layout.normalised(m_record.toValues()))
        return true;
    return m_store.reporter().report(Message::ChangesWillBeLost) == MessageAnswer::Yes;
}

SaveResult LocationForm::save(LocationRecord& entered)
{
    // The caller's record is altered here, before the write, so it keeps the proposed keyword and
    // the tidied tags even when the save is refused.
    entered.keyword = keywordAfterLocation(entered.location, entered.keyword);
    entered.tags = LocationTags::normalised(entered.tags);
    if (m_action != FormAction::Insert)
        return writeBack(entered);
    FileManager& file = m_store.locations().fileManager();
    switch (file.insert(entered, InsertMode::Ordinary)) {
    case Outcome::Done:
        // Taken from the file manager's current record instead of `entered`, so that the form
        // holds the values as the insert left them.
        m_record.fromValues(file.current().values);
        return SaveResult::Saved;
    case Outcome::FieldCheckFailed:
        return SaveResult::CategoryRefused;
    default:
        return SaveResult::Refused;
    }
}

SaveResult LocationForm::writeBack(const LocationRecord& entered)
{
    // Written quietly so that a duplicate location gets the same message as on insert.
    FileManager& file = m_store.locations().fileManager();
    // Other windows may have moved the file's current record since open(), and the update works on
    // the current one.
    file.setCurrent(m_original);
    LocationRecord written = entered;
    const Outcome o = file.update(written, WriteMode::Quiet);
    // Fetched directly after the update, so that the details belong to its error and not to a
    // later file call.
    MessageArgs args = file.messageArgs(file.lastError());
    switch (o) {
    case Outcome::Done:
        m_record = written;
        return SaveResult::Saved;
    case Outcome::FieldCheckFailed:
        return SaveResult::CategoryRefused;
    case Outcome::NotOpen:
        return SaveResult::Refused;
    case Outcome::Duplicate: {
        const int key = file.file()->duplicatedKey(entered.toValues(), m_original.position);
        // When no duplicated key can be named, the message falls back on the location key.
        args.message = file.keyDescription(key < 0 ? LocationKey::ByLocation : key);
        m_store.reporter().report(Message::DuplicateKey, args);
        return SaveResult::Refused;
    }
    case Outcome::Changed:
        m_store.reporter().report(Message::ChangedElsewhere, args);
        // The file manager has read the record as it now stands, unless it was deleted meanwhile.
        if (file.current().change == m_original.change)
            return SaveResult::Refused;
        // The newly read record becomes the base for the next OK, which would otherwise be refused
        // as changed again.
        m_original = file.current();
        m_record = written;
        return SaveResult::ReadBack;
    default:
        m_store.reporter().report(Message::RecordNotUpdated, args);
        return SaveResult::Refused;
    }
}

std::optional<LocationRecord> LocationForm::remove()
{
    RelationManager& locations = m_store.locations();
    locations.open();
    const Outcome o = locations.deleteRecord(DeleteMode::Confirm);
    // Closed before the outcome is looked at, so that both ways out leave the open count balanced.
    locations.close();
    if (o != Outcome::Done)
        return std::nullopt;
    return m_record;
}

} // namespace zendrel
