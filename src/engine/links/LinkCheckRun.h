#pragma once

#include "engine/links/LinkChecker.h"
#include "engine/links/LinkResults.h"

#include <QObject>
#include <QTimer>

#include <array>

namespace zendrel {

class Store;

// How far a run has come: the locations to check, those checked, by outcome.
struct LinkCheckTally
{
    qint64 total = 0;
    qint64 checked = 0;
    qint64 passedOver = 0; // other schemes
    qint64 permanentMoves = 0;
    std::array<qint64, std::size(kLinkOutcomes)> byOutcome{};

    qint64 count(LinkOutcome outcome) const { return byOutcome[std::size_t(outcome) - 1]; }
    // "120 ok, 5 moved (3 permanently), 10 gone, 2 failed, 2 unreachable, 1 certificate fault"
    QString outcomes() const;
    // The one line that ends a run: "Checked 120 locations: ...; 7 other addresses passed over."
    QString summary(bool stopped) const;
};

// One link check over the locations file: plans which locations it asks for (LinkCheckChoices), asks
// through a LinkChecker, and keeps each outcome with its location as answers come, a batch at a time,
// each batch told through the change notice. A run stopped part way keeps what it found; the next
// run starts with what this one did not reach.
//
// start() once; then progressed() as answers come, and finished() once.
class LinkCheckRun : public QObject
{
    Q_OBJECT

public:
    // How often answers are written, at the most: a batch is written when it is this full, or this old.
    static constexpr std::size_t kBatch = 200;
    static constexpr int kBatchMs = 300;

    LinkCheckRun(Store& store, LinkCheckChoices choices, LinkChecker::Limits limits = {},
                 QObject* parent = nullptr);
    ~LinkCheckRun() override;

    // False, with the message shown, when the locations could not be read.
    bool start();
    void cancel();
    bool isRunning() const { return m_running; }
    bool wasStopped() const { return m_stopped; }
    const LinkCheckTally& tally() const { return m_tally; }

signals:
    void progressed();
    void finished();

private:
    void take(const LinkResult& result);
    void writeBatch();
    void end(bool stopped);

    Store& m_store;
    LinkCheckChoices m_choices;
    LinkChecker m_checker;
    QTimer m_batchTimer;
    std::vector<LinkResult> m_batch;
    LinkCheckTally m_tally;
    bool m_running = false;
    bool m_stopped = false;
    bool m_opened = false;
};

} // namespace zendrel
