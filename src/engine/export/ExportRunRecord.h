#pragma once

#include "platform/FileLock.h"

#include <QFile>
#include <QString>

#include <memory>
#include <vector>

namespace zendrel {

// The record of one export run's new files, kept in a folder of run records (in the settings folder)
// while the run lasts, so that a run that was killed at any point is finished or undone by the next
// export or the next start: before the run's commit, every staging file it made is removed; after it,
// every file not yet moved into place is moved, so that the files hold the whole earlier export or
// the whole new one. A record is locked by its run while the run lives (a lock the system lets go with
// the process), and only a record whose run has ended is acted on. Call order: begin(), then staging() before
// each staging file is made (and released() for one that could not be made after all), committing() before
// the first move, and finished() once the files are in place or removed.
class ExportRunRecord
{
public:
    ExportRunRecord() = default;
    ~ExportRunRecord();
    ExportRunRecord(const ExportRunRecord&) = delete;
    ExportRunRecord& operator=(const ExportRunRecord&) = delete;

    // The folder of the run records: "export-runs" in the settings folder.
    static QString defaultFolder();

    // Takes its lock and makes the record in `folder`; false when either could not be made, and then
    // the run goes on without a record, as a run before this one did.
    bool begin(const QString& folder);
    bool isOpen() const { return m_file != nullptr; }

    // Each is written through to the system before it returns, so that a killed run leaves it behind.
    void staging(const QString& stagingName, const QString& target);
    void released(const QString& stagingName);
    // The moves in the order they are made, and then the mark from which they are made good: written to
    // the disk, with the folder, before it returns. false when that failed; nothing has moved then.
    struct Move
    {
        QString staging;
        QString target;
    };
    bool committing(const std::vector<Move>& moves);
    // Removes the record and lets its lock go.
    void finished();

    // Finishes or undoes every run in `folder` whose process has ended, then removes its record.
    static void recoverAbandoned(const QString& folder = defaultFolder());
    // Removes the staging files in `folder` that no run recorded, left by a run of an earlier
    // version that kept no record: those named `target` + ".~" + letters and digits + ".part", or
    // "~zendrel-" + letters and digits + ".part".
    static void removeOrphanedStaging(const QString& folder, const QString& recordFolder = defaultFolder());

private:
    bool append(const QByteArray& line);

    FileLock m_lock;
    std::unique_ptr<QFile> m_file;
    QString m_path;
};

} // namespace zendrel
