#pragma once

#include "engine/export/ExportRunRecord.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace zendrel {

// The new files of one export, each written under a staging name beside the file it replaces, so
// that the previous export stays whole until the new one is complete. commit() moves every file into
// place; discard() (or the destructor, when nothing was committed) removes them. Only files that this
// object made are ever removed: each staging name is new, unique to the run and made with exclusive
// creation, so a user's own file of any name is never written over or deleted. The run is recorded
// (ExportRunRecord) from its first staging file on, so that a run killed at any point is undone, or,
// once its moves have begun, finished, by the next run or the next start; the first staging also
// does that for the runs that died before it, and removes the staging files that no run recorded from
// each folder it writes to.
class StagedFiles
{
public:
    explicit StagedFiles(const QString& recordFolder = ExportRunRecord::defaultFolder());
    ~StagedFiles();
    StagedFiles(const StagedFiles&) = delete;
    StagedFiles& operator=(const StagedFiles&) = delete;

    struct Staging
    {
        QString name;   // the empty file made to write to; empty when none could be made
        QString target; // the file that it will replace: `finalName`, or what a symbolic link names
        QString error;  // why no staging file was made
    };
    // Makes the staging file for `finalName`, no longer than `maxLength` characters (the longest
    // file name that the program keeps), and keeps it for commit(). A symbolic link is written through: the
    // file it names is replaced and the link stays. Anything but a regular file (a folder, a device,
    // a pipe) is refused.
    Staging stage(const QString& finalName, int maxLength);
    // Removes a staging file that could not be written after all.
    void drop(const QString& stagingName);

    // Puts each file on the disk and moves it into place: the pages in the order they were staged and
    // the first file staged (the export file, which names the others) last. `failed` is told of each
    // file that could not be moved, with the system's words, and that file's staging copy is removed;
    // when it answers false, the files not yet moved are removed too.
    void commit(const std::function<bool(const QString& finalName, const QString& error)>& failed);
    void discard();

    static constexpr const char* kSuffix = ".part";

private:
    struct Staged
    {
        QString staging;
        QString target;
        QString final; // as the user named it, for messages
    };
    std::vector<Staged> m_files;
    QString m_recordFolder;
    ExportRunRecord m_record;
    bool m_recordBegun = false;
    QStringList m_tidiedFolders;
};

} // namespace zendrel
