/*
 * Carries one HTML fragment between its form and the shared CatHTML buffer, keeping its own copy
 * of the values and of the record they came from. Both go back into the buffer before each write
 * or delete.
 */
#include "engine/categories/FragmentEdit.h"

#include "store/DataDictionary.h"

namespace zendrel {

namespace {

// The kind a new fragment starts with.
constexpr int kNewFragmentKind = 1;

} // namespace

FragmentEdit::FragmentEdit(Store& store, Request request) : m_store(store), m_request(request) {}

void FragmentEdit::prime()
{
    FileManager& file = m_store.catHtml().fileManager();
    if (m_request == Request::Insert) {
        file.clearBuffer();
        CatHtmlRecord& htm = m_store.buffers().HTM;
        // The category is read from the Categories buffer here and kept in the values, so that
        // buffer must hold the right category when prime() runs.
        htm.Category = m_store.buffers().CAT.Category;
        htm.TypeOfHTML = QString::fromLatin1(kHtmlKinds[kNewFragmentKind]);
        m_original = StoredRecord{};
    } else {
        m_original = file.current();
    }
    m_values = m_store.buffers().HTM;
}

void FragmentEdit::restoreBuffer()
{
    m_store.buffers().HTM = m_values;
    if (m_request != Request::Insert)
        m_store.catHtml().fileManager().setCurrent(m_original);
}

// The form's input is stored before the buffer is restored; the other way round, the old kind and
// text would be written. A refusal other than Changed leaves the input in place for another try.
Outcome FragmentEdit::save(const QString& kind, const QString& html)
{
    m_values.TypeOfHTML = kind;
    m_values.HTMLToAdd = html;
    restoreBuffer();
    FileManager& file = m_store.catHtml().fileManager();
    const Outcome o =
        m_request == Request::Insert ? file.insert(InsertMode::Ordinary) : m_store.catHtml().update();
    if (o == Outcome::Done || o == Outcome::Changed) {
        m_values = m_store.buffers().HTM;
        m_original = file.current();
    }
    return o;
}

Outcome FragmentEdit::remove()
{
    restoreBuffer();
    return m_store.catHtml().deleteRecord(DeleteMode::Confirm);
}

} // namespace zendrel
