/*
 * Plays the desktop for code that launches and copies: calls go into one log, so their order
 * across shell, cursor, directory and clipboard can be compared. Results come from what the test
 * set up beforehand.
 */
#include "DesktopDouble.h"

namespace zendrel::test {

int DesktopDouble::open(const QString& file, const QString& parameters, const QString& directory)
{
    // One arg() call fills the three places in a single pass, so a "%20" within an address is not
    // taken for a place marker.
    m_log << QStringLiteral("open %1 | %2 | %3").arg(file, parameters, directory);
    if (m_acceptAll || m_accepted.contains(file))
        return kOpened;
    return m_refusals.value(file, kFileNotFound);
}

QString DesktopDouble::programFor(const QString& file, const QString& directory) const
{
    Q_UNUSED(directory);
    return m_programFiles.value(file);
}

bool DesktopDouble::startProcess(const QString& program, const QStringList& arguments)
{
    m_log << (QStringList{QStringLiteral("start ") + program} + arguments).join(QStringLiteral(" | "));
    return m_programs.contains(program);
}

void DesktopDouble::show()
{
    m_log << QStringLiteral("wait");
}

void DesktopDouble::restore()
{
    m_log << QStringLiteral("normal");
}

bool DesktopDouble::setCurrent(const QString& path)
{
    m_log << QStringLiteral("cd ") + path;
    m_current = path;
    return true;
}

void DesktopDouble::setText(const QString& text)
{
    m_log << QStringLiteral("clipboard ") + text;
    // Shares the other program's path: this blanks any HTML held before and gives the same notice.
    copyElsewhere(text);
}

void DesktopDouble::copyElsewhere(const QString& text, const QString& html)
{
    m_clipboard = text;
    m_clipboardHtml = html;
    if (m_notices == ChangeNotices::Announced)
        emit changed();
}

} // namespace zendrel::test
