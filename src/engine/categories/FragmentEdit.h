#pragma once

#include "store/Records.h"
#include "store/Store.h"
#include "store/WindowProtocol.h"

namespace zendrel {

// One HTML fragment being added, changed or deleted by the fragment form. A new fragment belongs to
// the category in the Categories buffer (the category form's category) and starts as a "Before
// Category" fragment with no text.
//
// Call order: prime() once, then save() as often as OK is pressed, or remove().
class FragmentEdit
{
public:
    FragmentEdit(Store& store, Request request);

    Request request() const { return m_request; }

    // Takes the fragment to work on: a new one for an insert; for a change or a delete the one in
    // the CatHTML buffer, as its file manager last read it.
    void prime();
    const FragmentRecord& values() const { return m_values; }

    // Adds or writes back the fragment with this kind and text. Done, or the refusal with its message
    // shown: a second fragment of one kind for the category (13 when adding, 25 when changing).
    Outcome save(const QString& kind, const QString& html);
    // Deletes the fragment after question 9.
    Outcome remove();

private:
    void restoreBuffer();

    Store& m_store;
    Request m_request;
    FragmentRecord m_values;
    StoredRecord m_original;
};

} // namespace zendrel
