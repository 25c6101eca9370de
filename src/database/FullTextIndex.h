#pragma once

#include "database/FieldLayout.h"
#include "database/RecordEngine.h"

#include <QStringList>

struct sqlite3;

namespace zendrel {

// The full-text index of a keyed-record file whose layout names fields for it: an FTS5 table over
// those fields of the data table (letter case and diacritics ignored; every character that is not a
// letter, digit or mark separates words, so an address's host and path parts are words of their own),
// kept by triggers on every insert, change and delete. It holds no copy of the text, only the index.
// Whatever names the table or speaks its query language is here: the table's definitions and their
// check, its build, the deferral of bulk adds, the conditions a view asks it with, and the query made
// of what a user typed.
class FullTextIndex
{
public:
    // The index of the file attached as `schema`; `layout` must outlive this object.
    FullTextIndex(const FileLayout& layout, const QString& schema);

    // The words of what a user typed, cut by the index's own tokenizer as it cuts the fields (so
    // "github.com" holds "github" and "com", and a mark it does not fold separates words), each the
    // typed text's own piece.
    static QStringList wordsOf(const QString& typed);
    // `words`, as wordsOf() gives them, as a query in FTS5's language: every word a quoted prefix, all
    // of them required.
    static QString query(const QStringList& words);
    // Registers zwords(query, text...) on a connection: whether every word of `query` begins a word of
    // one of the texts, told apart and folded by the very tokenizer the index uses, so that it agrees
    // with the index on every record. `query` is one of quoted prefixes, `"w1"* "w2"*`, as query()
    // makes it. NULL when it cannot answer for the index: a query of another form, or a word the
    // tokenizer cuts into more or fewer than one word. A list read in its own order asks each record
    // this, which for a word that many records hold finds a page sooner than collecting every match
    // from the index.
    // False when the connection's SQLite has no full-text engine; the function is then missing.
    static bool registerWords(sqlite3* db);

    // Whether the layout names fields for the index; a file of a layout that names none has no index.
    bool hasFields() const { return !m_layout.fullTextFields.empty(); }

    // The CREATE statements of the table and its triggers. Empty for a layout without full-text fields.
    QStringList definitions() const;
    // The statement that takes into the index every record after a position ("?"), in one statement.
    QString catchUpStatement() const;

    // The condition on the data table that holds for the records the index finds for a query bound
    // in its place ("?").
    QString matchCondition() const;
    // The same, of the records at positions after the second value ("?") up to the third.
    QString matchConditionBetween() const;
    // zwords() over the indexed fields, the query bound in its place ("?"): the same question, asked
    // of one record at a time.
    QString wordsCondition() const;

    // For bulk adds inside a transaction: drops the insert trigger, so that records added are left out
    // of the index, and gives the last position the index holds. catchUp() takes in every record after
    // it in one statement and puts the trigger back. False on a failure, which the connection tells.
    bool defer(sqlite3* db, qint64* after) const;
    bool catchUp(sqlite3* db, qint64 after) const;

    // Makes the table and its triggers afresh, dropping any there were, and indexes every record;
    // nothing to do for a layout without full-text fields.
    EngineStatus build(sqlite3* db) const;
    // The stored table and triggers against the layout's definitions: KeysDamaged when one is missing
    // or defined otherwise, or the data table has a trigger of another kind.
    EngineStatus check(sqlite3* db) const;
    // FTS5's check of the index, record by record, against the data table: what it found, empty when
    // they agree. Runs in a savepoint that it rolls back, since FTS5 takes the check as a write.
    QString problem(sqlite3* db) const;

private:
    // The definitions in `schema`; without one, as sqlite_master keeps them.
    QStringList definitionsIn(const QString& schema) const;
    // The indexed fields' columns, quoted and separated by commas.
    QString columnList() const;

    const FileLayout& m_layout;
    QString m_schema;
};

} // namespace zendrel
