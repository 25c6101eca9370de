#pragma once

#include "store/Records.h"
#include "store/Store.h"
#include "store/WindowProtocol.h"

#include <vector>

namespace zendrel {

// One category being added, changed or deleted by a category form.
//
// The form's fields are its own values until OK. The windows that the form opens in turn (the
// fragment and location forms, and the location form's category check, which reads Categories into
// its buffer) are free to use the Categories buffer meanwhile; restoreBuffer() puts the form's
// category and the record it was opened on back before the form goes on, so that OK writes the
// category the user sees and nothing else.
//
// Call order: prime() once, then setValues() and save() as often as OK is pressed, or remove().
class CategoryEdit
{
public:
    CategoryEdit(Store& store, Request request);

    Request request() const { return m_request; }

    // Takes the record to work on: a cleared one for an insert; for a change or a delete the one in
    // the Categories buffer, as its file manager last read it.
    void prime();

    const CategoryRecord& values() const { return m_values; }
    void setValues(const QString& category, const QString& description);
    // The category as it stands in the form: the name the form's lists are limited to.
    QString category() const;

    void restoreBuffer();

    // Adds the category, or writes it back and carries a new name to its locations and fragments
    // inside one transaction. Done, or the refusal with its message shown: a duplicate name (13 when
    // adding; 25 when renaming, the engine naming the key), or another process's change (6), after
    // which values() holds the stored record.
    Outcome save();
    // Deletes the category with its locations and fragments after question 9.
    Outcome remove();

    // A fragment added from the form of a new category, by its place in CatHTML: it goes again unless
    // the category is saved.
    void noteAddedFragment(qint64 position);
    // For a new category that was never saved (the form was cancelled or closed): removes the fragments
    // added from its form, all of them or, with the failure reported, none. Nothing to do after a save.
    Outcome discardAddedFragments();

private:
    Store& m_store;
    Request m_request;
    CategoryRecord m_values;
    StoredRecord m_original;
    bool m_saved = false;
    std::vector<qint64> m_addedFragments;
};

} // namespace zendrel
