// Measures the clipboard monitor on a copied bookmark file of about 1 MB with 5,000 links in 100
// folders. First the scan alone, against a floor of one pass of QString::indexOf over the same text
// (a character that never occurs, so the pass reads every character). Then the whole monitor, offscreen:
// from the moment the text is on the clipboard until every location is stored, with the longest time
// the window spent in one event (the longest it could not answer the user).
// Exit status: 0 when the adds take under a second, 1 when they do not, 2 when a step failed.
//
// Usage: zendrel_clipboard_bench [LINKS]

#include "engine/clipboard/ClipboardScan.h"
#include "gui/clipboard/MonitorClipboardWindow.h"
#include "platform/Clipboard.h"
#include "platform/MessageService.h"
#include "store/Store.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <chrono>
#include <functional>
#include <limits>

using namespace zendrel;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRounds = 7;
constexpr double kAddGoalMs = 1000.0;

QTextStream& out()
{
    static QTextStream stream(stdout);
    return stream;
}

double bestOf(int rounds, const std::function<void()>& step)
{
    double best = std::numeric_limits<double>::max();
    for (int round = 0; round < rounds; ++round) {
        const Clock::time_point start = Clock::now();
        step();
        best = std::min(best, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    return best;
}

// A browser's bookmark file: folders of links with dates, icons left out, and a description line now
// and then.
QString bookmarkFile(int links)
{
    QString text = QStringLiteral("<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<META HTTP-EQUIV=\"Content-Type\" "
                                  "CONTENT=\"text/html; charset=UTF-8\">\n<TITLE>Bookmarks</TITLE>\n"
                                  "<H1>Bookmarks</H1>\n<DL><p>\n");
    for (int i = 0; i < links; ++i) {
        if (i % 50 == 0)
            text += QStringLiteral(
                        "    <DT><H3 ADD_DATE=\"1700000000\" LAST_MODIFIED=\"1700000001\">Folder %1</H3>\n"
                        "    <DL><p>\n")
                        .arg(i / 50);
        text +=
            QStringLiteral("        <DT><A HREF=\"https://www.site%1.example/path/to/some/page.html?q=%1&amp;"
                           "lang=en&amp;ref=bookmarks\" ADD_DATE=\"1700000000\" LAST_MODIFIED=\"1700000000\">"
                           "Site number %1 &ndash; a page about things worth keeping</A>\n")
                .arg(i);
        if (i % 10 == 0)
            text += QStringLiteral("        <DD>A longer note about site %1, which the user wrote down to "
                                   "remember why it mattered.\n")
                        .arg(i);
        if (i % 50 == 49)
            text += QStringLiteral("    </DL><p>\n");
    }
    text += QStringLiteral("</DL><p>\n");
    return text;
}

class BenchClipboard : public Clipboard
{
public:
    void setText(const QString& text) override
    {
        m_text = text;
        emit changed();
    }
    QString text() const override { return m_text; }

private:
    QString m_text;
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int links = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5000;
    const QString text = bookmarkFile(links);
    const QDateTime now = QDateTime::currentDateTime();
    out() << "clipboard text: " << text.size() << " characters, " << links << " links\n";

    qsizetype found = 0;
    const double floorMs =
        bestOf(kRounds, [&] { found += text.indexOf(QLatin1String("never-in-the-text")); });
    std::size_t scanned = 0;
    const double scanMs = bestOf(kRounds, [&] {
        scanned = scanClipboardText(text, now, [](const QString&) { return false; }).locations.size();
    });
    if (scanned != std::size_t(links) || found != -kRounds) {
        out() << "the scan found " << scanned << " locations\n";
        return 2;
    }

    QTemporaryDir data;
    QTemporaryDir settings;
    qputenv("ZENDREL_CONFIG_DIR", settings.path().toLocal8Bit());
    StandardErrorMessages messages;
    Store store(data.path(), messages);
    BenchClipboard clipboard;
    double addMs = 0;
    double longestEventMs = 0;
    int added = 0;
    {
        MonitorClipboardWindow monitor(store, clipboard);
        monitor.show();
        QApplication::processEvents();
        QApplication::processEvents();

        const Clock::time_point start = Clock::now();
        // The first batch runs inside setText (the change notice); each later one in an event of its own.
        Clock::time_point eventStart = start;
        clipboard.setText(text);
        while (true) {
            longestEventMs = std::max(
                longestEventMs, std::chrono::duration<double, std::milli>(Clock::now() - eventStart).count());
            if (!monitor.adding())
                break;
            eventStart = Clock::now();
            QApplication::processEvents(QEventLoop::AllEvents);
        }
        addMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        added = monitor.addedCount();
    }
    if (added != links) {
        out() << "the monitor added " << added << " locations\n";
        return 2;
    }

    const double ratio = scanMs / floorMs;
    out() << QStringLiteral("%1  %2  %3  %4\n")
                 .arg(QStringLiteral("step"), -44)
                 .arg(QStringLiteral("ms"), 9)
                 .arg(QStringLiteral("floor ms"), 9)
                 .arg(QStringLiteral("ratio"), 7);
    out() << QStringLiteral("%1  %2  %3  %4\n")
                 .arg(QStringLiteral("scan (floor: one QString::indexOf pass)"), -44)
                 .arg(scanMs, 9, 'f', 2)
                 .arg(floorMs, 9, 'f', 2)
                 .arg(ratio, 7, 'f', 1);
    out() << QStringLiteral("%1  %2\n")
                 .arg(QStringLiteral("monitor: copy to all stored"), -44)
                 .arg(addMs, 9, 'f', 1);
    out() << QStringLiteral("%1  %2\n")
                 .arg(QStringLiteral("monitor: longest single event"), -44)
                 .arg(longestEventMs, 9, 'f', 1);
    const bool met = addMs < kAddGoalMs;
    out() << (met ? "goal met: every location stored in under a second\n"
                  : "goal missed: the adds took a second or more\n");
    out().flush();
    return met ? 0 : 1;
}
