/*
 * Answers HTTP requests from a table of routes and keeps counts of them for the test to read. A
 * connection goes to serve(), which gathers bytes until the request's headers are complete, and
 * then to answer(), which counts the request, looks up its route and replies at once, after a
 * delay or not at all. The work is driven by signals, so an event loop must run for requests to be
 * served. Routes are looked up when a request arrives, so a test can set them after the server has
 * started listening.
 */
#include "LocalWebServer.h"

#include <QDir>
#include <QFile>
#include <QNetworkProxy>
#include <QProcess>
#include <QSslConfiguration>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTimer>

namespace zendrel::test {

TestCertificate TestCertificate::make(const QString& folder, const QString& name)
{
    const QString key = QDir(folder).filePath(name + QStringLiteral(".key"));
    const QString cert = QDir(folder).filePath(name + QStringLiteral(".pem"));
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                   QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-keyout"), key,
                   QStringLiteral("-out"), cert, QStringLiteral("-days"), QStringLiteral("2"),
                   QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                   QStringLiteral("subjectAltName=IP:127.0.0.1")});
    // A missing openssl, a run over 60 seconds and a failing exit code all give the null
    // certificate, which callers can test with isNull().
    if (!openssl.waitForFinished(60000) || openssl.exitCode() != 0)
        return TestCertificate();
    QFile k(key), c(cert);
    if (!k.open(QIODevice::ReadOnly) || !c.open(QIODevice::ReadOnly))
        return TestCertificate();
    return {QSslCertificate(c.readAll(), QSsl::Pem), QSslKey(k.readAll(), QSsl::Rsa, QSsl::Pem)};
}

LocalWebServer::LocalWebServer(const TestCertificate* certificate, const QString& address)
    : m_address(address), m_tls(certificate != nullptr)
{
    if (certificate) {
        auto* tls = new QSslServer;
        QSslConfiguration config = QSslConfiguration::defaultConfiguration();
        config.setLocalCertificate(certificate->certificate);
        config.setPrivateKey(certificate->key);
        // The server asks the client for no certificate; whether the client accepts this
        // self-signed one is still the client's decision.
        config.setPeerVerifyMode(QSslSocket::VerifyNone);
        tls->setSslConfiguration(config);
        m_server.reset(tls);
        // A connection that fails its handshake does not get to serve(), where deletion is
        // otherwise arranged, so it is deleted here.
        connect(tls, &QSslServer::errorOccurred, this,
                [](QSslSocket* s, QAbstractSocket::SocketError) { s->deleteLater(); });
    } else {
        m_server = std::make_unique<QTcpServer>();
    }
    connect(m_server.get(), &QTcpServer::pendingConnectionAvailable, this, [this] {
        while (QTcpSocket* s = m_server->nextPendingConnection())
            serve(s);
    });
    // Port 0 lets the system pick a free port, so several servers can run side by side; port() and
    // url() give the one chosen.
    m_server->listen(QHostAddress(address), 0);
}

LocalWebServer::~LocalWebServer() = default;

void LocalWebServer::bypassProxies()
{
    QNetworkProxyFactory::setUseSystemConfiguration(false);
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
}

bool LocalWebServer::isListening() const
{
    return m_server->isListening();
}

quint16 LocalWebServer::port() const
{
    return m_server->serverPort();
}

QString LocalWebServer::url(const QString& path) const
{
    return (m_tls ? QStringLiteral("https://") : QStringLiteral("http://")) + m_address + QLatin1Char(':') +
           QString::number(port()) + path;
}

void LocalWebServer::serve(QTcpSocket* socket)
{
    // A request can arrive in several pieces. The buffer is shared with the handler below and
    // lives as long as that connection does.
    auto buffer = std::make_shared<QByteArray>();
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer] {
        *buffer += socket->readAll();
        const qsizetype end = buffer->indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QList<QByteArray> lines = buffer->left(end).split('\n');
        buffer->clear();
        // "GET /a HTTP/1.1" gives "GET" and "/a". value() yields an empty part where one is
        // missing, so a malformed line is still answered, as an unknown path.
        const QList<QByteArray> request = lines.value(0).trimmed().split(' ');
        for (const QByteArray& line : lines.mid(1)) {
            const QByteArray l = line.trimmed();
            // Header names are matched in any letter case; 11 is the length of "user-agent:", and
            // the value keeps its own case.
            if (l.toLower().startsWith("user-agent:"))
                m_lastUserAgent = l.mid(11).trimmed();
            if (l.toLower().startsWith("cookie:"))
                m_sawCookie = true;
        }
        answer(socket, request.value(0), request.value(1));
    });
}

void LocalWebServer::answer(QTcpSocket* socket, const QByteArray& method, const QByteArray& path)
{
    ++m_counts[method + ' ' + path];
    // Counted on arrival and taken off in reply: if a second request comes while a delayed one
    // waits, m_now reaches 2 and the peak stays at 2 afterwards.
    m_mostAtOnce = std::max(m_mostAtOnce, ++m_now);
    if (m_sharedNow)
        *m_sharedMost = std::max(*m_sharedMost, ++*m_sharedNow);
    // A path without a route is answered 404. The route is copied, so changing the table does not
    // alter an answer already waiting.
    const Route route = m_routes.value(path, Route{.status = 404});
    if (route.silent)
        return; // held until the client gives up; it still counts as held
    const auto reply = [this, socket, method, route] {
        // The request leaves the count before its answer is written, so a client that sends its
        // next request on receiving the answer is not seen as holding two.
        --m_now;
        if (m_sharedNow)
            --*m_sharedNow;
        // With status 200 and headStatus 405, HEAD gets 405 and GET gets 200; with headStatus 0
        // both get 200.
        const int status = method == "HEAD" && route.headStatus ? route.headStatus : route.status;
        QByteArray out = "HTTP/1.1 " + QByteArray::number(status) + " Answer\r\nConnection: close\r\n";
        if (!route.location.isEmpty())
            out += "Location: " + route.location + "\r\n";
        if (!route.setCookie.isEmpty())
            out += "Set-Cookie: " + route.setCookie + "\r\n";
        const QByteArray body = method == "HEAD" ? QByteArray() : QByteArray("page");
        // The length is that of "page"; HEAD announces it as well but sends no body, as HTTP
        // allows.
        out += "Content-Length: 4\r\n\r\n" + body;
        socket->write(out);
        socket->disconnectFromHost();
    };
    // The socket is the timer's context: if it is deleted during the delay, reply does not run and
    // cannot write to it.
    if (route.delayMs > 0)
        QTimer::singleShot(route.delayMs, socket, reply);
    else
        reply();
}

} // namespace zendrel::test
