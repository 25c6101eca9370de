#include "engine/export/StagedFiles.h"

#include "platform/FileSync.h"
#include "platform/TextField.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <filesystem>
#include <system_error>

namespace zendrel {

namespace {

namespace fs = std::filesystem;

// Links are followed at most this many times, as the system itself gives up on a loop.
constexpr int kMaxLinks = 40;

// The file that `name` stands for: itself, or the end of its chain of symbolic links (which need not
// exist yet).
QString linkTarget(const QString& name, QString* error)
{
    fs::path path = QFileInfo(name).filesystemFilePath();
    for (int i = 0; i < kMaxLinks; ++i) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(path, ec)))
            return QFileInfo(path).filePath();
        const fs::path next = fs::read_symlink(path, ec);
        if (ec) {
            *error = QString::fromLocal8Bit(ec.message());
            return QString();
        }
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    *error = QStringLiteral("Too many levels of symbolic links");
    return QString();
}

QString randomPart()
{
    return QString::number(QRandomGenerator::global()->generate64() & 0xFFFFFFFFFFFFull, 36);
}

} // namespace

StagedFiles::StagedFiles(const QString& recordFolder) : m_recordFolder(recordFolder) {}

StagedFiles::~StagedFiles()
{
    discard();
}

StagedFiles::Staging StagedFiles::stage(const QString& finalName, int maxLength)
{
    Staging out;
    out.target = linkTarget(finalName, &out.error);
    if (out.target.isEmpty())
        return out;
    std::error_code ec;
    const fs::file_status status = fs::status(QFileInfo(out.target).filesystemFilePath(), ec);
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        out.error = QStringLiteral("It is not a regular file");
        return out;
    }
    const QFileInfo info(out.target);
    if (!m_recordBegun) {
        m_recordBegun = true;
        ExportRunRecord::recoverAbandoned(m_recordFolder);
        m_record.begin(m_recordFolder);
    }
    if (const QString folder = info.absolutePath(); !m_tidiedFolders.contains(folder)) {
        m_tidiedFolders << folder;
        ExportRunRecord::removeOrphanedStaging(folder, m_recordFolder);
    }
    for (int attempt = 0; attempt < 16; ++attempt) {
        // Beside the target, so that the move is a rename within one folder; a long name gets a short
        // one in the same folder.
        QString name = out.target + QStringLiteral(".~") + randomPart() + QLatin1String(kSuffix);
        if (characterCount(name) > maxLength)
            name = info.path() + QStringLiteral("/~zendrel-") + randomPart() + QLatin1String(kSuffix);
        if (characterCount(name) > maxLength) {
            out.error = QStringLiteral("The file name is too long");
            return out;
        }
        // Recorded before it is made, so that a run killed in between leaves nothing unrecorded.
        m_record.staging(name, out.target);
        QFile file(name);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            file.close();
            out.name = name;
            m_files.push_back({name, out.target, finalName});
            return out;
        }
        m_record.released(name);
        if (file.exists())
            continue; // taken, by chance or by someone else: another name
        out.error = file.errorString();
        return out;
    }
    out.error = QStringLiteral("No unused name could be found for the staging file");
    return out;
}

void StagedFiles::drop(const QString& stagingName)
{
    for (auto it = m_files.begin(); it != m_files.end(); ++it) {
        if (it->staging == stagingName) {
            QFile::remove(it->staging);
            m_record.released(it->staging);
            m_files.erase(it);
            return;
        }
    }
}

void StagedFiles::commit(const std::function<bool(const QString&, const QString&)>& failed)
{
    if (m_files.empty())
        return;
    // Each page is moved before the pages that link to it (the category pages, then the contents and
    // banner pages) and the export file, which names them all, last. A crash between two moves leaves
    // the earlier export file over pages of which some are new and the rest earlier, each one whole;
    // every page that a new page links to is new already.
    std::vector<Staged> order(m_files.begin() + 1, m_files.end());
    order.push_back(m_files.front());
    m_files.clear();
    // Every file is on the disk before the first one moves. Their writing is started together, so
    // that the system writes them in one go rather than one at a time between the moves.
    for (const Staged& file : order)
        startWritingToDisk(file.staging);
    std::vector<QString> syncErrors;
    syncErrors.reserve(order.size());
    for (const Staged& file : order)
        syncErrors.push_back(syncFileToDisk(file.staging));
    // From here on the run is made good whatever happens: the record names every move, and a run killed
    // during them is finished by the next. Only files whose writing reached the disk move.
    std::vector<ExportRunRecord::Move> moves;
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (syncErrors[i].isEmpty())
            moves.push_back({order[i].staging, order[i].target});
    }
    if (!m_record.committing(moves)) {
        // Nothing has moved: the earlier export stays whole.
        m_files = order;
        failed(order.back().final, QStringLiteral("The export could not be recorded before its files moved"));
        discard();
        return;
    }
    QStringList folders;
    for (std::size_t i = 0; i < order.size(); ++i) {
        const Staged& file = order[i];
        QString error = syncErrors[i];
        if (error.isEmpty()) {
            std::error_code ec;
            // A rename replaces the earlier file in one step, on every system (std::rename semantics).
            fs::rename(QFileInfo(file.staging).filesystemFilePath(),
                       QFileInfo(file.target).filesystemFilePath(), ec);
            if (ec)
                error = QString::fromLocal8Bit(ec.message());
        }
        if (error.isEmpty()) {
            const QString folder = QFileInfo(file.target).absolutePath();
            if (!folders.contains(folder))
                folders << folder;
            continue;
        }
        QFile::remove(file.staging);
        if (!failed(file.final, error)) {
            m_files.assign(order.begin() + std::ptrdiff_t(i) + 1, order.end());
            discard();
            break;
        }
    }
    // The moves themselves on the disk; a failure here loses nothing that is not already in place.
    for (const QString& folder : folders)
        syncFolderToDisk(folder);
    m_record.finished();
}

void StagedFiles::discard()
{
    for (const Staged& file : m_files)
        QFile::remove(file.staging);
    m_files.clear();
    m_record.finished();
}

} // namespace zendrel
