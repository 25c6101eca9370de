#include "database/KeyedView.h"

#include "database/FullTextIndex.h"
#include "database/StructureCheck.h"
#include "platform/TextField.h"

#include <algorithm>
#include <sqlite3.h>

namespace zendrel {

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
    if (!first.sql.isEmpty() && !second.sql.isEmpty())
        both.sql = QLatin1Char('(') + first.sql + QStringLiteral(") AND (") + second.sql + QLatin1Char(')');
    else
        both.sql = first.sql + second.sql;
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

static QString foldedColumn(const KeyedFile& file, int field)
{
    const FieldDef& f = file.layout().fields[std::size_t(field)];
    if (file.hasShadowColumn(field))
        return sqlIdentifier(StructureCheck::shadowColumnName(f));
    return QStringLiteral("zfold(") + sqlIdentifier(StructureCheck::columnName(f)) + QLatin1Char(')');
}

QStringList KeyedView::orderTerms() const
{
    if (m_orderField < 0)
        return StructureCheck::keyTerms(m_file.layout(), m_file.layout().keys[std::size_t(m_key)]);
    const FieldDef& f = m_file.layout().fields[std::size_t(m_orderField)];
    return {f.isText() ? foldedColumn(m_file, m_orderField) : sqlIdentifier(StructureCheck::columnName(f))};
}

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
    if (!words.isEmpty() && fullText == FullText::ByIndex) {
        parts << FullTextIndex(m_file.layout(), m_file.schema()).matchCondition();
        c.values.push_back(QVariant(words));
    }
    if (anchor) {
        const QStringList terms = orderTerms();
        QStringList marks;
        for (int i = 0; i <= terms.size(); ++i)
            marks << QStringLiteral("?");
        parts << QLatin1Char('(') + terms.join(QStringLiteral(", ")) + QStringLiteral(", rowid) ") +
                     ((forward != m_descending) ? QLatin1Char('>') : QLatin1Char('<')) +
                     QStringLiteral(" (") + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
        c.values.insert(c.values.end(), anchor->terms.begin(), anchor->terms.end());
        c.values.push_back(QVariant(anchor->position));
    }
    c.sql = parts.join(QStringLiteral(" AND "));
    return c;
}

// The ranges of a field order that a page reads, each seeking an index in that order and merged into
// one: past `anchor`, the records of its term after its position and those of the terms beyond, since
// no index seeks a term and a position at once; and when the field's order is read in two ranges, the
// blank records and the others apart.
std::vector<ViewCondition> KeyedView::fieldRanges(const ViewAnchor* anchor, bool forward) const
{
    const FileLayout& layout = m_file.layout();
    const bool twoRanges = StructureCheck::readsInTwoRanges(layout, m_orderField);
    const QString blank = StructureCheck::blankCondition(layout, m_orderField, true);
    const QString other = StructureCheck::blankCondition(layout, m_orderField, false);
    if (!anchor)
        return twoRanges ? std::vector<ViewCondition>{{blank, {}}, {other, {}}}
                         : std::vector<ViewCondition>{{}};
    const bool up = forward != m_descending;
    const QString beyond = up ? QStringLiteral(" > ?") : QStringLiteral(" < ?");
    const QString term = orderTerms().front();
    const QVariant& value = anchor->terms.front();
    const QVariant position(anchor->position);
    const bool isText = layout.fields[std::size_t(m_orderField)].isText();
    // Where a blank stands against the anchor's term: before it (-1), level (0) or after it.
    const int blankSide = isText ? QString().compare(value.toString())
                                 : (value.toLongLong() > 0   ? -1
                                    : value.toLongLong() < 0 ? 1
                                                             : 0);
    if (!twoRanges)
        return {{term + QStringLiteral(" = ? AND rowid") + beyond, {value, position}},
                {term + beyond, {value}}};
    if (blankSide == 0)
        return {{blank + QStringLiteral(" AND rowid") + beyond, {position}},
                {other + QStringLiteral(" AND ") + term + beyond, {value}}};
    // The blanks are past the anchor, all of them, or none is.
    std::vector<ViewCondition> ranges{
        {other + QStringLiteral(" AND ") + term + QStringLiteral(" = ? AND rowid") + beyond,
         {value, position}},
        {other + QStringLiteral(" AND ") + term + beyond, {value}}};
    if ((blankSide > 0) == up)
        ranges.push_back({blank, {}});
    return ranges;
}

ViewCondition KeyedView::pageStatement(const ViewAnchor* anchor, bool forward, const ViewCondition& extra,
                                       int limit) const
{
    return statement(anchor, forward, extra, limit, m_file.selectList(), {}, FullText::ByIndex);
}

ViewCondition KeyedView::statement(const ViewAnchor* anchor, bool forward, const ViewCondition& extra,
                                   int limit, const QString& columns, const ViewCondition& lastColumn,
                                   FullText fullText) const
{
    const QString direction = (forward != m_descending) ? QString() : QStringLiteral(" DESC");
    const QString select = QStringLiteral("SELECT ") + columns;
    const QString last = lastColumn.isEmpty() ? QString() : QStringLiteral(", ") + lastColumn.sql;
    const QString from = last + QStringLiteral(" FROM ") + m_file.table();
    ViewCondition s;
    std::vector<ViewCondition> ranges =
        m_orderField >= 0 ? fieldRanges(anchor, forward) : std::vector<ViewCondition>{{}};
    // Within a value of the range that is not blank, an index over the range field and the order's
    // that leaves blanks out serves too, once the condition says in its own words that it holds.
    if (m_orderField >= 0 && m_rangeField >= 0 &&
        !keyFold(cutToWidth(m_rangeValue, m_file.layout().fields[std::size_t(m_rangeField)].width)).isEmpty())
        for (ViewCondition& range : ranges)
            range = allOf(range, {StructureCheck::blankCondition(m_file.layout(), m_rangeField, false), {}});
    if (ranges.size() > 1) {
        // Each range ordered by its index, merged in order on the term that each row carries after the
        // record's columns (rowid first, then the change, then the fields).
        const ViewCondition c = conditions(nullptr, forward, extra, fullText);
        QStringList selects;
        for (const ViewCondition& range : ranges) {
            const ViewCondition both = allOf(c, range);
            selects << select + QStringLiteral(", ") + orderTerms().front() + from +
                           QStringLiteral(" WHERE ") + both.sql;
            s.values.insert(s.values.end(), lastColumn.values.begin(), lastColumn.values.end());
            s.values.insert(s.values.end(), both.values.begin(), both.values.end());
        }
        s.sql = selects.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY ") +
                QString::number(m_file.layout().fields.size() + 3) + direction + QStringLiteral(", 1") +
                direction;
    } else {
        const ViewCondition c =
            allOf(conditions(m_orderField >= 0 ? nullptr : anchor, forward, extra, fullText), ranges.front());
        QStringList order = orderTerms();
        order << QStringLiteral("rowid");
        s.sql = select + from;
        if (!c.sql.isEmpty())
            s.sql += QStringLiteral(" WHERE ") + c.sql;
        s.sql += QStringLiteral(" ORDER BY ") + order.join(direction + QStringLiteral(", ")) + direction;
        s.values = lastColumn.values;
        s.values.insert(s.values.end(), c.values.begin(), c.values.end());
    }
    // Without a limit, a sort that knows it keeps everything sorts in memory and merges, where a
    // limited one keeps its rows in a temporary B-tree that spills to disk.
    if (limit >= 0) {
        s.sql += QStringLiteral(" LIMIT ?");
        s.values.push_back(QVariant(qint64(limit)));
    }
    return s;
}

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

EngineStatus KeyedView::walk(const ViewAnchor* anchor, bool forward, int limit, int examined,
                             std::deque<StoredRecord>* out, std::optional<StoredRecord>* through) const
{
    const ViewCondition answered{FullTextIndex(m_file.layout(), m_file.schema()).wordsCondition(),
                                 {QVariant(m_filter.fullText)}};
    const ViewCondition read =
        statement(anchor, forward, {}, examined, m_file.selectList(), answered, FullText::LeftOut);
    SqliteStatement stmt(m_file.engine().handle(), read.sql);
    if (!stmt.isValid())
        return m_file.failure();
    for (std::size_t i = 0; i < read.values.size(); ++i)
        stmt.bind(int(i) + 1, read.values[i]);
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
            return EngineStatus::failure(EngineResult::NoRecord, SQLITE_MISMATCH, QString());
        }
        if (holds.toLongLong() != 0) {
            out->push_back(m_file.readRow(stmt));
            if (int(out->size()) == limit)
                return EngineStatus::success();
        }
        if (asked == examined)
            *through = m_file.readRow(stmt);
    }
    return rc == SQLITE_DONE ? EngineStatus::success() : m_file.failure();
}

EngineStatus KeyedView::page(const ViewAnchor* anchor, bool forward, int limit, std::deque<StoredRecord>* out)
{
    if (!m_filter.fullText.isEmpty() && limit * 20 <= kWalkedRecords) {
        std::deque<StoredRecord> found;
        std::optional<StoredRecord> through;
        const EngineStatus s = walk(anchor, forward, limit, kWalkedRecords, &found, &through);
        if (!s.ok() && s.result != EngineResult::NoRecord)
            return s;
        if (s.ok()) {
            limit -= int(found.size());
            out->insert(out->end(), std::make_move_iterator(found.begin()),
                        std::make_move_iterator(found.end()));
            if (limit == 0 || !through)
                return s;
            // Few records hold the words: the index finds the rest of the page after the last one asked.
            const ViewAnchor after = anchorOf(*through);
            const ViewCondition rest = pageStatement(&after, forward, {}, limit);
            return run(rest.sql, rest.values, out);
        }
    }
    const ViewCondition s = pageStatement(anchor, forward, {}, limit);
    return run(s.sql, s.values, out);
}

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
    const ViewCondition all =
        statement(nullptr, true, {}, -1, columns.join(QStringLiteral(", ")), {}, FullText::ByIndex);
    SqliteStatement stmt(m_file.engine().handle(), all.sql);
    if (!stmt.isValid())
        return m_file.failure();
    for (std::size_t i = 0; i < all.values.size(); ++i)
        stmt.bind(int(i) + 1, all.values[i]);
    int rc;
    while ((rc = stmt.step()) == SQLITE_ROW)
        if (!visit(stmt))
            return EngineStatus::success();
    return rc == SQLITE_DONE ? EngineStatus::success() : m_file.failure();
}

EngineStatus KeyedView::first(const ViewCondition& extra, StoredRecord* record)
{
    const ViewCondition statement = pageStatement(nullptr, true, extra, 1);
    std::deque<StoredRecord> found;
    const EngineStatus s = run(statement.sql, statement.values, &found);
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
        c.values = {folded, folded + QString::fromUcs4(U"\U0010FFFF", 1)};
    } else {
        c.sql = QStringLiteral("substr(CAST(") + sqlIdentifier(StructureCheck::columnName(f)) +
                QStringLiteral(" AS TEXT), 1, length(?)) = ?");
        c.values = {prefix, prefix};
    }
    return first(c, record);
}

EngineStatus KeyedView::count(qint64* records)
{
    return countWhere(conditions(nullptr, true, {}), records);
}

EngineStatus KeyedView::countPositions(qint64 after, qint64 through, qint64* records)
{
    const ViewCondition c = conditions(nullptr, true, {}, FullText::LeftOut);
    ViewCondition stretch{QStringLiteral("rowid > ? AND rowid <= ?"), {QVariant(after), QVariant(through)}};
    // The index is asked for the stretch alone, not for every match it holds.
    if (!m_filter.fullText.isEmpty())
        stretch = allOf(stretch, {FullTextIndex(m_file.layout(), m_file.schema()).matchConditionBetween(),
                                  {QVariant(m_filter.fullText), QVariant(after), QVariant(through)}});
    return countWhere(allOf(c, stretch), records);
}

EngineStatus KeyedView::lastPosition(qint64* position)
{
    SqliteStatement stmt(m_file.engine().handle(),
                         QStringLiteral("SELECT coalesce(max(rowid), 0) FROM ") + m_file.table());
    if (!stmt.isValid() || stmt.step() != SQLITE_ROW)
        return m_file.failure();
    *position = stmt.columnInt(0);
    return EngineStatus::success();
}

EngineStatus KeyedView::countWhere(const ViewCondition& c, qint64* records) const
{
    QString sql = QStringLiteral("SELECT count(*) FROM ") + m_file.table();
    if (!c.sql.isEmpty())
        sql += QStringLiteral(" WHERE ") + c.sql;
    SqliteStatement stmt(m_file.engine().handle(), sql);
    if (!stmt.isValid())
        return m_file.failure();
    for (std::size_t i = 0; i < c.values.size(); ++i)
        stmt.bind(int(i) + 1, c.values[i]);
    if (stmt.step() != SQLITE_ROW)
        return m_file.failure();
    *records = stmt.columnInt(0);
    return EngineStatus::success();
}

} // namespace zendrel
