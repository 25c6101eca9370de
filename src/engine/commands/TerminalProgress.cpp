/*
 * Draws a progress line over itself and erases it on destruction. Calls to show() may come as
 * often as the caller likes: most of the work is deciding when not to draw, from the clock started
 * in the constructor and the state of the last drawing.
 */
#include "engine/commands/TerminalProgress.h"

#include "platform/TerminalCheck.h"

namespace zendrel::CommandLine {

namespace {

constexpr qint64 kRedrawMs = 100;

} // namespace

TerminalProgress::TerminalProgress(const QString& what)
    : TerminalProgress(what, stderr, Shown::WhenTerminal, std::chrono::seconds(1))
{
}

TerminalProgress::TerminalProgress(const QString& what, std::FILE* stream, Shown shown,
                                   std::chrono::milliseconds delay)
    : m_what(what), m_stream(stream),
      m_shown(shown == Shown::Always || (shown == Shown::WhenTerminal && isTerminal(stream))), m_delay(delay)
{
    m_clock.start();
}

TerminalProgress::~TerminalProgress()
{
    // The width is above zero only if something was drawn, so a silent run writes nothing here
    // either.
    if (m_width > 0)
        draw(QByteArray(m_width, ' '));
}

void TerminalProgress::show(int percent)
{
    if (!m_shown || percent == m_lastPercent)
        return;
    const qint64 now = m_clock.elapsed();
    // A skipped call leaves m_lastPercent alone, so the same share can still be drawn later. After
    // a drawing at 1000 ms, a change at 1050 is skipped and one at 1100 is drawn. A negative
    // m_lastDrawn means nothing was drawn yet.
    if (now < m_delay.count() || (m_lastDrawn >= 0 && now - m_lastDrawn < kRedrawMs))
        return;
    m_lastDrawn = now;
    m_lastPercent = percent;
    QByteArray line = (QStringLiteral("zendrel: ") + m_what + QStringLiteral(" %1%").arg(percent)).toUtf8();
    const qsizetype width = line.size();
    // Blanks over what a longer line before left behind.
    if (width < m_width)
        line += QByteArray(m_width - width, ' ');
    draw(line);
    // Keeps the widest line so far, so the destructor's blanks cover it.
    m_width = std::max(m_width, width);
}

void TerminalProgress::draw(const QByteArray& line)
{
    // The return at both ends leaves the cursor at the line's start. No newline is written, so the
    // flush makes the line appear at once.
    std::fputc('\r', m_stream);
    std::fwrite(line.constData(), 1, std::size_t(line.size()), m_stream);
    std::fputc('\r', m_stream);
    std::fflush(m_stream);
}

} // namespace zendrel::CommandLine
