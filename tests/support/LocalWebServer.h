#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QSslCertificate>
#include <QSslKey>
#include <QString>

#include <memory>

class QTcpServer;
class QTcpSocket;

namespace zendrel::test {

// A self-signed certificate for 127.0.0.1 made by openssl for the length of a test, with its key.
struct TestCertificate
{
    QSslCertificate certificate;
    QSslKey key;
    bool isNull() const { return certificate.isNull() || key.isNull(); }
    // Empty when openssl could not make one.
    static TestCertificate make(const QString& folder, const QString& name);
};

// An HTTP (or, given a certificate, HTTPS) server on 127.0.0.1 for the link check's tests: each path
// answers as its route says, one request per connection. It counts what it is asked and how many
// requests it held at once.
class LocalWebServer : public QObject
{
    Q_OBJECT

public:
    struct Route
    {
        int status = 200;
        int headStatus = 0;       // the answer to HEAD when not `status`
        QByteArray location = {}; // a Location header
        int delayMs = 0;          // the answer waits this long
        bool silent = false;      // never answers
        QByteArray setCookie = {};
    };

    explicit LocalWebServer(const TestCertificate* certificate = nullptr,
                            const QString& address = "127.0.0.1");
    ~LocalWebServer() override;

    // Sends this process's requests straight to the test's own servers, whatever proxy the environment
    // names.
    static void bypassProxies();

    bool isListening() const;
    quint16 port() const;
    // "http://127.0.0.1:PORT" + path.
    QString url(const QString& path) const;
    void route(const QByteArray& path, const Route& route) { m_routes.insert(path, route); }

    int requests(const QByteArray& method, const QByteArray& path) const
    {
        return m_counts.value(method + ' ' + path);
    }
    int mostAtOnce() const { return m_mostAtOnce; }
    // Shared between servers, so that several hosts count together.
    void shareConcurrency(int* now, int* most)
    {
        m_sharedNow = now;
        m_sharedMost = most;
    }
    QByteArray lastUserAgent() const { return m_lastUserAgent; }
    bool sawCookie() const { return m_sawCookie; }

private:
    void serve(QTcpSocket* socket);
    void answer(QTcpSocket* socket, const QByteArray& method, const QByteArray& path);

    std::unique_ptr<QTcpServer> m_server;
    QString m_address;
    bool m_tls = false;
    QHash<QByteArray, Route> m_routes;
    QHash<QByteArray, int> m_counts;
    int m_now = 0;
    int m_mostAtOnce = 0;
    int* m_sharedNow = nullptr;
    int* m_sharedMost = nullptr;
    QByteArray m_lastUserAgent;
    bool m_sawCookie = false;
};

} // namespace zendrel::test
