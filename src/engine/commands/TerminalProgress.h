#pragma once

#include <QElapsedTimer>
#include <QString>

#include <chrono>
#include <cstdio>

namespace zendrel::CommandLine {

// The progress line of a long command (an import, a merge, an export, ...) on standard error:
// "zendrel: import 42%", drawn over itself. It appears only where a person watches (standard error is
// a terminal) and only once the run has lasted a second, is redrawn when the share changes but at
// most ten times a second, and is erased when the run ends, so that a script, a pipe or a short run
// sees nothing of it.
class TerminalProgress
{
public:
    enum class Shown
    {
        WhenTerminal, // standard error is a terminal
        Always,
        Never
    };

    // `what` names the run in the line.
    explicit TerminalProgress(const QString& what);
    TerminalProgress(const QString& what, std::FILE* stream, Shown shown, std::chrono::milliseconds delay);
    ~TerminalProgress();
    TerminalProgress(const TerminalProgress&) = delete;
    TerminalProgress& operator=(const TerminalProgress&) = delete;

    // The share done so far, 0 to 100.
    void show(int percent);

private:
    void draw(const QByteArray& line);

    QString m_what;
    std::FILE* m_stream;
    bool m_shown;
    std::chrono::milliseconds m_delay;
    QElapsedTimer m_clock;
    qint64 m_lastDrawn = -1;
    int m_lastPercent = -1;
    qsizetype m_width = 0; // of the line drawn, to erase it
};

} // namespace zendrel::CommandLine
