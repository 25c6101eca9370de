#include "platform/KeyedView.h"

#include "platform/StructureCheck.h"
#include "platform/TextField.h"

namespace zendrel {

ViewCondition allOf(const ViewCondition& first, const ViewCondition& second)
{
    if (first.isEmpty())
        return second;
    if (second.isEmpty())
        return first;
    ViewCondition both;
    both.sql = QLatin1Char('(') + first.sql + QStringLiteral(") AND (") + second.sql + QLatin1Char(')');
    both.values = first.values;
    both.values.insert(both.values.end(), second.values.begin(), second.values.end());
    return both;
}

ViewCondition fullTextMatch(const KeyedFile& file, const QString& query)
{
    const QString table = StructureCheck::fullTextTable();
    return {QStringLiteral("rowid IN (SELECT rowid FROM ") + sqlIdentifier(file.schema()) + QLatin1Char('.') +
                sqlIdentifier(table) + QStringLiteral(" WHERE ") + sqlIdentifier(table) +
                QStringLiteral(" MATCH ?)"),
            {QVariant(query)}};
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

ViewCondition KeyedView::conditions(const ViewAnchor* anchor, bool forward, const ViewCondition& extra) const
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
        if (more->isEmpty())
            continue;
        parts << QLatin1Char('(') + more->sql + QLatin1Char(')');
        c.values.insert(c.values.end(), more->values.begin(), more->values.end());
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

QString KeyedView::selectSql(const ViewAnchor* anchor, bool forward, const ViewCondition& extra) const
{
    const ViewCondition c = conditions(anchor, forward, extra);
    QStringList order = orderTerms();
    order << QStringLiteral("rowid");
    const QString direction = (forward != m_descending) ? QString() : QStringLiteral(" DESC");
    QString sql = QStringLiteral("SELECT ") + m_file.selectList() + QStringLiteral(" FROM ") + m_file.table();
    if (!c.sql.isEmpty())
        sql += QStringLiteral(" WHERE ") + c.sql;
    return sql + QStringLiteral(" ORDER BY ") + order.join(direction + QStringLiteral(", ")) + direction +
           QStringLiteral(" LIMIT ?");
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

EngineStatus KeyedView::page(const ViewAnchor* anchor, bool forward, int limit, std::deque<StoredRecord>* out)
{
    ViewCondition c = conditions(anchor, forward, {});
    c.values.push_back(QVariant(qint64(limit)));
    return run(selectSql(anchor, forward, {}), c.values, out);
}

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
    const ViewCondition c = conditions(nullptr, true, {});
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
