// The link check and the duplicate scan:
//  - 10,000 web addresses on eight local hosts (127.0.0.1 to 127.0.0.8, one server each, answering
//    each request after about 2 ms, in a thread of their own) checked by the program's run (plan,
//    requests, the outcomes written to the locations file), against a plain Qt Network program making
//    the same HEAD requests with the same limits (two at a time per host, sixteen in all), writing
//    nothing. Goal: at most 1.5 times the floor.
//  - the duplicate scan of 100,000 locations (normalised addresses grouped), against reading the same
//    addresses from the file with one raw statement. Goal: at most 2 s.
// Prints "figure<TAB>measure<TAB>program ms<TAB>floor ms<TAB>goal" for scripts/bench.sh.

#include "LocationGenerator.h"
#include "YesToQuestions.h"

#include "database/Sqlite.h"
#include "engine/links/DuplicateScan.h"
#include "engine/links/LinkCheckRun.h"
#include "platform/MessageService.h"
#include "store/BulkInsert.h"
#include "store/Store.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHash>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <deque>
#include <memory>

using namespace zendrel;

namespace {

constexpr int kHosts = 8;
constexpr int kAnswerMs = 2;

int fail(const QString& why)
{
    std::fprintf(stderr, "zendrel_links_bench: %s\n", qPrintable(why));
    return 2;
}

// Keep-alive HTTP servers that answer every request 200 after a short wait.
class Servers : public QObject
{
public:
    bool listen(quint16* port)
    {
        for (int h = 1; h <= kHosts; ++h) {
            auto* server = new QTcpServer(this);
            const QHostAddress address(QStringLiteral("127.0.0.%1").arg(h));
            if (!server->listen(address, h == 1 ? 0 : *port))
                return false;
            *port = server->serverPort();
            connect(server, &QTcpServer::newConnection, this, [this, server] {
                while (QTcpSocket* s = server->nextPendingConnection())
                    serve(s);
            });
        }
        return true;
    }

private:
    void serve(QTcpSocket* socket)
    {
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, socket, [socket, buffer] {
            *buffer += socket->readAll();
            qsizetype end;
            while ((end = buffer->indexOf("\r\n\r\n")) >= 0) {
                buffer->remove(0, end + 4);
                QTimer::singleShot(kAnswerMs, socket, [socket] {
                    socket->write("HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n");
                });
            }
        });
    }
};

QString address(int i, quint16 port)
{
    return QStringLiteral("http://127.0.0.%1:%2/page/%3").arg(i % kHosts + 1).arg(port).arg(i);
}

// The floor: the same HEAD requests with the same limits, through Qt Network alone.
double plainProgram(int count, quint16 port)
{
    QNetworkAccessManager network;
    std::deque<int> waiting[kHosts];
    for (int i = 0; i < count; ++i)
        waiting[i % kHosts].push_back(i);
    int active[kHosts] = {};
    int running = 0, done = 0;
    QEventLoop loop;
    std::function<void()> next = [&] {
        for (int h = 0; h < kHosts && running < 16; ++h) {
            while (active[h] < 2 && !waiting[h].empty() && running < 16) {
                const int i = waiting[h].front();
                waiting[h].pop_front();
                ++active[h];
                ++running;
                QNetworkRequest request{QUrl(address(i, port))};
                QNetworkReply* reply = network.head(request);
                QObject::connect(reply, &QNetworkReply::finished, &loop, [&, reply, h] {
                    reply->deleteLater();
                    --active[h];
                    --running;
                    if (++done == count)
                        loop.quit();
                    else
                        next();
                });
            }
        }
    };
    QElapsedTimer t;
    t.start();
    next();
    loop.exec();
    return double(t.nsecsElapsed()) / 1e6;
}

bool fill(Store& store, const std::vector<LocationRecord>& records)
{
    store.categories().open();
    for (const QString& name : bench::LocationGenerator::categoryNames()) {
        CategoryRecord c;
        c.category = name;
        store.categories().fileManager().insert(c, InsertMode::Quiet);
    }
    BulkInsert bulk(store.locations());
    if (!bulk.start())
        return false;
    for (const LocationRecord& r : records)
        if (bulk.add(r) == Outcome::Busy)
            return false;
    return bulk.finish() == Outcome::Done;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int checks = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 10000;
    const int scanned = argc > 2 ? QString::fromLatin1(argv[2]).toInt() : 100000;

    QThread serverThread;
    Servers servers;
    quint16 port = 0;
    if (!servers.listen(&port))
        return fail(QStringLiteral("no servers on 127.0.0.1 to 127.0.0.%1").arg(kHosts));
    // The servers answer from a thread of their own, so that they take nothing from either side's loop.
    servers.moveToThread(&serverThread);
    serverThread.start();

    QTemporaryDir folder;
    bench::YesToQuestions messages(bench::YesToQuestions::Shown::Printed);
    double program = 0, floor = 0;
    {
        Store store(folder.path(), messages);
        std::vector<LocationRecord> records;
        for (int i = 0; i < checks; ++i) {
            LocationRecord r;
            r.location = address(i, port);
            r.category = bench::LocationGenerator::bigCategory();
            records.push_back(r);
        }
        if (!fill(store, records))
            return fail(QStringLiteral("the locations could not be stored"));
        // Both sides once before measuring, so that neither pays for the first connections alone.
        floor = plainProgram(checks, port);
        LinkCheckChoices all;
        all.all = true;
        for (int round = 0; round < 2; ++round) {
            LinkCheckRun run(store, all);
            QEventLoop loop;
            QObject::connect(&run, &LinkCheckRun::finished, &loop, &QEventLoop::quit);
            QElapsedTimer t;
            t.start();
            if (!run.start())
                return fail(QStringLiteral("the run did not start"));
            if (run.isRunning())
                loop.exec();
            program = double(t.nsecsElapsed()) / 1e6;
            if (run.tally().count(LinkOutcome::Ok) != checks)
                return fail(QStringLiteral("%1 of %2 answered ok")
                                .arg(run.tally().count(LinkOutcome::Ok))
                                .arg(checks));
            const double f = plainProgram(checks, port);
            floor = std::min(floor, f);
        }
    }
    std::printf("figure\tlink check, %d addresses on %d local hosts\t%.1f\t%.1f\t1.5\n", checks, kHosts,
                program, floor);
    serverThread.quit();
    serverThread.wait();

    QTemporaryDir scanFolder;
    {
        Store store(scanFolder.path(), messages);
        std::vector<LocationRecord> records = bench::LocationGenerator().locations(
            scanned, bench::LocationGenerator::bigCategory(), scanned / 10);
        // One in fifty saved again under another form of the same address.
        for (std::size_t i = 50; i < records.size(); i += 50)
            records[i].location = records[i - 1].location + QStringLiteral("#again");
        if (!fill(store, records))
            return fail(QStringLiteral("the locations could not be stored"));
        store.locations().open();
        KeyedFile& file = *store.locations().fileManager().file();
        double scan = 1e18, raw = 1e18;
        std::size_t groups = 0;
        for (int round = 0; round < 3; ++round) {
            QElapsedTimer t;
            t.start();
            std::vector<DuplicateGroup> found;
            if (!DuplicateScan(file).run(&found).ok())
                return fail(QStringLiteral("the scan failed"));
            scan = std::min(scan, double(t.nsecsElapsed()) / 1e6);
            groups = found.size();
            t.restart();
            SqliteStatement read(store.engine().handle(),
                                 QStringLiteral("SELECT rowid, Location FROM ") + file.table());
            qint64 rows = 0;
            while (read.step() == sqlite::Row)
                rows += read.columnText(1).size() > 0;
            raw = std::min(raw, double(t.nsecsElapsed()) / 1e6);
            if (rows == 0)
                return fail(QStringLiteral("nothing read"));
        }
        std::fprintf(stderr, "duplicate groups found: %zu\n", groups);
        std::printf("figure\tduplicate scan, %d locations (floor: the addresses read)\t%.1f\t%.1f\t2000ms\n",
                    scanned, scan, raw);
    }
    return 0;
}
