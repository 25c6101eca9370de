/*
 * Carries one link check from plan to stored results and keeps its tally. start() opens the
 * locations, plans the targets and hands them to the checker, whose answers come back through
 * take() into a batch that writeBatch() stores when it is full or its timer fires. The run ends
 * through end(), reached from the checker's idle signal, from cancel() or from the destructor,
 * which makes a last write before finished() is emitted. The locations stay open until the object
 * is destroyed, since batches are written throughout the run.
 */
#include "engine/links/LinkCheckRun.h"

#include "store/Store.h"

#include <QDateTime>
#include <QLocale>

namespace zendrel {

namespace {

// Only exactly 1 takes the singular, so 0 gives "0 locations". The C locale keeps the digits the
// same whatever the system's language.
QString counted(qint64 n, const char* one, const char* many)
{
    return QLocale::c().toString(n) + QLatin1Char(' ') + QLatin1String(n == 1 ? one : many);
}

} // namespace

QString LinkCheckTally::outcomes() const
{
    QStringList parts;
    parts << QLocale::c().toString(count(LinkOutcome::Ok)) + QStringLiteral(" ok");
    QString moved = QLocale::c().toString(count(LinkOutcome::Moved)) + QStringLiteral(" moved");
    if (count(LinkOutcome::Moved) > 0)
        moved += QStringLiteral(" (%1 permanently)").arg(QLocale::c().toString(permanentMoves));
    parts << moved;
    parts << QLocale::c().toString(count(LinkOutcome::Gone)) + QStringLiteral(" gone");
    parts << QLocale::c().toString(count(LinkOutcome::Failed)) + QStringLiteral(" failed");
    parts << QLocale::c().toString(count(LinkOutcome::Unreachable)) + QStringLiteral(" unreachable");
    parts << counted(count(LinkOutcome::Certificate), "certificate fault", "certificate faults");
    return parts.join(QStringLiteral(", "));
}

QString LinkCheckTally::summary(bool stopped) const
{
    // Stopped at 40 of 120 this reads "Stopped after 40 of 120 locations: ", where the noun
    // follows the total; a full run's noun follows the number checked.
    QString text = stopped ? QStringLiteral("Stopped after %1 of %2: ")
                                 .arg(QLocale::c().toString(checked), counted(total, "location", "locations"))
                           : QStringLiteral("Checked %1: ").arg(counted(checked, "location", "locations"));
    text += outcomes();
    if (passedOver > 0)
        text +=
            QStringLiteral("; %1 passed over").arg(counted(passedOver, "other address", "other addresses"));
    return text + QLatin1Char('.');
}

LinkCheckRun::LinkCheckRun(Store& store, LinkCheckChoices choices, LinkChecker::Limits limits,
                           QObject* parent)
    : QObject(parent), m_store(store), m_choices(std::move(choices)), m_checker(limits)
{
    m_batchTimer.setInterval(kBatchMs);
    // Single shot, so each wait is started anew, by take() for a new batch or by writeBatch()
    // after a busy file.
    m_batchTimer.setSingleShot(true);
    connect(&m_batchTimer, &QTimer::timeout, this, &LinkCheckRun::writeBatch);
    connect(&m_checker, &LinkChecker::checked, this, &LinkCheckRun::take);
    connect(&m_checker, &LinkChecker::idle, this, [this] {
        if (m_running)
            end(false);
    });
}

LinkCheckRun::~LinkCheckRun()
{
    // Before the close below, because end() still writes the last batch to the file.
    if (m_running)
        end(true);
    if (m_opened)
        m_store.locations().close();
}

bool LinkCheckRun::start()
{
    FileManager& fm = m_store.locations().fileManager();
    m_store.locations().open();
    // Set before anything can fail, so that the destructor also closes the locations after a
    // start() that returned false.
    m_opened = true;
    if (!fm.ensureOpen())
        return false;
    LinkResults results(*fm.file());
    // Rows of locations deleted or readdressed since would only grow the file.
    results.dropStale();
    LinkCheckPlan plan;
    if (const EngineStatus s = results.plan(m_choices, QDateTime::currentSecsSinceEpoch(), &plan); !s.ok()) {
        m_store.reporter().report(s.result == EngineResult::Busy ? Message::RecordHeldElsewhere
                                                                 : Message::RecordRetrievalError,
                                  fm.messageArgs(s));
        return false;
    }
    m_tally.total = qint64(plan.targets.size());
    m_tally.passedOver = plan.passedOver;
    // Must come before check(): with no targets the checker emits idle() from inside that call,
    // and the handler ends the run only while this is set. finished() can therefore come before
    // start() returns.
    m_running = true;
    m_checker.check(plan.targets);
    return true;
}

void LinkCheckRun::cancel()
{
    if (!m_running)
        return;
    // The checker's cancel() does not emit idle(), so the run has to be ended here.
    m_checker.cancel();
    end(true);
}

void LinkCheckRun::take(const LinkResult& result)
{
    ++m_tally.checked;
    // Outcomes are numbered from 1, the array from 0.
    ++m_tally.byOutcome[std::size_t(result.outcome) - 1];
    // A permanent redirect that led to a missing page counts as gone, not here, as this number is
    // shown as a part of the moved ones.
    if (result.outcome == LinkOutcome::Moved && result.permanent)
        ++m_tally.permanentMoves;
    m_batch.push_back(result);
    // After a busy write the batch can be larger than kBatch: 200 answers stay, and the 201st
    // tries again at once. The timer is not restarted by later answers, or a steady stream of them
    // would keep putting the write off.
    if (m_batch.size() >= kBatch)
        writeBatch();
    else if (!m_batchTimer.isActive())
        m_batchTimer.start();
    emit progressed();
}

void LinkCheckRun::writeBatch()
{
    m_batchTimer.stop();
    if (m_batch.empty())
        return;
    FileManager& fm = m_store.locations().fileManager();
    if (!fm.file())
        return;
    const EngineStatus s = LinkResults(*fm.file()).write(m_batch);
    if (s.result == EngineResult::Busy) {
        // Another program holds the file: the batch waits for the next try.
        m_batchTimer.start();
        return;
    }
    // Unlike a busy file, another error is not retried: it is reported once and the batch dropped.
    if (!s.ok()) {
        m_store.reporter().report(Message::RecordUpdateError, fm.messageArgs(s));
        m_batch.clear();
        return;
    }
    CatalogueChange change;
    for (const LinkResult& r : m_batch)
        change.locationsChanged.push_back(r.position);
    // Emptied before the change is published, so that a listener leading back into writeBatch()
    // finds nothing to write twice.
    m_batch.clear();
    m_store.changes().publish(std::move(change));
}

void LinkCheckRun::end(bool stopped)
{
    // Both flags are set before finished() is emitted, so its receivers read the final state, and
    // a later idle() does not end the run a second time.
    m_running = false;
    m_stopped = stopped;
    // The last try for what is still waiting; a batch left over after it is given up below.
    writeBatch();
    if (!m_batch.empty()) {
        // Another program kept the file past the wait: said, and these answers are asked again next time.
        m_batchTimer.stop();
        FileManager& fm = m_store.locations().fileManager();
        m_store.reporter().report(Message::RecordHeldElsewhere,
                                  fm.messageArgs(EngineStatus::failure(EngineResult::Busy, 5, QString())));
        m_batch.clear();
    }
    emit finished();
}

} // namespace zendrel
