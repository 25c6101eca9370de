#include "engine/links/LinkChecker.h"

#include "engine/app/Startup.h"

#include <QDateTime>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace zendrel {

namespace {

bool isRedirect(int code)
{
    return code == 301 || code == 302 || code == 303 || code == 307 || code == 308;
}

// Answers to HEAD that say more about the server's handling of HEAD than about the page.
bool refusesHead(int code)
{
    return code == 400 || code == 403 || code == 405 || code == 406 || code == 500 || code == 501;
}

// Errors without an answer that mean no server could be reached, as against one that answered badly.
bool isUnreachable(QNetworkReply::NetworkError e)
{
    switch (e) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TimeoutError:
    case QNetworkReply::OperationCanceledError: // the transfer timeout
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
    case QNetworkReply::UnknownNetworkError:
        return true;
    default:
        return false;
    }
}

} // namespace

LinkChecker::LinkChecker(const Limits& limits, QObject* parent)
    : QObject(parent), m_limits(limits), m_network(new QNetworkAccessManager(this))
{
    // Nothing is kept between requests: every request neither sends nor keeps cookies (below), and
    // there is no cache and no HSTS list.
    m_network->setStrictTransportSecurityEnabled(false);
    m_network->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

LinkChecker::~LinkChecker()
{
    cancel();
}

QString LinkChecker::userAgent()
{
    return QStringLiteral("Zendrel/") + QLatin1String(Startup::kProgramVersion);
}

QString LinkChecker::hostOf(const QUrl& url)
{
    return url.host().toLower();
}

void LinkChecker::check(const std::vector<LinkTarget>& targets)
{
    for (const LinkTarget& t : targets) {
        auto job = std::make_unique<Job>();
        job->target = t;
        job->url = QUrl(t.address.trimmed(), QUrl::TolerantMode);
        job->host = hostOf(job->url);
        enqueue(std::move(job), false);
    }
    schedule();
}

void LinkChecker::enqueue(std::unique_ptr<Job> job, bool atFront)
{
    auto& queue = m_waiting[job->host];
    if (queue.empty())
        m_hostsToAsk.push_back(job->host);
    if (atFront)
        queue.push_front(std::move(job));
    else
        queue.push_back(std::move(job));
    ++m_waitingCount;
}

void LinkChecker::schedule()
{
    // Round the hosts in turn, each taking one more request while it has room; a host at its limit
    // goes to the back of the line. Only the hosts at their limit are passed over, so the round is short.
    std::size_t passed = 0;
    while (m_asking < m_limits.total && !m_hostsToAsk.empty() && passed < m_hostsToAsk.size()) {
        const QString host = m_hostsToAsk.front();
        m_hostsToAsk.pop_front();
        auto it = m_waiting.find(host);
        if (it == m_waiting.end() || it->second.empty()) {
            if (it != m_waiting.end())
                m_waiting.erase(it);
            continue;
        }
        if (m_active.value(host) >= m_limits.perHost) {
            m_hostsToAsk.push_back(host);
            ++passed;
            continue;
        }
        passed = 0;
        std::unique_ptr<Job> job = std::move(it->second.front());
        it->second.pop_front();
        --m_waitingCount;
        if (it->second.empty())
            m_waiting.erase(it);
        else
            m_hostsToAsk.push_back(host);
        ask(std::move(job));
    }
    if (isIdle())
        emit idle();
}

void LinkChecker::ask(std::unique_ptr<Job> owned)
{
    Job* job = owned.get();
    m_jobs.push_back(std::move(owned));
    ++m_active[job->host];
    ++m_asking;
    if (!job->url.isValid() || job->host.isEmpty()) {
        // Told from the event loop, so that a run of such addresses does not nest schedule() in itself.
        QMetaObject::invokeMethod(
            this, [this, job] { finish(job, LinkOutcome::Unreachable, 0, job->url); }, Qt::QueuedConnection);
        return;
    }
    QNetworkRequest request(job->url);
    request.setHeader(QNetworkRequest::UserAgentHeader, userAgent());
    request.setTransferTimeout(m_limits.timeoutMs);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    QNetworkReply* reply = job->method == Method::Head ? m_network->head(request) : m_network->get(request);
    job->reply = reply;
    m_asked.insert(reply, job);
    // A certificate fault is noted and never ignored: the handshake then fails.
    connect(reply, &QNetworkReply::sslErrors, this,
            [job](const QList<QSslError>&) { job->certificateFault = true; });
    connect(reply, &QNetworkReply::finished, this, [this, job, reply] { answered(job, reply); });
    if (job->method == Method::Get) {
        // The status is all a GET is for: the page is not read.
        connect(reply, &QNetworkReply::metaDataChanged, this, [this, job, reply] {
            if (reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid())
                answered(job, reply);
        });
    }
}

void LinkChecker::answered(Job* job, QNetworkReply* reply)
{
    if (job->reply != reply)
        return;
    job->reply = nullptr;
    m_asked.remove(reply);
    reply->disconnect(this);
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const QNetworkReply::NetworkError error = reply->error();
    const QUrl location = QUrl::fromEncoded(reply->rawHeader("Location").trimmed());
    if (reply->isFinished()) {
        reply->deleteLater();
    } else {
        // Not from inside the reply's own signal.
        QMetaObject::invokeMethod(
            reply,
            [reply] {
                reply->abort();
                reply->deleteLater();
            },
            Qt::QueuedConnection);
    }

    if (!status.isValid()) {
        if (job->certificateFault || error == QNetworkReply::SslHandshakeFailedError) {
            finish(job, LinkOutcome::Certificate, 0, job->url);
        } else if (job->method == Method::Head && !isUnreachable(error)) {
            // A server that drops a HEAD may still answer a GET.
            job->method = Method::Get;
            askAgain(job);
        } else {
            finish(job, LinkOutcome::Unreachable, 0, job->url);
        }
        return;
    }
    const int code = status.toInt();
    if (job->method == Method::Head && refusesHead(code)) {
        job->method = Method::Get;
        askAgain(job);
        return;
    }
    if (isRedirect(code) && location.isValid() && !location.isEmpty()) {
        const QUrl next = job->url.resolved(location);
        // Too many redirects, or one to an address that is not a web page's: the answer is a fault.
        const QString scheme = next.scheme().toLower();
        if (job->redirects >= m_limits.redirects ||
            (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
            finish(job, LinkOutcome::Failed, code, next);
            return;
        }
        ++job->redirects;
        job->permanent = job->permanent && (code == 301 || code == 308);
        job->url = next;
        askAgain(job);
        return;
    }
    LinkOutcome outcome = LinkOutcome::Failed;
    if (code >= 200 && code < 300)
        outcome = job->redirects > 0 ? LinkOutcome::Moved : LinkOutcome::Ok;
    else if (code == 404 || code == 410)
        outcome = LinkOutcome::Gone;
    finish(job, outcome, code, job->url);
}

std::unique_ptr<LinkChecker::Job> LinkChecker::release(Job* job)
{
    const auto it =
        std::find_if(m_jobs.begin(), m_jobs.end(), [job](const auto& j) { return j.get() == job; });
    std::unique_ptr<Job> owned = std::move(*it);
    m_jobs.erase(it);
    if (--m_active[job->host] <= 0)
        m_active.remove(job->host);
    --m_asking;
    return owned;
}

void LinkChecker::askAgain(Job* job)
{
    // Another host's turn may come first: a redirect waits at the front of its new host's line.
    std::unique_ptr<Job> owned = release(job);
    owned->host = hostOf(owned->url);
    enqueue(std::move(owned), true);
    schedule();
}

void LinkChecker::finish(Job* job, LinkOutcome outcome, int code, const QUrl& finalUrl)
{
    const std::unique_ptr<Job> owned = release(job);
    LinkResult r;
    r.position = job->target.position;
    r.address = job->target.address;
    r.checked = QDateTime::currentSecsSinceEpoch();
    r.outcome = outcome;
    r.code = code;
    // Where the answers pointed last; the address as stored when that is where the check began.
    r.finalAddress =
        job->redirects == 0 && finalUrl == job->url ? r.address : finalUrl.toString(QUrl::FullyEncoded);
    r.permanent = job->redirects > 0 && job->permanent;
    emit checked(r);
    schedule();
}

void LinkChecker::cancel()
{
    m_waiting.clear();
    m_hostsToAsk.clear();
    m_waitingCount = 0;
    for (auto it = m_asked.begin(); it != m_asked.end(); ++it) {
        it.key()->disconnect(this);
        it.key()->abort();
        it.key()->deleteLater();
    }
    m_asked.clear();
    m_jobs.clear();
    m_active.clear();
    m_asking = 0;
}

} // namespace zendrel
