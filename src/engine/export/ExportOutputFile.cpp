#include "engine/export/ExportOutputFile.h"

#include <QFile>

namespace zendrel {

namespace {

const QString kErrorAdding = QStringLiteral("Error adding to ");
constexpr int kNameWidth = 255; // the longest file name that the program keeps

// The error texts of the export file end in their number, as the error table shows %ErrorText.
QString withNumber(const QString& text, QFileDevice::FileError error)
{
    return text + QStringLiteral(" (") + QString::number(int(error)) + QLatin1Char(')');
}

} // namespace

void ExportFailures::report(const QString& words, const QString& fileName, const QString& error)
{
    if (m_programEnding)
        return;
    if (m_stop.stop(words + fileName + QStringLiteral(": ") + error) == StopChoice::EndProgram)
        m_programEnding = true;
}

ExportOutputFile::ExportOutputFile(LineFileManager& file, StagedFiles& staged, ExportFailures& failures)
    : m_file(file), m_staged(staged), m_failures(failures)
{
}

bool ExportOutputFile::open(const QString& finalName, LineCut cut)
{
    close();
    m_finalName = finalName;
    m_openError.clear();
    const StagedFiles::Staging staging = m_staged.stage(finalName, kNameWidth);
    if (staging.name.isEmpty()) {
        m_openError = withNumber(staging.error, QFileDevice::OpenError);
        return false;
    }
    // The staging file is new and empty, so it is added to rather than cut to nothing once more: a
    // file cut on opening is pushed to the disk when it closes (as ext4 does), one file at a time,
    // where the commit would have written them all together.
    m_open = m_file.open(staging.name, LineFileManager::Access::Append, cut);
    if (!m_open) {
        // The line file keeps no text for a file that it could not open for writing; asking the
        // system once more gives it.
        QFile probe(staging.name);
        m_openError = probe.open(QIODevice::WriteOnly)
                          ? withNumber(QStringLiteral("The file could not be opened"), QFileDevice::OpenError)
                          : withNumber(probe.errorString(), probe.error());
        probe.close();
        m_staged.drop(staging.name);
    }
    return m_open;
}

void ExportOutputFile::addLine(const QString& line)
{
    if (m_failures.programEnding())
        return;
    if (!m_open) {
        m_failures.report(kErrorAdding, m_finalName, m_openError);
        return;
    }
    if (!m_file.add(line))
        m_failures.report(kErrorAdding, m_finalName, m_file.errorString());
}

void ExportOutputFile::close()
{
    if (!m_open)
        return;
    m_open = false;
    if (!m_file.close())
        m_failures.report(kErrorAdding, m_finalName, m_file.errorString());
}

void ExportOutputFile::abandon()
{
    if (m_open)
        m_file.close();
    m_open = false;
}

} // namespace zendrel
