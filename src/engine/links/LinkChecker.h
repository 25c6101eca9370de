#pragma once

#include "engine/links/LinkResults.h"

#include <QHash>
#include <QObject>
#include <QUrl>

#include <deque>
#include <memory>
#include <unordered_map>

class QNetworkAccessManager;
class QNetworkReply;

namespace zendrel {

// Asks web servers whether addresses still answer: HEAD, then GET where HEAD is refused or answered
// wrongly; redirects followed up to a limit, noting the final address and whether every move was
// permanent; at most a few requests at a time to one host and a few more in all; no cookies kept;
// TLS checked as the system checks it, a certificate fault being an outcome of its own. A GET is cut
// off once its answer's status has come: the page itself is never read.
//
// check() queues addresses (it may be called again while it works); each one's outcome comes in
// checked(), in the order answers come; idle() once nothing is queued or asked. cancel() drops what
// is queued and abandons what is asked, reporting neither.
class LinkChecker : public QObject
{
    Q_OBJECT

public:
    struct Limits
    {
        int perHost = 2;
        int total = 16;
        int timeoutMs = 15000;
        int redirects = 10;
    };

    explicit LinkChecker(const Limits& limits, QObject* parent = nullptr);
    explicit LinkChecker(QObject* parent = nullptr) : LinkChecker(Limits{}, parent) {}
    ~LinkChecker() override;

    // "Zendrel/1.6": what the requests name as their user agent.
    static QString userAgent();

    void check(const std::vector<LinkTarget>& targets);
    void cancel();
    bool isIdle() const { return m_asking == 0 && m_waitingCount == 0; }
    qint64 waiting() const { return m_waitingCount; }

signals:
    void checked(const zendrel::LinkResult& result);
    void idle();

private:
    enum class Method
    {
        Head,
        Get
    };
    struct Job
    {
        LinkTarget target;
        QUrl url;
        QString host; // whose slot the job holds or waits for
        Method method = Method::Head;
        int redirects = 0;
        bool permanent = true;
        bool certificateFault = false;
        QNetworkReply* reply = nullptr;
    };

    void schedule();
    void enqueue(std::unique_ptr<Job> job, bool atFront);
    void ask(std::unique_ptr<Job> job);
    void answered(Job* job, QNetworkReply* reply);
    // Takes the job back from the asked ones, with its host's slot.
    std::unique_ptr<Job> release(Job* job);
    // Asks the job's address again (another method, or where it was redirected), first in its host's line.
    void askAgain(Job* job);
    void finish(Job* job, LinkOutcome outcome, int code, const QUrl& finalUrl);
    static QString hostOf(const QUrl& url);

    Limits m_limits;
    QNetworkAccessManager* m_network; // a child
    std::unordered_map<QString, std::deque<std::unique_ptr<Job>>> m_waiting;
    QHash<QString, int> m_active;     // requests asked per host
    std::deque<QString> m_hostsToAsk; // hosts that have waiting jobs, in turn
    QHash<QNetworkReply*, Job*> m_asked;
    std::vector<std::unique_ptr<Job>> m_jobs; // the asked ones, owned here
    qint64 m_waitingCount = 0;
    int m_asking = 0;
};

} // namespace zendrel
