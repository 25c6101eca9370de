#include "engine/categories/CategoryEdit.h"

#include "platform/TextField.h"

namespace zendrel {

CategoryEdit::CategoryEdit(Store& store, Request request) : m_store(store), m_request(request) {}

void CategoryEdit::prime()
{
    FileManager& file = m_store.categories().fileManager();
    if (m_request == Request::Insert) {
        file.clearBuffer();
        m_original = StoredRecord{};
    } else {
        m_original = file.current();
    }
    m_values = m_store.buffers().CAT;
}

void CategoryEdit::setValues(const QString& category, const QString& description)
{
    m_values.Category = category;
    m_values.Description = description;
}

QString CategoryEdit::category() const
{
    return withoutTrailingBlanks(m_values.Category);
}

void CategoryEdit::restoreBuffer()
{
    m_store.buffers().CAT = m_values;
    if (m_request != Request::Insert)
        m_store.categories().fileManager().setCurrent(m_original);
}

Outcome CategoryEdit::save()
{
    restoreBuffer();
    FileManager& file = m_store.categories().fileManager();
    const Outcome o =
        m_request == Request::Insert ? file.insert(InsertMode::Ordinary) : m_store.categories().update();
    if (o == Outcome::Done || o == Outcome::Changed) {
        m_values = m_store.buffers().CAT;
        m_original = file.current();
    }
    return o;
}

Outcome CategoryEdit::remove()
{
    restoreBuffer();
    return m_store.categories().deleteRecord(DeleteMode::Confirm);
}

} // namespace zendrel
