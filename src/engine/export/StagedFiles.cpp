#include "engine/export/StagedFiles.h"

#include "platform/TextField.h"

#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

namespace zendrel {

StagedFiles::~StagedFiles()
{
    discard();
}

QString StagedFiles::stagingName(const QString& finalName, int maxLength) const
{
    const QString beside = finalName + QLatin1String(kSuffix);
    if (characterCount(beside) <= maxLength)
        return beside;
    // A long name gets a short one in its folder, numbered so that two pages do not share it.
    const QFileInfo info(finalName);
    const QString shortName =
        info.path() + QStringLiteral("/~zendrel%1").arg(m_files.size()) + QLatin1String(kSuffix);
    return characterCount(shortName) <= maxLength ? shortName : QString();
}

void StagedFiles::add(const QString& stagingName, const QString& finalName)
{
    m_files.push_back({stagingName, finalName});
}

void StagedFiles::commit(const std::function<bool(const QString&, const QString&)>& failed)
{
    // A rename replaces the earlier file in one step, on every system (std::rename semantics).
    while (!m_files.empty()) {
        const Staged file = m_files.back();
        m_files.pop_back();
        std::error_code error;
        std::filesystem::rename(QFileInfo(file.staging).filesystemFilePath(),
                                QFileInfo(file.final).filesystemFilePath(), error);
        if (error) {
            QFile::remove(file.staging);
            if (!failed(file.final, QString::fromLocal8Bit(error.message()))) {
                discard();
                return;
            }
        }
    }
}

void StagedFiles::discard()
{
    for (const Staged& file : m_files)
        QFile::remove(file.staging);
    m_files.clear();
}

} // namespace zendrel
