#pragma once

#include "database/KeyedView.h"
#include "engine/lists/FormAction.h"
#include "store/Store.h"

#include <memory>
#include <optional>

class QObject;

namespace zendrel {

class PagedListModel;

// What became of the location form's OK.
enum class SaveResult
{
    Saved,
    CategoryRefused, // the category check failed: the category field takes the focus
    Refused,         // a duplicate or a file error; its message was shown
    ReadBack,        // another process changed the record: the form now shows it as stored
};

// The rules of the location form, apart from its window. A form to insert or change is opened with
// open(); the window then reports each accepted field, asks mayDiscard() before it is cancelled and
// save() on OK; close() (or the destructor) ends it. A form to delete is never opened: remove() asks
// question 9 and deletes.
//
// The form is given the record to show: for an insert the values it starts from (blank, as the lists
// give it), for a change or a delete the location as its caller has just read it through the file
// manager. The form takes that record's place in the file when it opens (or deletes), so that other
// windows reading the file while the form is open cannot redirect the save. The current record of
// Categories, which the category check moves, is put back as it was when the form closes: the window
// that called the form may be editing a category.
class LocationForm
{
public:
    LocationForm(Store& store, FormAction action, const LocationRecord& record);
    ~LocationForm();
    LocationForm(const LocationForm&) = delete;
    LocationForm& operator=(const LocationForm&) = delete;

    FormAction action() const { return m_action; }
    // "Adding Location" or "Changing Location".
    QString title() const;

    void open();
    void close();
    // The record the form shows: the one it was given, after SaveResult::ReadBack the record as it is
    // now stored, and after SaveResult::Saved the record as it was saved.
    const LocationRecord& record() const { return m_record; }

    // The categories offered in the category list, as a list for a drop-down owned by `parent`, not
    // yet read: every category except "_Before All" and "_After All" (letter case ignored), by name.
    // Null until open() (or when Categories could not be opened, which has been reported).
    PagedListModel* newCategoryList(QObject* parent) const;
    // What completes `typed` to the first offered category that begins with it, letter case ignored:
    // the rest of that category's name, or a null text when none begins so.
    QString completeCategory(const QString& typed);

    // The keyword once the location has been accepted: while inserting, a blank keyword becomes the
    // one proposedKeyword proposes; otherwise the keyword stays as it is.
    QString keywordAfterLocation(const QString& location, const QString& keyword) const;
    // The category check: false, after message 14, when no category of that name exists.
    bool acceptCategory(const QString& category);
    // Cancel: true when nothing was changed, or the user answered Yes to question 8.
    bool mayDiscard(const LocationRecord& entered);
    // OK: accepts the location once more (the keyword in `entered` may be proposed, its tags are
    // put in their stored form), then adds or writes back the record with its site information. A
    // refusal has shown its message.
    SaveResult save(LocationRecord& entered);
    // Delete, after question 9: the record deleted, or no record when it was kept.
    std::optional<LocationRecord> remove();

private:
    static ViewCondition offeredCategories();
    SaveResult writeBack(const LocationRecord& entered);

    Store& m_store;
    FormAction m_action;
    bool m_open = false;
    LocationRecord m_record;
    StoredRecord m_original;
    std::unique_ptr<KeyedView> m_categories;
};

} // namespace zendrel
