#pragma once

#include <QString>

#include <functional>
#include <vector>

namespace zendrel {

// The new files of one export, each written under a staging name beside its final name, so that the
// previous export stays whole until the new one is complete. commit() moves every file into place;
// discard() (or the destructor, when nothing was committed) removes them. A crash leaves the earlier
// files as they were, with the staging files beside them.
class StagedFiles
{
public:
    StagedFiles() = default;
    ~StagedFiles();
    StagedFiles(const StagedFiles&) = delete;
    StagedFiles& operator=(const StagedFiles&) = delete;

    // The name to write `finalName` under: beside it, and no longer than `maxLength` characters (the
    // width of the variable that names it); empty when no such name can be made.
    QString stagingName(const QString& finalName, int maxLength) const;
    void add(const QString& stagingName, const QString& finalName);

    // Moves the files into place, the one staged first last (the export file itself, so that it
    // appears when its pages are there). `failed` is told of each file that could not be moved, with
    // the system's words, and that file's staging copy is removed; when it answers false, the files
    // not yet moved are removed too.
    void commit(const std::function<bool(const QString& finalName, const QString& error)>& failed);
    void discard();

    static constexpr const char* kSuffix = ".part";

private:
    struct Staged
    {
        QString staging;
        QString final;
    };
    std::vector<Staged> m_files;
};

} // namespace zendrel
