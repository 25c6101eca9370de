/*
 * Stores what link checks found in a companion table beside the locations and reads it back. A row
 * is matched to its location by rowid and by the address text together, so a result for an earlier
 * address drops out of every query here without having to be deleted first. A run asks for a plan,
 * checks the targets and hands the results back to be written, after which the next plan sees
 * their times. Statements run on the engine of the open file, and reads append to the caller's
 * containers without clearing them.
 */
#include "engine/links/LinkResults.h"

#include "database/KeyedFile.h"
#include "database/Sqlite.h"
#include "database/StructureCheck.h"
#include "engine/links/NormalisedAddress.h"
#include "platform/TextField.h"
#include "store/DataDictionary.h"

namespace zendrel {

namespace {

QString qualified(const QString& schema, const QString& name)
{
    return sqlIdentifier(schema) + QLatin1Char('.') + sqlIdentifier(name);
}

QString linkTable(const QString& schema)
{
    return qualified(schema, QString::fromLatin1(kLinkCheckTable));
}

QString locationColumn(const KeyedFile& file)
{
    return sqlIdentifier(file.layout().fields[LocationField::Location].name);
}

// The columns of a row in LinkResult's order, after the position.
const char kResultColumns[] = "address, checked, outcome, code, final, permanent";

// Reads by column number, so a query must select the position first and then the columns in the
// order of kResultColumns. The query in all() spells out the same seven with a prefix; change them
// together.
LinkResult resultOf(const SqliteStatement& row)
{
    LinkResult r;
    r.position = row.columnInt(0);
    r.address = row.columnText(1);
    r.checked = row.columnInt(2);
    // A stored number that matches no outcome reads as Failed, so one odd row does not stop the
    // others from being read.
    r.outcome = LinkOutcomes::fromNumber(row.columnInt(3)).value_or(LinkOutcome::Failed);
    r.code = int(row.columnInt(4));
    r.finalAddress = row.columnText(5);
    r.permanent = row.columnInt(6) != 0;
    return r;
}

EngineStatus failureOf(const KeyedFile& file)
{
    return file.failure();
}

} // namespace

LinkResults::LinkResults(KeyedFile& file) : m_file(file) {}

ViewCondition LinkResults::outcomeCondition(const QString& schema, LinkOutcome outcome)
{
    // Written for a query that calls the locations table "data"; the alias zlc keeps the two
    // tables' columns apart. The outcome is bound as its stored number, so Gone binds 3.
    return {QStringLiteral("EXISTS (SELECT 1 FROM ") + linkTable(schema) +
                QStringLiteral(" AS zlc WHERE zlc.position = \"data\".rowid AND zlc.address = \"data\".") +
                sqlIdentifier(locationsLayout().fields[LocationField::Location].name) +
                QStringLiteral(" AND zlc.outcome = ?)"),
            {QVariant(qint64(outcome))}};
}

EngineStatus LinkResults::plan(const LinkCheckChoices& choices, qint64 now, LinkCheckPlan* out) const
{
    const FileLayout& layout = m_file.layout();
    const QString location = locationColumn(m_file);
    // The left join keeps locations that have no matching check, with a null time. As the address
    // is part of the join, a location whose address has changed gets that null too and is planned
    // as never checked.
    QString sql = QStringLiteral("SELECT d.rowid, d.") + location + QStringLiteral(", c.checked FROM ") +
                  m_file.table() + QStringLiteral(" AS d LEFT JOIN ") + linkTable(m_file.schema()) +
                  QStringLiteral(" AS c ON c.position = d.rowid AND c.address = d.") + location;
    if (!choices.category.isEmpty())
        sql += QStringLiteral(" WHERE d.") +
               sqlIdentifier(StructureCheck::shadowColumnName(layout.fields[LocationField::Category])) +
               QStringLiteral(" = ?");
    // Never checked first, then the oldest check; positions keep the order stable between runs.
    sql += QStringLiteral(" ORDER BY c.checked IS NOT NULL, c.checked, d.rowid");
    SqliteStatement stmt(m_file.engine().handle(), sql);
    if (!stmt.isValid())
        return failureOf(m_file);
    // The parameter exists only when a category was chosen, so this test must stay the same as the
    // one that added the WHERE clause. The text is cut to the field's width and folded because it
    // is compared with the shadow column, not with the category as typed.
    if (!choices.category.isEmpty())
        stmt.bindText(1, keyFold(cutToWidth(choices.category, layout.fields[LocationField::Category].width)));
    // Widened before multiplying, since more than 24855 days in seconds would overflow an int.
    // With 7 days and now at 1000000, before is 1000000 - 604800 = 395200; a check made at exactly
    // that second still counts as recent.
    const qint64 before = now - qint64(choices.olderThanDays) * 86400;
    int rc;
    while ((rc = stmt.step()) == sqlite::Row) {
        const QString address = stmt.columnText(1);
        if (address.isEmpty())
            continue;
        // Counted whatever the age of a check, while the empty addresses skipped above are not
        // counted at all.
        if (!isWebAddress(address)) {
            ++out->passedOver;
            continue;
        }
        const bool neverChecked = stmt.column(2).isNull();
        if (!choices.all && !neverChecked && stmt.columnInt(2) >= before)
            continue;
        // The address goes out as stored, blanks included, because the result has to carry the
        // same text to match its location later.
        out->targets.push_back({stmt.columnInt(0), address});
    }
    // The loop also ends on an error, so only Done means that the plan is whole; after a failure
    // the targets found so far remain in out.
    return rc == sqlite::Done ? EngineStatus::success() : failureOf(m_file);
}

EngineStatus LinkResults::write(const std::vector<LinkResult>& results)
{
    // An empty list returns before a transaction is begun, so it cannot fail on a file that is
    // busy.
    if (results.empty())
        return EngineStatus::success();
    RecordEngine& engine = m_file.engine();
    if (EngineStatus s = engine.beginTransaction(engine.wait()); !s.ok())
        return s;
    if (EngineStatus s = writeRows(results); !s.ok()) {
        engine.rollback();
        return s;
    }
    return engine.commit();
}

EngineStatus LinkResults::writeRows(const std::vector<LinkResult>& results)
{
    // OR REPLACE lets a new result take the place of a row it collides with on a unique key,
    // instead of failing. The statement is prepared once and run for each result.
    SqliteStatement stmt(m_file.engine().handle(),
                         QStringLiteral("INSERT OR REPLACE INTO ") + linkTable(m_file.schema()) +
                             QStringLiteral("(position, ") + QLatin1String(kResultColumns) +
                             QStringLiteral(") VALUES (?, ?, ?, ?, ?, ?, ?)"));
    if (!stmt.isValid())
        return failureOf(m_file);
    for (const LinkResult& r : results) {
        // SQLite takes no new bindings on a statement that has been stepped until it is reset.
        stmt.reset();
        stmt.bindInt(1, r.position);
        stmt.bindText(2, r.address);
        stmt.bindInt(3, r.checked);
        stmt.bindInt(4, qint64(r.outcome));
        stmt.bindInt(5, r.code);
        stmt.bindText(6, r.finalAddress);
        stmt.bindInt(7, r.permanent ? 1 : 0);
        // Stops at the first failure with the earlier rows already inserted, so the caller has to
        // roll back, as write() does.
        if (stmt.step() != sqlite::Done)
            return failureOf(m_file);
    }
    return EngineStatus::success();
}

std::optional<LinkResult> LinkResults::find(qint64 position, const QString& address) const
{
    SqliteStatement stmt(m_file.engine().handle(), QStringLiteral("SELECT position, ") +
                                                       QLatin1String(kResultColumns) +
                                                       QStringLiteral(" FROM ") + linkTable(m_file.schema()) +
                                                       QStringLiteral(" WHERE position = ? AND address = ?"));
    // A statement that cannot be prepared gives nothing, the same answer as for a location never
    // checked.
    if (!stmt.isValid())
        return std::nullopt;
    stmt.bindInt(1, position);
    stmt.bindText(2, address);
    if (stmt.step() != sqlite::Row)
        return std::nullopt;
    return resultOf(stmt);
}

EngineStatus LinkResults::all(std::vector<LinkResult>* out) const
{
    const QString location = locationColumn(m_file);
    // The inner join leaves out results whose location is gone or has another address now. The
    // columns carry a prefix because the locations table is in the same query.
    SqliteStatement stmt(
        m_file.engine().handle(),
        QStringLiteral("SELECT c.position, c.address, c.checked, c.outcome, c.code, c.final, "
                       "c.permanent FROM ") +
            linkTable(m_file.schema()) + QStringLiteral(" AS c JOIN ") + m_file.table() +
            QStringLiteral(" AS d ON d.rowid = c.position AND d.") + location +
            QStringLiteral(" = c.address ORDER BY c.position"));
    if (!stmt.isValid())
        return failureOf(m_file);
    int rc;
    while ((rc = stmt.step()) == sqlite::Row)
        out->push_back(resultOf(stmt));
    return rc == sqlite::Done ? EngineStatus::success() : failureOf(m_file);
}

EngineStatus LinkResults::dropStale()
{
    // Deletes by the same test that the join in all() applies, so the rows removed are ones that
    // all() already passes over. No transaction is begun here.
    SqliteStatement stmt(m_file.engine().handle(),
                         QStringLiteral("DELETE FROM ") + linkTable(m_file.schema()) +
                             QStringLiteral(" WHERE NOT EXISTS (SELECT 1 FROM ") + m_file.table() +
                             QStringLiteral(" AS d WHERE d.rowid = position AND d.") +
                             locationColumn(m_file) + QStringLiteral(" = address)"));
    if (!stmt.isValid() || stmt.step() != sqlite::Done)
        return failureOf(m_file);
    return EngineStatus::success();
}

} // namespace zendrel
