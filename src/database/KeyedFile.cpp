/*
 * Stores, changes, removes and finds the records of one data table through prepared statements
 * that are kept for reuse. A write first asks the engine whether it is allowed; field values are
 * normalised before they are bound, and every write but a plain add first brings a deferred
 * full-text index up to date. The zchange counter guards against lost updates: a change applies
 * only while the counter is still the one the caller read. Reads in key order compare key terms
 * and then rowid, so a batch can go on exactly where another ended. Two scope objects at the end
 * hold a snapshot or a transaction and release it when destroyed.
 */
#include "database/KeyedFile.h"

#include "database/FullTextIndex.h"
#include "database/StructureCheck.h"
#include "platform/TextField.h"

#include <algorithm>
#include <limits>
#include <sqlite3.h>

namespace zendrel {

KeyedFile::KeyedFile(RecordEngine& engine, const FileLayout& layout, const QString& alias)
    : m_engine(engine), m_layout(layout)
{
    m_schema = engine.schema(alias);
    m_table = sqlIdentifier(m_schema) + QStringLiteral(".data");
    // This order is relied on by readRow(): rowid is column 0, zchange column 1, and field i
    // column i + 2.
    QStringList cols{QStringLiteral("rowid"), QStringLiteral("zchange")};
    for (const FieldDef& f : layout.fields)
        cols << sqlIdentifier(StructureCheck::columnName(f));
    m_selectList = cols.join(QStringLiteral(", "));
    for (std::size_t i = 0; i < layout.fields.size(); ++i)
        m_shadow.push_back(StructureCheck::hasShadowColumn(layout, int(i)));
}

// Gives the connection's last error, and tells the damage handler, if one is set, when that error
// means a damaged file.
EngineStatus KeyedFile::failure() const
{
    const EngineStatus status = m_engine.lastError();
    if (status.result == EngineResult::Damaged && m_damageHandler)
        m_damageHandler(status);
    return status;
}

EngineStatus KeyedFile::checkRanges(const FieldValues& values) const
{
    for (std::size_t i = 0; i < m_layout.fields.size(); ++i) {
        const FieldDef& f = m_layout.fields[i];
        if (f.isText())
            continue;
        // A value missing from a short list counts as 0, which passes every range here.
        const qint64 v = i < values.size() ? values[i].toLongLong() : 0;
        bool inRange = true;
        switch (f.type) {
        case FieldType::Decimal:
            inRange = v >= -FileLayout::decimalLimit(f.width) && v <= FileLayout::decimalLimit(f.width);
            break;
        // A byte of 255 passes and 256 is refused; the message then names the value and the field.
        case FieldType::Byte:
            inRange = v >= 0 && v <= 255;
            break;
        case FieldType::Long:
            inRange = v >= std::numeric_limits<qint32>::min() && v <= std::numeric_limits<qint32>::max();
            break;
        default:
            break;
        }
        if (!inRange)
            return EngineStatus::failure(EngineResult::Failed, SQLITE_RANGE,
                                         QStringLiteral("Value %1 does not fit field %2").arg(v).arg(f.name));
    }
    return EngineStatus::success();
}

// Binds every field, then every shadow column, from parameter `first` on.
void KeyedFile::bindRecord(SqliteStatement& stmt, const FieldValues& values, int first) const
{
    int p = first;
    for (std::size_t i = 0; i < m_layout.fields.size(); ++i)
        bindField(stmt, p++, i, values[i]);
    for (std::size_t i = 0; i < m_layout.fields.size(); ++i)
        if (m_shadow[i])
            bindShadow(stmt, p++, i, values[i]);
}

void KeyedFile::bindField(SqliteStatement& stmt, int parameter, std::size_t field,
                          const QVariant& value) const
{
    if (m_layout.fields[field].isText())
        stmt.bindText(parameter, value.toString());
    else
        stmt.bindInt(parameter, value.toLongLong());
}

// A shadow column holds what a key sorts by in place of the field itself: folded text, or the
// negated number. Negation turns a descending order into an ascending one: 9 and 5 become -9 and
// -5, so 9 comes first. keyValues() must fold and negate in the same way, or lookups would miss
// the stored terms.
void KeyedFile::bindShadow(SqliteStatement& stmt, int parameter, std::size_t field,
                           const QVariant& value) const
{
    if (m_layout.fields[field].type == FieldType::Text)
        stmt.bindText(parameter, keyFold(value.toString()));
    else
        stmt.bindInt(parameter, -value.toLongLong());
}

namespace {

QVariant textColumn(const SqliteStatement& stmt, int column)
{
    const QByteArrayView utf8 = stmt.columnUtf8(column);
    return QVariant(utf8.isNull() ? QString() : textFromUtf8(utf8.data(), utf8.size()));
}

} // namespace

// The statement must stand on a row selected with m_selectList. The values are copied out, so the
// record stays good after the statement is reset.
StoredRecord KeyedFile::readRow(SqliteStatement& stmt) const
{
    StoredRecord r;
    r.position = stmt.columnInt(0);
    r.change = stmt.columnInt(1);
    const std::size_t fields = m_layout.fields.size();
    r.values.reserve(fields);
    for (std::size_t i = 0; i < fields; ++i) {
        if (m_layout.fields[i].isText())
            r.values.push_back(textColumn(stmt, int(i) + 2));
        else
            r.values.push_back(QVariant(stmt.columnInt(int(i) + 2)));
    }
    return r;
}

// The columns a whole-record insert names: all fields first, then the shadow columns. bindRecord()
// binds in this same order, so the two must change together.
static QStringList assignedColumns(const FileLayout& layout)
{
    QStringList cols;
    for (const FieldDef& f : layout.fields)
        cols << sqlIdentifier(StructureCheck::columnName(f));
    for (std::size_t i = 0; i < layout.fields.size(); ++i)
        if (StructureCheck::hasShadowColumn(layout, int(i)))
            cols << sqlIdentifier(StructureCheck::shadowColumnName(layout.fields[i]));
    return cols;
}

// Inserts a record at a position SQLite picks. With `stored` given, the caller gets that position
// and the values as normalised, which may differ from the input. No catch-up of the full-text
// index is made here, since adds are what a deferral is for.
EngineStatus KeyedFile::add(const FieldValues& input, StoredRecord* stored)
{
    if (EngineStatus s = m_engine.writeAllowed(); !s.ok())
        return s;
    const FieldValues values = m_layout.normalised(input);
    if (EngineStatus s = checkRanges(values); !s.ok())
        return s;
    SqliteStatement& stmt = statement(Insert, [this] {
        const QStringList cols = assignedColumns(m_layout);
        QStringList marks;
        for (int i = 0; i < cols.size(); ++i)
            marks << QStringLiteral("?");
        return QStringLiteral("INSERT INTO ") + m_table + QLatin1Char('(') + cols.join(QStringLiteral(", ")) +
               QStringLiteral(") VALUES(") + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
    });
    if (!stmt.isValid())
        return error();
    bindRecord(stmt, values, 1);
    if (stmt.step() != SQLITE_DONE) {
        // The error is taken before the reset, because later calls on the connection can replace
        // it.
        const EngineStatus s = error();
        stmt.reset();
        return s;
    }
    stmt.reset();
    if (stored) {
        stored->position = sqlite3_last_insert_rowid(m_engine.handle());
        // The insert does not name zchange, so this 0 has to agree with the column's default.
        stored->change = 0;
        stored->values = values;
    }
    return EngineStatus::success();
}

EngineStatus KeyedFile::deferFullText()
{
    const FullTextIndex index(m_layout, m_schema);
    // Outside a transaction nothing is deferred, since only a rollback could bring back the
    // dropped trigger after a failure. A deferral already recorded keeps its first position.
    if (!index.hasFields() || m_deferredAfter || !m_engine.inTransaction())
        return EngineStatus::success();
    qint64 after = 0;
    if (!index.defer(m_engine.handle(), &after))
        return error();
    m_deferredAfter = after;
    // The serial lets catchUpFullText() tell this transaction from a later one, in which the
    // recorded position would mean nothing.
    m_deferredIn = m_engine.transactionSerial();
    return EngineStatus::success();
}

// Ends a deferral by indexing the records added since it began and putting the insert trigger
// back. Without a deferral it does nothing, so writers can call it every time. On a failure the
// position is kept, and the next call tries again.
EngineStatus KeyedFile::catchUpFullText()
{
    // A transaction that ended without catching up was rolled back, and its trigger with it.
    if (m_deferredAfter && (!m_engine.inTransaction() || m_deferredIn != m_engine.transactionSerial()))
        m_deferredAfter.reset();
    if (!m_deferredAfter)
        return EngineStatus::success();
    if (!FullTextIndex(m_layout, m_schema).catchUp(m_engine.handle(), *m_deferredAfter))
        return error();
    m_deferredAfter.reset();
    return EngineStatus::success();
}

// Writes a changed record only if nobody else has written it since `original` was read. If it was
// read with counter 4 and another station has made it 5, the update matches no row and the result
// is Changed.
EngineStatus KeyedFile::put(const StoredRecord& original, const FieldValues& input, StoredRecord* current)
{
    if (EngineStatus s = m_engine.writeAllowed(); !s.ok())
        return s;
    // The triggers for changes and deletes stay in place during a deferral, so a record the index
    // does not hold yet must be taken in before it is changed.
    if (EngineStatus s = catchUpFullText(); !s.ok())
        return s;
    const FieldValues values = m_layout.normalised(input);
    if (EngineStatus s = checkRanges(values); !s.ok())
        return s;
    bool written = false;
    if (EngineStatus s = updateUnchanged(original, values, nullptr, &written); !s.ok())
        return s;
    if (!written) {
        StoredRecord now;
        // The update alone cannot tell a changed record from a deleted one, so the record is read
        // again. The caller gets it as it now stands, or just its position with no values.
        const EngineStatus got = get(original.position, &now);
        if (current)
            *current = got.ok() ? now : StoredRecord{original.position, 0, {}};
        return EngineStatus::failure(EngineResult::Changed, SQLITE_ABORT,
                                     got.ok() ? QStringLiteral("Record changed by another station")
                                              : QStringLiteral("Record deleted by another station"));
    }
    if (current) {
        current->position = original.position;
        // This mirrors the statement's own `zchange = zchange + 1`, which saves reading the record
        // back and lets the caller put it again.
        current->change = original.change + 1;
        current->values = values;
    }
    return EngineStatus::success();
}

// One statement is kept for each set of changed fields and each way of setting the counter. Bit i
// of `changed` stands for field i: fields 0 and 2 give 1 + 4 = 5. The parameters are the changed
// fields, their shadow columns, the new counter if given, the position and the expected counter;
// updateUnchanged() binds them in that order.
SqliteStatement& KeyedFile::updateStatement(quint64 changed, bool counterGiven)
{
    auto& stmt = m_updates[{changed, counterGiven}];
    if (!stmt || !stmt->isValid()) {
        QStringList sets;
        for (std::size_t i = 0; i < m_layout.fields.size(); ++i)
            if (changed & (quint64(1) << i))
                sets << sqlIdentifier(StructureCheck::columnName(m_layout.fields[i])) +
                            QStringLiteral(" = ?");
        for (std::size_t i = 0; i < m_layout.fields.size(); ++i)
            if ((changed & (quint64(1) << i)) && m_shadow[i])
                sets << sqlIdentifier(StructureCheck::shadowColumnName(m_layout.fields[i])) +
                            QStringLiteral(" = ?");
        // The counter is set even when no field differs, so the SET list is never empty and an
        // unchanged record is still checked against its expected counter.
        sets << (counterGiven ? QStringLiteral("zchange = ?") : QStringLiteral("zchange = zchange + 1"));
        stmt = std::make_unique<SqliteStatement>(
            m_engine.handle(), QStringLiteral("UPDATE ") + m_table + QStringLiteral(" SET ") +
                                   sets.join(QStringLiteral(", ")) +
                                   QStringLiteral(" WHERE rowid = ? AND zchange = ?"));
    }
    stmt->reset();
    return *stmt;
}

// Updates the record at the expected position if it still has the expected counter. Finding no
// such record is not a failure: the status is then a success with `written` false, which callers
// must look at. With `counter` null the stored counter goes up by one; otherwise it becomes the
// value given.
EngineStatus KeyedFile::updateUnchanged(const StoredRecord& expected, const FieldValues& values,
                                        const qint64* counter, bool* written)
{
    // The fields that differ from the record as expected; one known by its position alone is written
    // whole.
    quint64 changed = 0;
    // The sizes are compared first, so a record that came without values is never indexed.
    for (std::size_t i = 0; i < m_layout.fields.size(); ++i)
        if (expected.values.size() != values.size() || expected.values[i] != values[i])
            changed |= quint64(1) << i;
    SqliteStatement& stmt = updateStatement(changed, counter != nullptr);
    if (!stmt.isValid())
        return error();
    int p = 1;
    for (std::size_t i = 0; i < m_layout.fields.size(); ++i)
        if (changed & (quint64(1) << i))
            bindField(stmt, p++, i, values[i]);
    for (std::size_t i = 0; i < m_layout.fields.size(); ++i)
        if ((changed & (quint64(1) << i)) && m_shadow[i])
            bindShadow(stmt, p++, i, values[i]);
    if (counter)
        stmt.bindInt(p++, *counter);
    stmt.bindInt(p++, expected.position);
    stmt.bindInt(p, expected.change);
    const EngineStatus s = stmt.step() == SQLITE_DONE ? EngineStatus::success() : error();
    stmt.reset();
    *written = s.ok() && sqlite3_changes64(m_engine.handle()) > 0;
    return s;
}

// Changes the first `fields` components of a key, in one statement, on every record whose
// components equal those of `from`. With a key of three components and `fields` 2, the third is
// neither compared nor changed. `fields` must lie between 1 and the number of the key's
// components. Records are matched by key value and not by counter; `before`, if given, receives
// them as they were.
EngineStatus KeyedFile::moveAll(int key, int fields, const FieldValues& from, const FieldValues& input,
                                qint64* moved, std::vector<StoredRecord>* before)
{
    if (EngineStatus s = m_engine.writeAllowed(); !s.ok())
        return s;
    if (EngineStatus s = catchUpFullText(); !s.ok())
        return s;
    const FieldValues to = m_layout.normalised(input);
    if (EngineStatus s = checkRanges(to); !s.ok())
        return s;
    const KeyDef& k = m_layout.keys[std::size_t(key)];
    auto& stmt = m_moves[{key, fields}];
    if (!stmt || !stmt->isValid()) {
        const QStringList terms = StructureCheck::keyTerms(m_layout, k);
        QStringList sets;
        QStringList conditions;
        for (int c = 0; c < fields; ++c) {
            const FieldDef& f = m_layout.fields[std::size_t(k.components[std::size_t(c)].field)];
            sets << sqlIdentifier(StructureCheck::columnName(f)) + QStringLiteral(" = ?");
            conditions << terms[c] + QStringLiteral(" = ?");
        }
        // The shadow columns follow all the plain ones, because the values are bound in two passes
        // below in the same order.
        for (int c = 0; c < fields; ++c) {
            const int field = k.components[std::size_t(c)].field;
            if (m_shadow[std::size_t(field)])
                sets << sqlIdentifier(StructureCheck::shadowColumnName(m_layout.fields[std::size_t(field)])) +
                            QStringLiteral(" = ?");
        }
        // Raising the counter makes a later put() from a copy read before the move fail as
        // Changed.
        sets << QStringLiteral("zchange = zchange + 1");
        // A key that leaves blank records out does not file them under any value.
        const QString filter = StructureCheck::blankFilter(m_layout, k);
        if (!filter.isEmpty())
            conditions << filter;
        stmt = std::make_unique<SqliteStatement>(
            m_engine.handle(), QStringLiteral("UPDATE ") + m_table + QStringLiteral(" SET ") +
                                   sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE ") +
                                   conditions.join(QStringLiteral(" AND ")));
    }
    if (!stmt->isValid())
        return error();
    stmt->reset();
    int p = 1;
    for (int c = 0; c < fields; ++c) {
        const std::size_t field = std::size_t(k.components[std::size_t(c)].field);
        bindField(*stmt, p++, field, to[field]);
    }
    for (int c = 0; c < fields; ++c) {
        const std::size_t field = std::size_t(k.components[std::size_t(c)].field);
        if (m_shadow[field])
            bindShadow(*stmt, p++, field, to[field]);
    }
    const std::vector<QVariant> terms = keyValues(key, from);
    if (before) {
        auto& select = m_moveSelects[{key, fields}];
        if (!select || !select->isValid()) {
            // The condition is cut from the update's own text, so both statements pick records by
            // the same rule. With the SET part gone, its parameters start at 1 again.
            const QString sql = stmt->sql();
            select = std::make_unique<SqliteStatement>(
                m_engine.handle(), QStringLiteral("SELECT ") + m_selectList + QStringLiteral(" FROM ") +
                                       m_table + sql.mid(sql.indexOf(QStringLiteral(" WHERE "))));
        }
        if (!select->isValid())
            return error();
        select->reset();
        for (int c = 0; c < fields; ++c)
            select->bind(c + 1, terms[std::size_t(c)]);
        int rc = SQLITE_ROW;
        // The records have to be collected before the update runs, since afterwards they no longer
        // match `from`.
        while ((rc = select->step()) == SQLITE_ROW)
            before->push_back(readRow(*select));
        select->reset();
        if (rc != SQLITE_DONE)
            return error();
    }
    // `p` already stands past the SET parameters, so the old key values land in the WHERE part.
    for (int c = 0; c < fields; ++c)
        stmt->bind(p++, terms[std::size_t(c)]);
    if (stmt->step() != SQLITE_DONE) {
        const EngineStatus s = error();
        stmt->reset();
        return s;
    }
    stmt->reset();
    *moved = sqlite3_changes64(m_engine.handle());
    return EngineStatus::success();
}

EngineStatus KeyedFile::remove(qint64 position, StoredRecord* removed)
{
    return removeRow(position, nullptr, removed);
}

EngineStatus KeyedFile::removeExpected(const StoredRecord& expected, StoredRecord* removed)
{
    return removeRow(expected.position, &expected.change, removed);
}

// Deletes one record, and with `change` given only if its counter still has that value. A delete
// that meets no record gives Changed; with a counter, a record that is gone and one that was
// altered look the same.
EngineStatus KeyedFile::removeRow(qint64 position, const qint64* change, StoredRecord* removed)
{
    if (EngineStatus s = m_engine.writeAllowed(); !s.ok())
        return s;
    if (EngineStatus s = catchUpFullText(); !s.ok())
        return s;
    // An expected counter always uses the returning form, even when the caller does not want the
    // record; a plain delete returns no row.
    const int slot = change ? DeleteExpected : removed ? DeleteReturning : Delete;
    SqliteStatement& stmt = statement(slot, [this, slot] {
        return QStringLiteral("DELETE FROM ") + m_table + QStringLiteral(" WHERE rowid = ?") +
               (slot == DeleteExpected ? QStringLiteral(" AND zchange = ?") : QString()) +
               (slot == Delete ? QString() : QStringLiteral(" RETURNING ") + m_selectList);
    });
    if (!stmt.isValid())
        return error();
    stmt.bindInt(1, position);
    if (change)
        stmt.bindInt(2, *change);
    int rc = stmt.step();
    bool found = false;
    if (rc == SQLITE_ROW) {
        found = true;
        if (removed)
            *removed = readRow(stmt);
        // The first step gave the deleted row; the statement has to be stepped on to its end to
        // finish and to show any error.
        rc = stmt.step();
    }
    const EngineStatus s = rc == SQLITE_DONE ? EngineStatus::success() : error();
    stmt.reset();
    // A plain delete yields no row to see, so there the count of changed rows tells whether a
    // record was met.
    if (s.ok() && (slot == Delete ? sqlite3_changes64(m_engine.handle()) == 0 : !found))
        return EngineStatus::failure(EngineResult::Changed, SQLITE_ABORT,
                                     change ? QStringLiteral("Record changed by another station")
                                            : QStringLiteral("Record deleted by another station"));
    return s;
}

// Puts a removed record back with its old counter, at its old position if that is free. `record`
// is updated with the position it really got, which the caller must use from then on.
EngineStatus KeyedFile::restore(StoredRecord& record)
{
    if (EngineStatus s = m_engine.writeAllowed(); !s.ok())
        return s;
    // Catching up takes in only records after a set position. A record put back at 40 during a
    // deferral that began after 100 would be left out of the index, so the insert trigger must be
    // back first.
    if (EngineStatus s = catchUpFullText(); !s.ok())
        return s;
    const FieldValues values = m_layout.normalised(record.values);
    StoredRecord there;
    const EngineStatus taken = get(record.position, &there);
    // NoRecord is the good case, a free position; any other failure leaves the question open and
    // ends the call.
    if (!taken.ok() && taken.result != EngineResult::NoRecord)
        return taken;
    SqliteStatement& stmt = statement(Restore, [this] {
        const QStringList cols = assignedColumns(m_layout);
        QStringList marks;
        for (int i = 0; i < cols.size() + 2; ++i)
            marks << QStringLiteral("?");
        return QStringLiteral("INSERT INTO ") + m_table + QStringLiteral("(rowid, zchange, ") +
               cols.join(QStringLiteral(", ")) + QStringLiteral(") VALUES(") +
               marks.join(QStringLiteral(", ")) + QLatin1Char(')');
    });
    if (!stmt.isValid())
        return error();
    // A position another record has taken meanwhile is left to it: SQLite picks a new one.
    if (taken.ok())
        stmt.bindNull(1);
    else
        stmt.bindInt(1, record.position);
    stmt.bindInt(2, record.change);
    bindRecord(stmt, values, 3);
    if (stmt.step() != SQLITE_DONE) {
        const EngineStatus s = error();
        stmt.reset();
        return s;
    }
    stmt.reset();
    record.position = sqlite3_last_insert_rowid(m_engine.handle());
    record.values = values;
    return EngineStatus::success();
}

// Writes the target's values over the record if it still has the expected counter, and sets the
// counter to the target's own value instead of raising it. The record is found by the expected
// position; the target's position is not used.
EngineStatus KeyedFile::rewrite(const StoredRecord& expected, const StoredRecord& target)
{
    if (EngineStatus s = m_engine.writeAllowed(); !s.ok())
        return s;
    if (EngineStatus s = catchUpFullText(); !s.ok())
        return s;
    const FieldValues values = m_layout.normalised(target.values);
    if (EngineStatus s = checkRanges(values); !s.ok())
        return s;
    bool written = false;
    if (EngineStatus s = updateUnchanged(expected, values, &target.change, &written); !s.ok())
        return s;
    if (!written)
        return EngineStatus::failure(EngineResult::Changed, SQLITE_ABORT,
                                     QStringLiteral("Record changed by another station"));
    return EngineStatus::success();
}

// Reads one record by position. `stored` is left untouched unless the result is a success.
EngineStatus KeyedFile::get(qint64 position, StoredRecord* stored)
{
    SqliteStatement& stmt = statement(Get, [this] {
        return QStringLiteral("SELECT ") + m_selectList + QStringLiteral(" FROM ") + m_table +
               QStringLiteral(" WHERE rowid = ?");
    });
    if (!stmt.isValid())
        return error();
    stmt.bindInt(1, position);
    const int rc = stmt.step();
    EngineStatus s;
    if (rc == SQLITE_ROW)
        *stored = readRow(stmt);
    else if (rc == SQLITE_DONE)
        s = EngineStatus::failure(EngineResult::NoRecord, SQLITE_NOTFOUND,
                                  QStringLiteral("Record not found"));
    else
        s = error();
    stmt.reset();
    return s;
}

// Turns field values into the terms a key compares, in the order of its components. Text is cut to
// the field's width and then folded; a descending number is negated, so 5 becomes -5. A field
// missing from a short list counts as empty text or 0.
std::vector<QVariant> KeyedFile::keyValues(int key, const FieldValues& input) const
{
    const KeyDef& k = m_layout.keys[std::size_t(key)];
    std::vector<QVariant> out;
    out.reserve(k.components.size());
    for (const KeyComponent& c : k.components) {
        const FieldDef& f = m_layout.fields[std::size_t(c.field)];
        const QVariant v = std::size_t(c.field) < input.size() ? input[std::size_t(c.field)] : QVariant();
        if (f.isText())
            out.push_back(keyFold(cutToWidth(v.toString(), f.width)));
        else
            out.push_back(QVariant(c.descending ? -v.toLongLong() : v.toLongLong()));
    }
    return out;
}

// Finds a record whose terms equal the given values in all components of the key. Among several
// equal records the one with the lowest rowid is taken. A record the key leaves out as blank is
// not found.
EngineStatus KeyedFile::fetch(int key, const FieldValues& values, StoredRecord* stored)
{
    SqliteStatement& stmt = statement(keySlot(key, 4), [this, key] {
        const KeyDef& k = m_layout.keys[std::size_t(key)];
        const QStringList terms = StructureCheck::keyTerms(m_layout, k);
        QStringList conditions;
        for (const QString& t : terms)
            conditions << t + QStringLiteral(" = ?");
        const QString filter = StructureCheck::blankFilter(m_layout, k);
        if (!filter.isEmpty())
            conditions << filter;
        return QStringLiteral("SELECT ") + m_selectList + QStringLiteral(" FROM ") + m_table +
               QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND ")) +
               QStringLiteral(" ORDER BY ") + terms.join(QStringLiteral(", ")) +
               QStringLiteral(", rowid LIMIT 1");
    });
    if (!stmt.isValid())
        return error();
    const std::vector<QVariant> termValues = keyValues(key, values);
    for (std::size_t i = 0; i < termValues.size(); ++i)
        stmt.bind(int(i) + 1, termValues[i]);
    const int rc = stmt.step();
    EngineStatus s;
    if (rc == SQLITE_ROW)
        *stored = readRow(stmt);
    else if (rc == SQLITE_DONE)
        s = EngineStatus::failure(EngineResult::NoRecord, SQLITE_NOTFOUND,
                                  QStringLiteral("Record not found"));
    else
        s = error();
    stmt.reset();
    return s;
}

EngineStatus KeyedFile::count(qint64* records)
{
    SqliteStatement& stmt =
        statement(Count, [this] { return QStringLiteral("SELECT count(*) FROM ") + m_table; });
    if (!stmt.isValid())
        return error();
    const int rc = stmt.step();
    // A count gives one row even for an empty table, so anything but a row is an error.
    EngineStatus s = rc == SQLITE_ROW ? EngineStatus::success() : error();
    if (rc == SQLITE_ROW)
        *records = stmt.columnInt(0);
    stmt.reset();
    return s;
}

// Gives the index of the first unique key under which another record already has these values, or
// -1. `exceptPosition` is the record being changed, which may keep its own key.
int KeyedFile::duplicatedKey(const FieldValues& values, qint64 exceptPosition)
{
    for (std::size_t k = 0; k < m_layout.keys.size(); ++k) {
        const KeyDef& key = m_layout.keys[k];
        if (!key.unique)
            continue;
        const std::vector<QVariant> terms = keyValues(int(k), values);
        if (key.blankExcluded) {
            // Values are blank only if every term is empty or 0: an empty text with 0 is blank, an
            // empty text with 5 is not. A key that leaves blank records out lets them repeat, so
            // it is passed over.
            bool blank = true;
            for (const QVariant& t : terms)
                blank = blank &&
                        (t.typeId() == QMetaType::QString ? t.toString().isEmpty() : t.toLongLong() == 0);
            if (blank)
                continue;
        }
        StoredRecord found;
        if (fetch(int(k), values, &found).ok() && found.position != exceptPosition)
            return int(k);
    }
    return -1;
}

// Reads up to `limit` records in a key's order, forward or backward, from the end of the order or
// strictly past a given place. `out` is appended to and not cleared, and after a failure it may
// hold the rows read until then.
EngineStatus KeyedFile::readBatch(int key, bool forward, const std::vector<QVariant>* after,
                                  qint64 afterPosition, int limit, StoredRows* out)
{
    SqliteStatement& stmt =
        statement(keySlot(key, (forward ? 0 : 1) + (after ? 2 : 0)), [this, key, forward, after] {
            const KeyDef& k = m_layout.keys[std::size_t(key)];
            const QStringList terms = StructureCheck::keyTerms(m_layout, k);
            QStringList conditions;
            const QString filter = StructureCheck::blankFilter(m_layout, k);
            if (!filter.isEmpty())
                conditions << filter;
            if (after) {
                QStringList marks;
                // One mark more than there are terms, for the rowid at the end.
                for (int i = 0; i <= terms.size(); ++i)
                    marks << QStringLiteral("?");
                // Row values are compared from left to right. Going forward past ('smith', 12),
                // ('smith', 15) and ('smyth', 3) follow, while ('smith', 12) itself does not. The
                // rowid keeps records with equal terms from being skipped or met twice between
                // batches.
                conditions << QLatin1Char('(') + terms.join(QStringLiteral(", ")) +
                                  QStringLiteral(", rowid) ") +
                                  (forward ? QLatin1Char('>') : QLatin1Char('<')) + QStringLiteral(" (") +
                                  marks.join(QStringLiteral(", ")) + QLatin1Char(')');
            }
            QStringList order = terms;
            order << QStringLiteral("rowid");
            const QString direction = forward ? QString() : QStringLiteral(" DESC");
            QString sql = QStringLiteral("SELECT ") + m_selectList + QStringLiteral(" FROM ") + m_table;
            if (!conditions.isEmpty())
                sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
            // The join puts the direction after every column but the last, hence once more at the
            // end: `a DESC, b DESC, rowid DESC`. One direction serves all columns because
            // descending numbers are stored negated.
            return sql + QStringLiteral(" ORDER BY ") + order.join(direction + QStringLiteral(", ")) +
                   direction + QStringLiteral(" LIMIT ?");
        });
    if (!stmt.isValid())
        return error();
    int p = 1;
    if (after) {
        for (const QVariant& v : *after)
            stmt.bind(p++, v);
        stmt.bindInt(p++, afterPosition);
    }
    stmt.bindInt(p, limit);
    int rc;
    while ((rc = stmt.step()) == SQLITE_ROW)
        out->append(stmt);
    const EngineStatus s = rc == SQLITE_DONE ? EngineStatus::success() : error();
    stmt.reset();
    return s;
}

ReadSnapshot::ReadSnapshot(RecordEngine& engine) : m_engine(engine)
{
    m_status = engine.beginSnapshot();
    m_held = m_status.ok();
    // A one-pass read meets every page once: in the larger cache, a page read for one record serves
    // the others on it.
    if (m_held)
        m_engine.beginBulkWork();
}

ReadSnapshot::~ReadSnapshot()
{
    // Only what the constructor obtained is released, in the reverse order.
    if (m_held) {
        m_engine.endBulkWork();
        m_engine.endSnapshot();
    }
}

EngineTransaction::EngineTransaction(RecordEngine& engine, int waitMs) : m_engine(engine)
{
    m_status = engine.beginTransaction(waitMs);
    m_open = m_status.ok();
}

// A transaction still open here was not committed, as after an early return, so its changes are
// undone.
EngineTransaction::~EngineTransaction()
{
    if (m_open)
        m_engine.rollback();
}

// The file is kept by pointer, so it must live until commit().
void EngineTransaction::deferFullText(KeyedFile& file)
{
    // Should it not be arranged, each record goes into the index as it is added.
    if (m_open && file.deferFullText().ok())
        m_deferred.push_back(&file);
}

EngineStatus EngineTransaction::commit()
{
    if (!m_open)
        return m_status;
    // The index must be complete and its trigger back before the commit makes the adds permanent.
    // If one file cannot catch up, the whole transaction is rolled back and that error returned.
    for (KeyedFile* file : m_deferred) {
        if (const EngineStatus s = file->catchUpFullText(); !s.ok()) {
            m_engine.rollback();
            m_open = false;
            return s;
        }
    }
    // Cleared before the commit, so the destructor makes no rollback afterwards, however the
    // commit ends.
    m_open = false;
    return m_engine.commit();
}

} // namespace zendrel
