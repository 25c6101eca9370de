/*
 * Builds the SELECT statements for one ordered, optionally ranged and filtered view of a
 * KeyedFile, and runs them. The setters only store state; each read then has conditions() turn
 * that state into WHERE text plus the values to bind, in placeholder order. The selectSql()
 * functions call conditions() for the text and the reading methods call it again for the values,
 * so both calls need the same arguments and no setter may run between them. Paging carries no
 * offset: anchorOf() takes a record's order terms and position, and the next read continues
 * strictly beyond them. Full-text words travel apart from the SQL, because page() may test them
 * record by record before turning to the index.
 */
#include "platform/KeyedView.h"

#include "platform/StructureCheck.h"
#include "platform/TextField.h"

#include <algorithm>

namespace zendrel {

// An empty side brings no separator, so a missing query leaves no stray blank in the joined one.
static QString joined(const QString& first, const QString& second, const QString& separator)
{
    if (first.isEmpty())
        return second;
    if (second.isEmpty())
        return first;
    return first + separator + second;
}

ViewCondition allOf(const ViewCondition& first, const ViewCondition& second)
{
    if (first.isEmpty())
        return second;
    if (second.isEmpty())
        return first;
    ViewCondition both;
    // The parentheses keep an OR inside either side from escaping the AND. With one side empty the
    // sum is just the other side, unwrapped.
    if (!first.sql.isEmpty() && !second.sql.isEmpty())
        both.sql = QLatin1Char('(') + first.sql + QStringLiteral(") AND (") + second.sql + QLatin1Char(')');
    else
        both.sql = first.sql + second.sql;
    // The values follow the order of the SQL texts, since the placeholders are bound by position
    // alone.
    both.values = first.values;
    both.values.insert(both.values.end(), second.values.begin(), second.values.end());
    // Terms side by side are all required in a full-text query.
    both.fullText = joined(first.fullText, second.fullText, QStringLiteral(" "));
    return both;
}

ViewCondition fullTextMatch(const QString& query)
{
    ViewCondition c;
    c.fullText = query;
    return c;
}

KeyedView::KeyedView(KeyedFile& file) : m_file(file) {}

// An order field of -1 means that the key decides the order. The direction is reset too, so a key
// order runs ascending even after a descending field order.
void KeyedView::setKeyOrder(int key)
{
    m_key = key;
    m_orderField = -1;
    m_descending = false;
}

void KeyedView::setFieldOrder(int field, bool descending)
{
    m_orderField = field;
    m_descending = descending;
}

// Stored as given; conditions() cuts and folds the value at each read. No range is marked by -1,
// as 0 is a valid field index.
void KeyedView::setRange(int field, const QString& value)
{
    m_rangeField = field;
    m_rangeValue = value;
}

void KeyedView::clearRange()
{
    m_rangeField = -1;
    m_rangeValue.clear();
}

void KeyedView::setFilter(const ViewCondition& filter)
{
    m_filter = filter;
}

// The text to compare a folded value with: the stored shadow column where the file has one,
// otherwise zfold() worked out for each row. Values bound against it must have gone through
// keyFold().
static QString foldedColumn(const KeyedFile& file, int field)
{
    const FieldDef& f = file.layout().fields[std::size_t(field)];
    if (file.hasShadowColumn(field))
        return sqlIdentifier(StructureCheck::shadowColumnName(f));
    return QStringLiteral("zfold(") + sqlIdentifier(StructureCheck::columnName(f)) + QLatin1Char(')');
}

// The rowid is not among these terms. selectSql() and conditions() each add it as the last one,
// and anchorOf() must supply one value per term in this same order.
QStringList KeyedView::orderTerms() const
{
    if (m_orderField < 0)
        return StructureCheck::keyTerms(m_file.layout(), m_file.layout().keys[std::size_t(m_key)]);
    const FieldDef& f = m_file.layout().fields[std::size_t(m_orderField)];
    return {f.isText() ? foldedColumn(m_file, m_orderField) : sqlIdentifier(StructureCheck::columnName(f))};
}

// An anchor fits only the order it was made under: after a change of order its terms would be
// compared with other columns. Text is folded here because orderTerms() sorts text by its folded
// form.
ViewAnchor KeyedView::anchorOf(const StoredRecord& record) const
{
    ViewAnchor a;
    a.position = record.position;
    if (m_orderField < 0) {
        a.terms = m_file.keyValues(m_key, record.values);
    } else {
        const QVariant& v = record.values[std::size_t(m_orderField)];
        a.terms = {m_file.layout().fields[std::size_t(m_orderField)].isText()
                       ? QVariant(keyFold(v.toString()))
                       : QVariant(v.toLongLong())};
    }
    return a;
}

// Each part that holds placeholders pushes its values in the same step, so the order of the blocks
// may change but a part and its values must stay together. The blank filter of a key pushes none,
// and applies only while that key gives the order.
ViewCondition KeyedView::conditions(const ViewAnchor* anchor, bool forward, const ViewCondition& extra,
                                    FullText fullText) const
{
    QStringList parts;
    ViewCondition c;
    if (m_orderField < 0) {
        const QString blank =
            StructureCheck::blankFilter(m_file.layout(), m_file.layout().keys[std::size_t(m_key)]);
        if (!blank.isEmpty())
            parts << blank;
    }
    if (m_rangeField >= 0) {
        parts << foldedColumn(m_file, m_rangeField) + QStringLiteral(" = ?");
        // Cut before folding, so that a value longer than the field's width is compared by the
        // part that fits.
        c.values.push_back(
            keyFold(cutToWidth(m_rangeValue, m_file.layout().fields[std::size_t(m_rangeField)].width)));
    }
    for (const ViewCondition* more : {&m_filter, &extra}) {
        if (more->sql.isEmpty())
            continue;
        parts << QLatin1Char('(') + more->sql + QLatin1Char(')');
        c.values.insert(c.values.end(), more->values.begin(), more->values.end());
    }
    const QString words = joined(m_filter.fullText, extra.fullText, QStringLiteral(" "));
    // Both queries go into one MATCH with one bound value. Under LeftOut the words are dropped
    // here, and the caller has to test them itself.
    if (!words.isEmpty() && fullText == FullText::ByIndex) {
        const QString table = sqlIdentifier(StructureCheck::fullTextTable());
        parts << QStringLiteral("rowid IN (SELECT rowid FROM ") + sqlIdentifier(m_file.schema()) +
                     QLatin1Char('.') + table + QStringLiteral(" WHERE ") + table +
                     QStringLiteral(" MATCH ?)");
        c.values.push_back(QVariant(words));
    }
    if (anchor) {
        const QStringList terms = orderTerms();
        QStringList marks;
        // Runs one past the terms for the rowid's mark: two terms give "(a, b, rowid) > (?, ?,
        // ?)".
        for (int i = 0; i <= terms.size(); ++i)
            marks << QStringLiteral("?");
        // The rowid settles ties, so records with equal terms are neither skipped nor repeated
        // between pages. Going forward in ascending order or backward in descending order takes
        // the greater side; the other two cases take the lesser.
        parts << QLatin1Char('(') + terms.join(QStringLiteral(", ")) + QStringLiteral(", rowid) ") +
                     ((forward != m_descending) ? QLatin1Char('>') : QLatin1Char('<')) +
                     QStringLiteral(" (") + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
        c.values.insert(c.values.end(), anchor->terms.begin(), anchor->terms.end());
        c.values.push_back(QVariant(anchor->position));
    }
    c.sql = parts.join(QStringLiteral(" AND "));
    return c;
}

// The limit is the last placeholder, so callers push its value after all those from conditions().
QString KeyedView::selectSql(const ViewAnchor* anchor, bool forward, const ViewCondition& extra) const
{
    return selectSql(anchor, forward, extra, m_file.selectList(), FullText::ByIndex) +
           QStringLiteral(" LIMIT ?");
}

QString KeyedView::selectSql(const ViewAnchor* anchor, bool forward, const ViewCondition& extra,
                             const QString& columns, FullText fullText) const
{
    const ViewCondition c = conditions(anchor, forward, extra, fullText);
    QStringList order = orderTerms();
    order << QStringLiteral("rowid");
    // A backward read turns the sort round, so its rows come nearest the anchor first, not in the
    // view's order.
    const QString direction = (forward != m_descending) ? QString() : QStringLiteral(" DESC");
    QString sql = QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") + m_file.table();
    if (!c.sql.isEmpty())
        sql += QStringLiteral(" WHERE ") + c.sql;
    // The direction is repeated for each term, as in "a DESC, b DESC, rowid DESC". The row
    // comparison in conditions() holds only if all terms run the same way.
    return sql + QStringLiteral(" ORDER BY ") + order.join(direction + QStringLiteral(", ")) + direction;
}

// Rows are added behind what the output already holds, and those read before a failure stay there.
EngineStatus KeyedView::run(const QString& sql, const std::vector<QVariant>& values,
                            std::deque<StoredRecord>* out) const
{
    // Views change their order and filter freely, so their statements are prepared per read; a page
    // costs one prepare against the rows it reads.
    SqliteStatement stmt(m_file.engine().handle(), sql);
    if (!stmt.isValid())
        return m_file.failure();
    for (std::size_t i = 0; i < values.size(); ++i)
        stmt.bind(int(i) + 1, values[i]);
    int rc;
    while ((rc = stmt.step()) == SQLITE_ROW)
        out->push_back(m_file.readRow(stmt));
    return rc == SQLITE_DONE ? EngineStatus::success() : m_file.failure();
}

// A search's page reads on in the list's order, asking each record, for up to this many records: a
// word that many records hold fills a page within a few of them, where the index would first collect
// every match and sort them all; a rare word is left to the index after them. Pages of more than a
// twentieth of this are read through the index alone.
static constexpr int kWalkedRecords = 2000;

// Success with `through` empty means that the page is full or the records ran out. Success with
// `through` set means that the allowance was used up, and names the last record asked. The output
// must come in empty, because its size is compared with the limit.
EngineStatus KeyedView::walk(const ViewAnchor* anchor, bool forward, int limit, int examined,
                             std::deque<StoredRecord>* out, std::optional<StoredRecord>* through) const
{
    QStringList texts;
    for (int field : m_file.layout().fullTextFields)
        texts << sqlIdentifier(StructureCheck::columnName(m_file.layout().fields[std::size_t(field)]));
    const QString answered =
        QStringLiteral("zwords(?, ") + texts.join(QStringLiteral(", ")) + QLatin1Char(')');
    SqliteStatement stmt(m_file.engine().handle(),
                         selectSql(anchor, forward, {}, m_file.selectList() + QStringLiteral(", ") + answered,
                                   FullText::LeftOut) +
                             QStringLiteral(" LIMIT ?"));
    if (!stmt.isValid())
        return m_file.failure();
    const ViewCondition c = conditions(anchor, forward, {}, FullText::LeftOut);
    int parameter = 1;
    // Bound first because zwords() stands in the select list, ahead of the placeholders in WHERE
    // and LIMIT.
    stmt.bind(parameter++, QVariant(m_filter.fullText));
    for (const QVariant& v : c.values)
        stmt.bind(parameter++, v);
    stmt.bind(parameter, QVariant(qint64(examined)));
    const int answer = stmt.columnCount() - 1;
    int asked = 0;
    int rc;
    while ((rc = stmt.step()) == SQLITE_ROW) {
        ++asked;
        const QVariant holds = stmt.column(answer);
        if (holds.isNull()) {
            // The words are not ones a record can be asked for: the index answers from the start.
            out->clear();
            *through = std::nullopt;
            // NoRecord serves as a signal here: page() takes it as leave to start over with the
            // index, not as an error to report.
            return EngineStatus::failure(EngineResult::NoRecord, SQLITE_MISMATCH, QString());
        }
        if (holds.toLongLong() != 0) {
            out->push_back(m_file.readRow(stmt));
            if (int(out->size()) == limit)
                return EngineStatus::success();
        }
        // The last record asked is kept whether or not it held the words, since the search must
        // resume after it and not after the last match.
        if (asked == examined)
            *through = m_file.readRow(stmt);
    }
    return rc == SQLITE_DONE ? EngineStatus::success() : m_file.failure();
}

EngineStatus KeyedView::page(const ViewAnchor* anchor, bool forward, int limit, std::deque<StoredRecord>* out)
{
    // A limit of 100 gives 2000 and is walked; 101 gives 2020 and goes straight to the index.
    if (!m_filter.fullText.isEmpty() && limit * 20 <= kWalkedRecords) {
        std::deque<StoredRecord> found;
        std::optional<StoredRecord> through;
        const EngineStatus s = walk(anchor, forward, limit, kWalkedRecords, &found, &through);
        if (!s.ok() && s.result != EngineResult::NoRecord)
            return s;
        if (s.ok()) {
            // If the walk finds 12 of 50 records, the index is asked for the remaining 38.
            limit -= int(found.size());
            out->insert(out->end(), std::make_move_iterator(found.begin()),
                        std::make_move_iterator(found.end()));
            if (limit == 0 || !through)
                return s;
            // Few records hold the words: the index finds the rest of the page after the last one asked.
            const ViewAnchor after = anchorOf(*through);
            ViewCondition c = conditions(&after, forward, {});
            c.values.push_back(QVariant(qint64(limit)));
            return run(selectSql(&after, forward, {}), c.values, out);
        }
    }
    ViewCondition c = conditions(anchor, forward, {});
    c.values.push_back(QVariant(qint64(limit)));
    return run(selectSql(anchor, forward, {}), c.values, out);
}

EngineStatus KeyedView::forEach(const std::function<bool(const StoredRecord&)>& visit,
                                const std::vector<int>& fields)
{
    return forEachRow([this, &visit](SqliteStatement& row) { return visit(m_file.readRow(row)); }, fields);
}

// The visitor returns false to stop, which still counts as success. An empty field list means all
// fields. The statement stands on the visited row only during the call.
EngineStatus KeyedView::forEachRow(const std::function<bool(SqliteStatement&)>& visit,
                                   const std::vector<int>& fields)
{
    // The fields left out are read as blanks, in their places, so that a row reads as any other.
    QStringList columns{QStringLiteral("rowid"), QStringLiteral("zchange")};
    for (int i = 0; i < int(m_file.layout().fields.size()); ++i) {
        const FieldDef& f = m_file.layout().fields[std::size_t(i)];
        if (fields.empty() || std::find(fields.begin(), fields.end(), i) != fields.end())
            columns << sqlIdentifier(StructureCheck::columnName(f));
        else
            columns << (f.isText() ? QStringLiteral("''") : QStringLiteral("0"));
    }
    // No limit: a sort that knows it keeps everything sorts in memory and merges, where a limited one
    // keeps its rows in a temporary B-tree that spills to disk.
    SqliteStatement stmt(m_file.engine().handle(),
                         selectSql(nullptr, true, {}, columns.join(QStringLiteral(", ")), FullText::ByIndex));
    if (!stmt.isValid())
        return m_file.failure();
    const ViewCondition c = conditions(nullptr, true, {});
    for (std::size_t i = 0; i < c.values.size(); ++i)
        stmt.bind(int(i) + 1, c.values[i]);
    int rc;
    while ((rc = stmt.step()) == SQLITE_ROW)
        if (!visit(stmt))
            return EngineStatus::success();
    return rc == SQLITE_DONE ? EngineStatus::success() : m_file.failure();
}

// The view's own range and filter apply along with the extra condition. The record is written only
// when one is found.
EngineStatus KeyedView::first(const ViewCondition& extra, StoredRecord* record)
{
    ViewCondition c = conditions(nullptr, true, extra);
    c.values.push_back(QVariant(qint64(1)));
    std::deque<StoredRecord> found;
    const EngineStatus s = run(selectSql(nullptr, true, extra), c.values, &found);
    if (!s.ok())
        return s;
    if (found.empty())
        return EngineStatus::failure(EngineResult::NoRecord, SQLITE_DONE,
                                     QStringLiteral("No matching record"));
    *record = std::move(found.front());
    return s;
}

EngineStatus KeyedView::locate(int field, const QString& prefix, StoredRecord* record)
{
    const FieldDef& f = m_file.layout().fields[std::size_t(field)];
    ViewCondition c;
    if (f.isText()) {
        // A range on the folded text, so that an order led by this field seeks its index.
        const QString column = foldedColumn(m_file, field);
        const QString folded = keyFold(prefix);
        c.sql = column + QStringLiteral(" >= ? AND ") + column + QStringLiteral(" < ?");
        // U+10FFFF is the highest code point, so for the folded prefix "ab" the range takes in
        // "ab" and "abc" but not "ac".
        c.values = {folded, folded + QString::fromUcs4(U"\U0010FFFF", 1)};
    } else {
        // Numbers are matched by their leading digits: "12" finds 12, 120 and 1250, whichever
        // comes first in the view's order. The prefix is bound twice, for its length and for the
        // comparison.
        c.sql = QStringLiteral("substr(CAST(") + sqlIdentifier(StructureCheck::columnName(f)) +
                QStringLiteral(" AS TEXT), 1, length(?)) = ?");
        c.values = {prefix, prefix};
    }
    return first(c, record);
}

EngineStatus KeyedView::count(qint64* records)
{
    const ViewCondition c = conditions(nullptr, true, {});
    QString sql = QStringLiteral("SELECT count(*) FROM ") + m_file.table();
    if (!c.sql.isEmpty())
        sql += QStringLiteral(" WHERE ") + c.sql;
    SqliteStatement stmt(m_file.engine().handle(), sql);
    if (!stmt.isValid())
        return m_file.failure();
    for (std::size_t i = 0; i < c.values.size(); ++i)
        stmt.bind(int(i) + 1, c.values[i]);
    // count(*) gives one row even when nothing matches, so no row at all means a failure.
    if (stmt.step() != SQLITE_ROW)
        return m_file.failure();
    *records = stmt.columnInt(0);
    return EngineStatus::success();
}

} // namespace zendrel
