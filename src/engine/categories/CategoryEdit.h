#pragma once

#include "engine/lists/FormAction.h"
#include "store/Records.h"
#include "store/Store.h"

#include <memory>
#include <vector>

namespace zendrel {

// One category being added, changed or deleted by a category form, given the category to work on:
// for an insert the values it starts from, for a change or a delete the category as its caller has
// just read it through the file manager.
//
// The form's fields are its own values until OK. The windows that the form opens in turn (the
// fragment and location forms, and the location form's category check, which reads Categories) are
// free to read Categories meanwhile: save() and remove() go back to the record the form was opened on
// first, so that OK writes the category the user sees over that record and nothing else.
//
// Call order: prime() once, then setValues() and save() as often as OK is pressed, or remove().
class CategoryEdit
{
public:
    CategoryEdit(Store& store, FormAction action, const CategoryRecord& category);

    FormAction action() const { return m_action; }

    // Takes the place in the file of the category to change or delete: the record its file manager
    // last read.
    void prime();

    const CategoryRecord& values() const { return m_values; }
    void setValues(const QString& category, const QString& description);
    // The category as it stands in the form: the name the form's lists are limited to.
    QString category() const;

    // Adds the category, or writes it back and carries a new name to its locations and fragments
    // inside one transaction. Done, after which values() holds the category as saved, or the refusal
    // with its message shown: a duplicate name (13 when adding; 25 when renaming, the engine naming
    // the key), or another process's change (6), after which values() holds the stored record.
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
    void takePlace();

    Store& m_store;
    // What is saved from the form, and from the forms it opens, is one step of the undo history.
    std::unique_ptr<RunStep> m_undoStep = std::make_unique<RunStep>(m_store.undo());
    std::unique_ptr<RunStep::Scope> m_recording = std::make_unique<RunStep::Scope>(*m_undoStep);
    FormAction m_action;
    CategoryRecord m_values;
    StoredRecord m_original;
    bool m_saved = false;
    std::vector<qint64> m_addedFragments;
};

} // namespace zendrel
