#pragma once

#include <QString>

#include <vector>

namespace zendrel {

enum class FieldKind
{
    Text = 1,
    Number = 2
};

// A field that a query may use, as the field list text describes it.
struct QueryField
{
    QString displayName; // shown in the wizard
    QString name;        // written in the filter text
    QString picture;     // display picture, for instance "@S60"
    int size = 0;        // characters a value may hold
    FieldKind kind = FieldKind::Text;
};

// What is wrong with a field list text. The numbers are the error codes handed back to the caller.
enum class FieldListError : qint32
{
    None = 0,
    Unterminated = 1,     // text after the last entry's end mark
    WrongValueCount = 2,  // an entry without exactly ten values
    BlankDisplayName = 3, // an entry without a display name
    UnwritableName = 4,   // a field name that a filter cannot spell (or a word of the filter language)
    DuplicateName = 5,    // two fields of one name (letter case ignored)
    BadSize = 6,          // a size that is not a whole number above zero
    BadKind = 7,          // a kind other than "1" (text) or "2" (number)
    NoFields = 8,         // nothing to query
};

// The fields a query may use, set up by the caller from a text: entries ended by U+00AB, each of ten
// values separated by U+00A6 (display name, a reserved value, name, picture, size, kind, a reserved
// value and three empty values). The list also carries the procedure whose saved queries it serves.
class QueryFieldList
{
public:
    static constexpr QChar kEntryEnd = QChar(0x00AB);
    static constexpr QChar kValueSeparator = QChar(0x00A6);

    // Stands for "add fields queue data": adds the fields of `text` and returns 0, or returns an error
    // code and leaves the list as it was.
    qint32 addFields(const QString& text);
    // Stands for "init fields queue": names the procedure (for instance "BROWSEZENDRL").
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
