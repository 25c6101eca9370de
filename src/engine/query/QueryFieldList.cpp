#include "engine/query/QueryFieldList.h"

#include "engine/query/FilterParser.h"

#include <QStringList>

namespace zendrel {

namespace {

FieldListError parseEntry(const QString& entry, QueryField& field)
{
    const QStringList values = entry.split(QueryFieldList::kValueSeparator);
    if (values.size() != 10)
        return FieldListError::WrongValueCount;
    field.displayName = values[0].trimmed();
    field.name = values[2].trimmed();
    field.picture = values[3].trimmed();
    if (field.displayName.isEmpty())
        return FieldListError::BlankDisplayName;
    if (!FilterParser::isFieldName(field.name))
        return FieldListError::UnwritableName;
    bool ok = false;
    field.size = values[4].trimmed().toInt(&ok);
    if (!ok || field.size <= 0)
        return FieldListError::BadSize;
    const QString kind = values[5].trimmed();
    if (kind == QLatin1String("1"))
        field.kind = FieldKind::Text;
    else if (kind == QLatin1String("2"))
        field.kind = FieldKind::Number;
    else
        return FieldListError::BadKind;
    return FieldListError::None;
}

} // namespace

qint32 QueryFieldList::addFields(const QString& text)
{
    if (!text.isEmpty() && !text.endsWith(kEntryEnd))
        return qint32(FieldListError::Unterminated);
    QStringList entries = text.split(kEntryEnd);
    entries.removeLast(); // what follows the last end mark, empty as checked above
    if (entries.isEmpty() && m_fields.empty())
        return qint32(FieldListError::NoFields);

    std::vector<QueryField> added = m_fields;
    for (const QString& entry : entries) {
        QueryField field;
        if (const FieldListError e = parseEntry(entry, field); e != FieldListError::None)
            return qint32(e);
        for (const QueryField& other : added) {
            if (other.name.compare(field.name, Qt::CaseInsensitive) == 0)
                return qint32(FieldListError::DuplicateName);
        }
        added.push_back(field);
    }
    m_fields = std::move(added);
    return qint32(FieldListError::None);
}

void QueryFieldList::clear()
{
    m_fields.clear();
    m_procedure.clear();
}

const QueryField* QueryFieldList::find(const QString& name) const
{
    for (const QueryField& f : m_fields) {
        if (f.name.compare(name, Qt::CaseInsensitive) == 0)
            return &f;
    }
    return nullptr;
}

} // namespace zendrel
