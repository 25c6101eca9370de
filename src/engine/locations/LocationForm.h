#pragma once

#include "database/KeyedView.h"
#include "store/Store.h"
#include "store/WindowProtocol.h"

#include <memory>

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
// open(); the window then reports each accepted field, asks isChanged() before it is cancelled and
// save() on OK; close() (or the destructor) ends it. A form to delete is never opened: remove() asks
// question 9 and deletes.
//
// The record to change, or to delete, is the one in the ZENDRL buffer, read through its file manager.
// The form takes it, with its place in the file, when it opens, so that other windows working on the
// shared buffers while the form is open cannot redirect the save. The Categories buffer and its
// file's current record, which the category check overwrites, are put back as they were when the form
// closes: the window that called the form may be editing a category.
class LocationForm
{
public:
    LocationForm(Store& store, Request request);
    ~LocationForm();
    LocationForm(const LocationForm&) = delete;
    LocationForm& operator=(const LocationForm&) = delete;

    Request request() const { return m_request; }
    // "Adding Location" or "Changing Location".
    QString title() const;

    void open();
    void close();
    // The record the form shows: a cleared one to insert, the buffer's to change, and after
    // SaveResult::ReadBack the record as it is now stored.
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
    // OK: accepts the location once more (the keyword in `entered` may be proposed), then adds or
    // writes back the record with its site information. A refusal has shown its message.
    SaveResult save(LocationRecord& entered);
    // Delete, after question 9: Completed when the record was deleted, Cancelled otherwise.
    Response remove();

private:
    static ViewCondition offeredCategories();
    SaveResult writeBack();

    Store& m_store;
    Request m_request;
    bool m_open = false;
    LocationRecord m_record;
    StoredRecord m_original;
    CategoryRecord m_callerCategory;
    StoredRecord m_callerCategoryCurrent;
    std::unique_ptr<KeyedView> m_categories;
};

} // namespace zendrel
