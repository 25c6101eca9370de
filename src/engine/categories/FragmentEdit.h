#pragma once

#include "engine/lists/FormAction.h"
#include "store/Records.h"
#include "store/Store.h"

namespace zendrel {

// One HTML fragment being added, changed or deleted by the fragment form, given the fragment to work
// on: for a change or a delete the fragment as its caller has just read it through the file manager;
// for an insert one that names the category it is for (the category form's category). A new fragment
// starts as a "Before Category" fragment with no text.
//
// Call order: prime() once, then save() as often as OK is pressed, or remove().
class FragmentEdit
{
public:
    FragmentEdit(Store& store, FormAction action, const FragmentRecord& fragment);

    FormAction action() const { return m_action; }

    // Takes the fragment to work on: a new one for an insert; for a change or a delete its place in
    // the file, the record its file manager last read.
    void prime();
    const FragmentRecord& values() const { return m_values; }

    // Adds or writes back the fragment with this kind and text. Done, after which values() holds the
    // fragment as saved, or the refusal with its message shown: a second fragment of one kind for the
    // category (13 when adding, 25 when changing).
    Outcome save(const QString& kind, const QString& html);
    // Deletes the fragment after question 9.
    Outcome remove();

private:
    void takePlace();

    Store& m_store;
    FormAction m_action;
    FragmentRecord m_values;
    StoredRecord m_original;
};

} // namespace zendrel
