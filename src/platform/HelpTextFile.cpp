/*
 * Finds a named text in a list of folders and turns it into display rows, leaving either rows and
 * a path or an error text behind. load() clears the earlier result, tries the folders in the order
 * given and stops at the first file that opens. A line that the reader hands over in pieces is
 * joined first and only then cut into rows.
 */
#include "platform/HelpTextFile.h"

#include "platform/LineFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace zendrel {

namespace {

// How many UTF-16 units the first `width` characters of `text` take, never ending inside a pair.
qsizetype leadingCharacters(const QString& text, int width)
{
    // A surrogate pair counts as one character and takes two units, a lone surrogate takes one.
    // With width 2, an "a" followed by a pair gives 3.
    qsizetype i = 0;
    for (int n = 0; n < width && i < text.size(); ++n)
        i += (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) ? 2 : 1;
    return i;
}

} // namespace

QString HelpTextFile::programDataFolder()
{
    // ZENDREL_PROGRAM_DATA is the data folder relative to the program's own folder, fixed when building.
    return QDir::cleanPath(
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(ZENDREL_PROGRAM_DATA)));
}

QStringList HelpTextFile::searchFolders(const QString& workingDirectory)
{
    return {workingDirectory, programDataFolder()};
}

bool HelpTextFile::load(const QString& name, const QStringList& folders)
{
    m_lines.clear();
    m_path.clear();
    m_errorText.clear();
    for (const QString& folder : folders) {
        const QString path = QDir(folder).filePath(name);
        LineFileReader reader;
        if (!reader.open(path)) {
            if (m_errorText.isEmpty()) {
                QFile probe(path);
                probe.open(QIODevice::ReadOnly);
                m_errorText = probe.errorString() + QStringLiteral(" (") +
                              QString::number(int(probe.error())) + QLatin1Char(')');
            }
            continue;
        }
        QString line;
        QString row;
        while (reader.readLine(&line)) {
            row += line;
            if (reader.continues())
                continue;
            // The body runs at least once, so an empty line still gives an empty row. A line of
            // 600 plain letters gives rows of 255, 255 and 90.
            do {
                const qsizetype length = leadingCharacters(row, kLineWidth);
                m_lines << row.left(length);
                row.remove(0, length);
            } while (!row.isEmpty());
        }
        m_path = path;
        m_errorText.clear();
        return true;
    }
    return false;
}

} // namespace zendrel
