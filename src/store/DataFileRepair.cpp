/*
 * Rebuilds damaged data files from the records that can still be read. A check of the whole folder
 * and the marks beside the files decide which ones need it; each is then rebuilt into a new file,
 * synced to disk, and put in place only after the damaged one has been copied aside. The order of
 * the steps keeps a file under the real name throughout, and the mark goes last, so a repair that
 * fails or is killed halfway leaves the file marked for another run.
 */
#include "store/DataFileRepair.h"

#include "database/FileRecovery.h"
#include "platform/AtomicFile.h"
#include "platform/FileLock.h"
#include "platform/FileSync.h"
#include "store/DamageMark.h"
#include "store/DataDictionary.h"
#include "store/DataFileCheck.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace zendrel {

DataFileRepair::DataFileRepair(const QString& dataFolder) : m_dataFolder(dataFolder) {}

std::vector<DataFileRepair::Repaired> DataFileRepair::run() const
{
    // Checked once, before anything is repaired. This also sets marks beside files found corrupt.
    const std::vector<DataFileCheck::Finding> findings = DataFileCheck(m_dataFolder).run();
    const std::vector<std::pair<const char*, const FileLayout*>> files = {
        {kLocationsFileName, &locationsLayout()},
        {kCategoriesFileName, &categoriesLayout()},
        {kFragmentsFileName, &fragmentsLayout()},
        {kHistoryFileName, &historyLayout()}};
    std::vector<Repaired> out;
    for (const auto& [name, layout] : files) {
        const QString fileName = QLatin1String(name) + QLatin1String(kDataFileExtension);
        const QString path = QDir(m_dataFolder).filePath(fileName);
        if (!QFileInfo::exists(path))
            continue;
        // Either sign is enough: a mark from earlier, or a Damaged finding that did not lead to a
        // mark. Files that do not exist were passed over above and get no entry.
        bool damaged = DamageMark::isMarked(path);
        for (const DataFileCheck::Finding& f : findings)
            damaged = damaged || (f.fileName == fileName && f.state == DataFileCheck::State::Damaged);
        if (damaged)
            out.push_back(repair(QLatin1String(name), *layout));
    }
    return out;
}

DataFileRepair::Repaired DataFileRepair::repair(const QString& name, const FileLayout& layout) const
{
    Repaired r;
    r.fileName = name + QLatin1String(kDataFileExtension);
    const QDir folder(m_dataFolder);
    const QString path = folder.filePath(r.fileName);
    // Marked first, so that no process writes to it while its records are read.
    DamageMark::mark(path, QStringLiteral("found damaged by the repair"));
    // A fixed name, so that the next repair finds and removes what a killed one left.
    const QString made = path + QStringLiteral(".repair.new");
    const auto removeMade = [&made] {
        QFile::remove(made);
        QFile::remove(made + QStringLiteral("-journal"));
    };
    removeMade();
    // Locked while it is made, as every new data file is, so that an open meanwhile leaves it alone and
    // one after a repair that was killed removes it.
    FileLock making;
    {
        // Creates the empty file that the lock is taken on. The block closes this handle before
        // the recovery writes to the file, while the lock, declared outside, stays held.
        QFile placeholder(made);
        if (!placeholder.open(QIODevice::WriteOnly) || !making.tryLock(made)) {
            removeMade();
            r.failure = QStringLiteral("The new file could not be made: ") + placeholder.errorString();
            return r;
        }
    }
    // A change that a writer left unfinished is rolled back on a copy, which the records are read from:
    // the damaged file itself is not written.
    QTemporaryDir copies;
    const QString source =
        DataFileCheck::hasInterruptedChange(path) ? DataFileCheck::rolledBackCopy(path, copies.path()) : path;
    if (source.isEmpty()) {
        r.failure = QStringLiteral("The change left unfinished in the damaged file could not be rolled back");
        return r;
    }
    FileRecovery recovery(source, layout);
    const EngineStatus recovered = recovery.recoverInto(made);
    // Taken before the result is tested, so that a failed repair also reports how far it came.
    r.recovered = recovery.recovered();
    r.counted = recovery.counted();
    if (!recovered.ok()) {
        removeMade();
        r.failure = recovered.errorText();
        return r;
    }
    // The contents must be on disk before the file takes the real name; otherwise a power cut
    // could leave that name on an incomplete file.
    if (const QString why = syncFileToDisk(made); !why.isEmpty()) {
        removeMade();
        r.failure = why;
        return r;
    }
    r.keptAs = r.fileName + QStringLiteral(".damaged-") +
               QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QString kept = folder.filePath(r.keptAs);
    // Copied rather than renamed, so that the real name does not vanish in between. QFile::copy
    // does not overwrite, so a second repair within the same second fails here instead of
    // replacing a kept file.
    if (!QFile::copy(path, kept)) {
        removeMade();
        r.failure = QStringLiteral("The damaged file could not be kept as %1").arg(r.keptAs);
        return r;
    }
    // A journal left beside the damaged file belongs to it, not to the new one.
    const QString journal = path + QStringLiteral("-journal");
    // This has to come before the new file is put in place: SQLite would take a journal under that
    // name for the new file's and roll old pages into it.
    if (QFileInfo::exists(journal) && !replaceFile(journal, kept + QStringLiteral("-journal"), nullptr)) {
        removeMade();
        r.failure = QStringLiteral("The damaged file's journal could not be moved aside");
        return r;
    }
    QString why;
    const bool placed = replaceFile(made, path, &why);
    making.unlock();
    if (!placed) {
        removeMade();
        r.failure = why;
        return r;
    }
    syncFolderToDisk(m_dataFolder);
    // Each return above leaves the mark in place, so writers stay away until the new file is
    // there.
    DamageMark::clear(path);
    return r;
}

QString DataFileRepair::nothingToRepair()
{
    return QStringLiteral("Nothing to repair: no data file is damaged.");
}

QString DataFileRepair::describe(const Repaired& r)
{
    // Both values are filled in one pass, so a percent sign in the failure text is not taken for a
    // placeholder.
    if (!r.failure.isEmpty())
        return QStringLiteral("%1: not repaired (%2)").arg(r.fileName, r.failure);
    // With 97 recovered of 100 counted the line reads "97 of 100 records recovered"; with a count
    // of -1 it reads "97 records recovered".
    const QString of = r.counted >= 0 ? QStringLiteral(" of %1").arg(r.counted) : QString();
    return QStringLiteral("%1: repaired, %2%3 records recovered; the damaged file is kept as %4")
        .arg(r.fileName)
        .arg(r.recovered)
        .arg(of)
        .arg(r.keptAs);
}

} // namespace zendrel
