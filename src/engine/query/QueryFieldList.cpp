/*
 * Keeps the list of fields that queries are checked against, and refuses a field that a filter
 * could not name without doubt. Both add() and find() ignore letter case, so a name leads to one
 * field at most.
 */
#include "engine/query/QueryFieldList.h"

#include "engine/query/FilterParser.h"

namespace zendrel {

namespace {

FieldListError check(const QueryField& field)
{
    if (field.displayName.trimmed().isEmpty())
        return FieldListError::BlankDisplayName;
    if (!FilterParser::isFieldName(field.name))
        return FieldListError::UnwritableName;
    if (field.size <= 0)
        return FieldListError::BadSize;
    return FieldListError::None;
}

} // namespace

FieldListError QueryFieldList::add(const std::vector<QueryField>& fields)
{
    if (fields.empty() && m_fields.empty())
        return FieldListError::NoFields;
    // Work goes on in a copy, so an error halfway leaves m_fields as it was. Each new field is
    // also compared with those before it in the same call: "Name" followed by "NAME" gives
    // DuplicateName.
    std::vector<QueryField> added = m_fields;
    for (const QueryField& field : fields) {
        if (const FieldListError e = check(field); e != FieldListError::None)
            return e;
        for (const QueryField& other : added) {
            if (other.name.compare(field.name, Qt::CaseInsensitive) == 0)
                return FieldListError::DuplicateName;
        }
        added.push_back(field);
    }
    m_fields = std::move(added);
    return FieldListError::None;
}

void QueryFieldList::clear()
{
    m_fields.clear();
    m_procedure.clear();
}

const QueryField* QueryFieldList::find(const QString& name) const
{
    for (const QueryField& f : m_fields) {
        // The pointer leads into m_fields, so it must not be kept across add() or clear().
        if (f.name.compare(name, Qt::CaseInsensitive) == 0)
            return &f;
    }
    return nullptr;
}

} // namespace zendrel
