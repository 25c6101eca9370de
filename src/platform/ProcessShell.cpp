/*
 * Works out what a text names and starts the matching process. open() trims the text and tries it
 * as a location, then as a program, then as an existing file or folder; the first match decides,
 * so a location never reaches the disk checks. programFor() relies on the same programPath() as
 * open(), which keeps its answer in step with what open() would start.
 */
#include "platform/ProcessShell.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>

namespace zendrel {

namespace {

// A scheme has at least two characters, so a drive letter ("C:") is not taken for one.
bool hasScheme(const QString& text)
{
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.\\-]+:"));
    return scheme.match(text).hasMatch();
}

bool isBareWebAddress(const QString& text)
{
    return text.startsWith(QLatin1String("www."), Qt::CaseInsensitive);
}

bool containsBlank(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isSpace(); });
}

int startProgram(const QString& program, const QString& parameters, const QString& directory)
{
    // Quoted text stays together: -t "two words" becomes the two arguments -t and two words. The
    // result tells only whether the process started; its exit code is not seen.
    return QProcess::startDetached(program, QProcess::splitCommand(parameters), directory)
               ? Shell::kOpened
               : Shell::kFileNotFound;
}

bool isLocation(const QString& target)
{
    return hasScheme(target) || isBareWebAddress(target);
}

// A program: a path to an executable file, or a name found on the search path.
QString programPath(const QString& target, const QString& folder)
{
    if (target.isEmpty() || isLocation(target))
        return QString();
    const QFileInfo local(QDir(folder), target);
    // A separator makes the target a path, which is never searched for: bin/tool must be an
    // executable file under the folder, while tool alone is looked up on the search path and the
    // folder plays no part.
    const bool isPath = target.contains(QLatin1Char('/')) || target.contains(QDir::separator());
    if (isPath)
        return local.isFile() && local.isExecutable() ? local.absoluteFilePath() : QString();
    return QStandardPaths::findExecutable(target);
}

QString systemOpener()
{
#ifdef Q_OS_MACOS
    return QStringLiteral("open");
#else
    return QStringLiteral("xdg-open");
#endif
}

} // namespace

ProcessShell::ProcessShell() : m_opener(systemOpener()) {}

ProcessShell::ProcessShell(const QString& opener) : m_opener(opener) {}

QString ProcessShell::programFor(const QString& file, const QString& directory) const
{
    return programPath(file.trimmed(), directory.trimmed());
}

int ProcessShell::open(const QString& file, const QString& parameters, const QString& directory)
{
    const QString target = file.trimmed();
    if (target.isEmpty())
        return kFileNotFound;
    if (isLocation(target)) {
        if (containsBlank(target))
            return kFileNotFound;
        return openWithHandler(hasScheme(target) ? QUrl(target) : QUrl::fromUserInput(target));
    }

    const QString folder = directory.trimmed();
    const QString program = programPath(target, folder);
    if (!program.isEmpty())
        return startProgram(program, parameters, folder);
    // Folders and non-executable files end up here, and so does a bare name that the search path
    // lacks. The path is made absolute because the handler is not told the folder.
    const QFileInfo local(QDir(folder), target);
    if (local.exists())
        return openWithHandler(QUrl::fromLocalFile(local.absoluteFilePath()));
    return kFileNotFound;
}

bool ProcessShell::startProcess(const QString& program, const QStringList& arguments)
{
    return QProcess::startDetached(program, arguments);
}

int ProcessShell::openWithHandler(const QUrl& url)
{
    // One argument, never through a command shell; with its scheme it cannot pass for an option.
    return QProcess::startDetached(m_opener, {url.toString(QUrl::FullyEncoded)}) ? kOpened : kNoAssociation;
}

} // namespace zendrel
