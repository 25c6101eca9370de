/*
 * Prepares, writes and deletes the one fragment behind a form. prime() settles the starting values
 * and keeps the record's place in m_original; save() and remove() return to that place first,
 * because the file manager's current record may have moved since.
 */
#include "engine/categories/FragmentEdit.h"

#include "store/DataDictionary.h"

namespace zendrel {

namespace {

// The kind a new fragment starts with.
constexpr int kNewFragmentKind = 1;

} // namespace

FragmentEdit::FragmentEdit(Store& store, FormAction action, const FragmentRecord& fragment)
    : m_store(store), m_action(action), m_values(fragment)
{
}

void FragmentEdit::prime()
{
    if (m_action == FormAction::Insert) {
        // Only the category survives from the fragment passed in; other fields it carried are
        // dropped.
        FragmentRecord fresh;
        fresh.category = m_values.category;
        fresh.typeOfHtml = QString::fromLatin1(kHtmlKinds[kNewFragmentKind]);
        m_values = fresh;
        m_original = StoredRecord{};
    } else {
        m_original = m_store.fragments().fileManager().current();
    }
}

void FragmentEdit::takePlace()
{
    if (m_action != FormAction::Insert)
        m_store.fragments().fileManager().setCurrent(m_original);
}

Outcome FragmentEdit::save(const QString& kind, const QString& html)
{
    // Set before the write, so a refused save leaves the typed kind and text in values().
    m_values.typeOfHtml = kind;
    m_values.htmlToAdd = html;
    takePlace();
    FileManager& file = m_store.fragments().fileManager();
    // The write works on a copy; m_values follows the file only after Done or Changed.
    FragmentRecord written = m_values;
    const Outcome o = m_action == FormAction::Insert ? file.insert(written, InsertMode::Ordinary)
                                                     : m_store.fragments().update(written);
    if (o == Outcome::Done || o == Outcome::Changed) {
        if (m_action == FormAction::Insert)
            m_values.fromValues(file.current().values);
        else
            m_values = written;
        m_original = file.current();
    }
    return o;
}

Outcome FragmentEdit::remove()
{
    takePlace();
    return m_store.fragments().deleteRecord(DeleteMode::Confirm);
}

} // namespace zendrel
