#pragma once

#include "database/KeyedView.h"
#include "engine/links/LinkOutcome.h"

#include <QString>

#include <optional>
#include <vector>

namespace zendrel {

class KeyedFile;

// One location to check: where it is in the file and its address as stored.
struct LinkTarget
{
    qint64 position = 0;
    QString address;
};

// What one check found.
struct LinkResult
{
    qint64 position = 0;
    QString address;    // the address that was checked
    qint64 checked = 0; // when, in seconds since 1970 (UTC)
    LinkOutcome outcome = LinkOutcome::Ok;
    int code = 0;           // the last answer's status code; 0 without an answer
    QString finalAddress;   // where the redirects ended; the address itself without them
    bool permanent = false; // every redirect was permanent (301, 308)
};

// Which locations a run checks.
struct LinkCheckChoices
{
    static constexpr int kDefaultOlderThanDays = 7;
    QString category;                          // empty: every category
    int olderThanDays = kDefaultOlderThanDays; // those never checked, or checked longer ago than this
    bool all = false;                          // every one, whenever it was checked
};

// The locations that a run checks, in the order it checks them: those never checked first, then the
// oldest checks, so that a run stopped part way is taken up by the next.
struct LinkCheckPlan
{
    std::vector<LinkTarget> targets;
    qint64 passedOver = 0; // addresses of other schemes (mailto:, ftp:, a command line)
};

// The link check outcomes kept with the locations file (its companion table). A row belongs to its
// location while the location's address is the one checked; a changed address reads as never checked.
// Works on the open file it is given; every write is one transaction.
class LinkResults
{
public:
    explicit LinkResults(KeyedFile& file);

    EngineStatus plan(const LinkCheckChoices& choices, qint64 now, LinkCheckPlan* out) const;
    // In a transaction of its own.
    EngineStatus write(const std::vector<LinkResult>& results);
    // Inside the caller's transaction.
    EngineStatus writeRows(const std::vector<LinkResult>& results);
    // The outcome kept for the location at `position` with `address`; none when it was never checked.
    std::optional<LinkResult> find(qint64 position, const QString& address) const;
    // Every outcome that still belongs to its location, in position order.
    EngineStatus all(std::vector<LinkResult>* out) const;
    // Forgets the rows of locations that are gone, and of addresses changed since.
    EngineStatus dropStale();

    // The condition on the locations file that holds for the locations whose kept outcome is `outcome`.
    static ViewCondition outcomeCondition(const QString& schema, LinkOutcome outcome);

private:
    KeyedFile& m_file;
};

} // namespace zendrel
