#include "engine/export/ExportRunRecord.h"

#include "platform/AtomicFile.h"
#include "platform/FileSync.h"
#include "platform/SettingsLocation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>

namespace zendrel {

namespace {

const QByteArray kHeader = QByteArrayLiteral("zendrel export run 1");
const QString kRecordSuffix = QStringLiteral(".run");
// A record made but not yet locked and named.
const QString kUnlockedSuffix = QStringLiteral(".new-run");

// A path as one field of a line: no tab or line break can stand in it.
QByteArray field(const QString& path)
{
    return QUrl::toPercentEncoding(QFileInfo(path).absoluteFilePath(), "/");
}

QString pathOf(const QByteArray& field)
{
    return QString::fromUtf8(QByteArray::fromPercentEncoding(field));
}

// What a record says.
struct RecordText
{
    std::vector<QString> staged; // in the order they were made, those released left out
    std::vector<ExportRunRecord::Move> moves;
    bool committed = false;
};

RecordText readRecord(const QString& path)
{
    RecordText out;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return out;
    const QList<QByteArray> lines = file.readAll().split('\n');
    if (lines.value(0) != kHeader)
        return out;
    std::vector<ExportRunRecord::Move> moves;
    for (const QByteArray& line : lines) {
        const QList<QByteArray> parts = line.split('\t');
        if (parts[0] == "stage" && parts.size() == 3) {
            out.staged.push_back(pathOf(parts[1]));
        } else if (parts[0] == "release" && parts.size() == 2) {
            std::erase(out.staged, pathOf(parts[1]));
        } else if (parts[0] == "move" && parts.size() == 3) {
            moves.push_back({pathOf(parts[1]), pathOf(parts[2])});
        } else if (parts[0] == "commit") {
            // Only a mark written whole, after every move it covers, counts.
            out.committed = true;
            out.moves = moves;
        }
    }
    return out;
}

// The staging names that some record holds: those of runs that live, and of runs that ended and are
// the recovery's to finish or undo.
QSet<QString> recordedStaging(const QString& recordFolder)
{
    QSet<QString> out;
    const QDir folder(recordFolder);
    for (const QString& name : folder.entryList({QStringLiteral("*") + kRecordSuffix}, QDir::Files)) {
        for (const QString& staged : readRecord(folder.filePath(name)).staged)
            out.insert(staged);
    }
    return out;
}

} // namespace

ExportRunRecord::~ExportRunRecord()
{
    finished();
}

QString ExportRunRecord::defaultFolder()
{
    return QDir(settingsFolder()).filePath(QStringLiteral("export-runs"));
}

bool ExportRunRecord::begin(const QString& folder)
{
    finished();
    if (!QDir().mkpath(folder))
        return false;
    for (int attempt = 0; attempt < 16; ++attempt) {
        const QString name = QString::number(QRandomGenerator::global()->generate64(), 36);
        const QString path = QDir(folder).filePath(name + kRecordSuffix);
        const QString made = QDir(folder).filePath(name + kUnlockedSuffix);
        // Made and locked under a name of its own, then named as a record: a record is never seen
        // without the lock that says its run lives.
        auto file = std::make_unique<QFile>(made);
        if (!file->open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            if (file->exists())
                continue;
            return false;
        }
        m_file = std::move(file);
        if (!append(kHeader) || !m_lock.tryLock(made) || QFileInfo::exists(path) ||
            !QFile::rename(made, path)) {
            m_file.reset();
            m_lock.unlock();
            QFile::remove(made);
            return false;
        }
        m_path = path;
        return true;
    }
    return false;
}

bool ExportRunRecord::append(const QByteArray& line)
{
    if (!m_file)
        return false;
    // Written through to the system at once: a killed process loses nothing it wrote.
    return m_file->write(line + '\n') == line.size() + 1 && m_file->flush();
}

void ExportRunRecord::staging(const QString& stagingName, const QString& target)
{
    append("stage\t" + field(stagingName) + '\t' + field(target));
}

void ExportRunRecord::released(const QString& stagingName)
{
    append("release\t" + field(stagingName));
}

bool ExportRunRecord::committing(const std::vector<Move>& moves)
{
    if (!m_file)
        return true;
    QByteArray lines;
    for (const Move& m : moves)
        lines += "move\t" + field(m.staging) + '\t' + field(m.target) + '\n';
    lines += "commit";
    if (!append(lines))
        return false;
    return syncFileToDisk(m_path).isEmpty() && syncFolderToDisk(QFileInfo(m_path).absolutePath()).isEmpty();
}

void ExportRunRecord::finished()
{
    if (m_file) {
        m_file->close();
        QFile::remove(m_path);
    }
    m_file.reset();
    m_lock.unlock();
    // The folder goes with its last record.
    if (!m_path.isEmpty())
        QDir().rmdir(QFileInfo(m_path).absolutePath());
    m_path.clear();
}

void ExportRunRecord::recoverAbandoned(const QString& recordFolder)
{
    const QDir folder(recordFolder);
    if (!folder.exists())
        return;
    // A record whose run was killed before it was named holds nothing yet.
    for (const QString& name : folder.entryList({QStringLiteral("*") + kUnlockedSuffix}, QDir::Files)) {
        FileLock lock;
        if (lock.tryLock(folder.filePath(name)))
            QFile::remove(folder.filePath(name));
    }
    for (const QString& name : folder.entryList({QStringLiteral("*") + kRecordSuffix}, QDir::Files)) {
        const QString record = folder.filePath(name);
        // A record that is locked belongs to a run that lives.
        FileLock lock;
        if (!lock.tryLock(record))
            continue;
        const RecordText text = readRecord(record);
        QStringList folders;
        if (text.committed) {
            // The new files were all on the disk before the mark: each one not yet in place is moved.
            for (const Move& m : text.moves) {
                if (QFileInfo::exists(m.staging) && replaceFile(m.staging, m.target, nullptr))
                    folders << QFileInfo(m.target).absolutePath();
            }
        }
        for (const QString& staged : text.staged)
            QFile::remove(staged);
        folders.removeDuplicates();
        for (const QString& f : folders)
            syncFolderToDisk(f);
        QFile::remove(record);
    }
    QDir().rmdir(recordFolder);
}

void ExportRunRecord::removeOrphanedStaging(const QString& folder, const QString& recordFolder)
{
    static const QRegularExpression staging(QStringLiteral("^(.+\\.~|~zendrel-)[0-9a-z]{1,13}\\.part$"));
    // The folder is read before the records: a staging file there now was recorded before it was made.
    QStringList candidates;
    const QDir dir(folder);
    for (const QString& name : dir.entryList({QStringLiteral("*.part")}, QDir::Files | QDir::Hidden)) {
        if (staging.match(name).hasMatch())
            candidates << QFileInfo(dir.filePath(name)).absoluteFilePath();
    }
    if (candidates.isEmpty())
        return;
    const QSet<QString> recorded = recordedStaging(recordFolder);
    for (const QString& candidate : candidates) {
        if (!recorded.contains(candidate))
            QFile::remove(candidate);
    }
}

} // namespace zendrel
