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
    FileManager& file = m_store.fragments().fileManager();
    if (m_request == Request::Insert) {
        file.clearBuffer();
        FragmentRecord& htm = m_store.buffers().HTM;
        htm.category = m_store.buffers().CAT.category;
        htm.typeOfHtml = QString::fromLatin1(kHtmlKinds[kNewFragmentKind]);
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
        m_store.fragments().fileManager().setCurrent(m_original);
}

Outcome FragmentEdit::save(const QString& kind, const QString& html)
{
    m_values.typeOfHtml = kind;
    m_values.htmlToAdd = html;
    restoreBuffer();
    FileManager& file = m_store.fragments().fileManager();
    const Outcome o =
        m_request == Request::Insert ? file.insert(InsertMode::Ordinary) : m_store.fragments().update();
    if (o == Outcome::Done || o == Outcome::Changed) {
        m_values = m_store.buffers().HTM;
        m_original = file.current();
    }
    return o;
}

Outcome FragmentEdit::remove()
{
    restoreBuffer();
    return m_store.fragments().deleteRecord(DeleteMode::Confirm);
}

} // namespace zendrel
