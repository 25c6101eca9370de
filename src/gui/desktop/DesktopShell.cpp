#include "gui/desktop/DesktopShell.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>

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

int openWithHandler(const QUrl& url)
{
    return QDesktopServices::openUrl(url) ? Shell::kOpened : Shell::kNoAssociation;
}

int startProgram(const QString& program, const QString& parameters, const QString& directory)
{
    return QProcess::startDetached(program, QProcess::splitCommand(parameters), directory)
               ? Shell::kOpened
               : Shell::kFileNotFound;
}

} // namespace

int DesktopShell::open(const QString& file, const QString& parameters, const QString& directory)
{
    const QString target = file.trimmed();
    if (target.isEmpty())
        return kFileNotFound;
    if (hasScheme(target) || isBareWebAddress(target)) {
        if (containsBlank(target))
            return kFileNotFound;
        return openWithHandler(hasScheme(target) ? QUrl(target) : QUrl::fromUserInput(target));
    }

    const QString folder = directory.trimmed();
    const QFileInfo local(QDir(folder), target);
    const bool isPath = target.contains(QLatin1Char('/')) || target.contains(QDir::separator());
    if (isPath && local.isFile() && local.isExecutable())
        return startProgram(local.absoluteFilePath(), parameters, folder);
    if (!isPath) {
        const QString program = QStandardPaths::findExecutable(target);
        if (!program.isEmpty())
            return startProgram(program, parameters, folder);
    }
    if (local.exists())
        return openWithHandler(QUrl::fromLocalFile(local.absoluteFilePath()));
    return kFileNotFound;
}

bool DesktopShell::startProcess(const QString& program, const QStringList& arguments)
{
    return QProcess::startDetached(program, arguments);
}

} // namespace zendrel
