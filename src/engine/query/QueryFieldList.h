#pragma once

#include <QString>

#include <vector>

namespace zendrel {

enum class FieldKind
{
    Text = 1,
    Number = 2
};

// A field that a query may use.
struct QueryField
{
    QString displayName; // shown in the wizard
    QString name;        // written in the filter text
    QString picture;     // display picture, for instance "@S60"
    int size = 0;        // characters a value may hold
    FieldKind kind = FieldKind::Text;
};

// What is wrong with a list of fields. The numbers are the error codes that the set-up failure shows.
enum class FieldListError : qint32
{
    None = 0,
    BlankDisplayName = 3, // a field without a display name
    UnwritableName = 4,   // a field name that a filter cannot spell (or a word of the filter language)
    DuplicateName = 5,    // two fields of one name (letter case ignored)
    BadSize = 6,          // a size that is not above zero
    NoFields = 8,         // nothing to query
};

// The fields a query may use, and the procedure whose saved queries it serves.
class QueryFieldList
{
public:
    // Adds `fields` and returns FieldListError::None, or returns what is wrong and leaves the list as
    // it was.
    FieldListError add(const std::vector<QueryField>& fields);
    // The procedure whose saved queries the wizard offers (for instance "BROWSEZENDRL").
    void setProcedure(const QString& procedure) { m_procedure = procedure; }
    void clear();

    const QString& procedure() const { return m_procedure; }
    const std::vector<QueryField>& fields() const { return m_fields; }
    bool isEmpty() const { return m_fields.empty(); }
    // The field of that name, letter case ignored; nullptr when there is none.
    const QueryField* find(const QString& name) const;

private:
    std::vector<QueryField> m_fields;
    QString m_procedure;
};

} // namespace zendrel
