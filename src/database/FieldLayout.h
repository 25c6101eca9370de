#pragma once

#include <QString>
#include <QVariant>

#include <vector>

namespace zendrel {

enum class FieldType
{
    Text,    // fixed width, blank padded
    Decimal, // whole decimal number of `width` digits
    Byte,    // unsigned byte
    Long,    // signed 32-bit (dates and times)
    Memo,    // text of at most `width` characters, not usable in a key
};

struct FieldDef
{
    QString name; // without the file's prefix: "Location", "SiteInfo"
    FieldType type = FieldType::Text;
    int width = 0;
    // The stored layout version that brought the field; a field added later comes after every
    // field of earlier versions.
    int since = 1;

    bool isText() const { return type == FieldType::Text || type == FieldType::Memo; }
};

struct KeyComponent
{
    int field = 0; // index into FileLayout::fields
    bool descending = false;
};

struct KeyDef
{
    QString name;        // "K_Location"
    QString description; // display name: "Site Location"
    std::vector<KeyComponent> components;
    bool unique = false;
    bool blankExcluded = false;
};

// Version 1: descending numbers ordered by an expression; 2: by a negated shadow column; 3: the
// full-text index of the fields a layout names for it; 4: the indexes of the orders by one field;
// 5: the fields that arrived with it (the locations' tags), indexed for full text; 6: the companion
// tables a layout names.
inline constexpr int kStoredLayoutVersion = 6;
// The version that brought the companion tables.
inline constexpr int kCompanionTablesVersion = 6;

// A table of the file's own beside its records: what the program learns about a record rather than what
// the user wrote in it (a link check's outcome), at most one row per record, keyed by the record's
// position. Its rows are written without touching the record, so that neither the record's change
// counter nor the undo history sees them; a row that no longer belongs to its record is the reader's
// to tell (the row keeps what it belonged to).
struct CompanionTableDef
{
    QString name;    // "linkcheck"
    QString columns; // the column definitions after "position INTEGER PRIMARY KEY"
};

// The values of one record, one per field, in the layout's order: QString for text and memo fields,
// qint64 for numbers.
using FieldValues = std::vector<QVariant>;

// The fixed layout of one keyed-record file. `recordName` names the layout itself: two files with the
// same layout (the locations file and another database's locations file) share it.
struct FileLayout
{
    QString recordName;
    QString prefix;
    QString label;
    std::vector<FieldDef> fields;
    std::vector<KeyDef> keys;
    // The text fields that the file's full-text index covers, as indexes into `fields`; none for a
    // file without one.
    std::vector<int> fullTextFields;
    // The fields that a list may be ordered by alone (a click on a column heading), as indexes into
    // `fields`, each a number or a text in a key: each such order reads its pages from an index
    // (StructureCheck::orderIndexes).
    std::vector<int> orderFields;
    // The fields whose one value such an order may be limited to (a list's range), likewise.
    std::vector<int> orderRangeFields;
    std::vector<CompanionTableDef> companionTables;
    // The version of the stored layout that this program writes; a file of an older version is
    // brought forward when it opens (LayoutMigration), a newer one is refused.
    int version = kStoredLayoutVersion;

    // The layout as a file of `version` stores it: without the fields that came later, nor the keys,
    // index lists and orders that name them.
    FileLayout atVersion(int version) const;

    int fieldIndex(const QString& name) const; // -1 when there is none
    // The field as messages name it, with the file's prefix: "URL:Category".
    QString fieldLabel(int field) const;
    // Text that identifies the stored layout: fields with types and widths, keys with components.
    QString signature() const;
    // The values of a cleared record: blank texts, zero numbers.
    FieldValues clearedValues() const;
    // The values cut to their fields: text to its width, numbers as whole numbers.
    FieldValues normalised(const FieldValues& values) const;
    // Largest magnitude a Decimal field holds.
    static qint64 decimalLimit(int digits);
};

} // namespace zendrel
