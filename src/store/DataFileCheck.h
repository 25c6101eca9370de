#pragma once

#include "database/FieldLayout.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace zendrel {

// Checks the data files of a data folder without changing them: SQLite's integrity check, then the
// stored layout, then the full-text index. One finding per file, in the order of the data dictionary.
// Damage found is marked beside the file (DamageMark), so that no process writes to it until repaired.
class DataFileCheck
{
public:
    enum class State
    {
        Sound,
        Missing,
        Damaged,
        PermissionDenied // the file, or its folder, may not be read by this user
    };
    struct Finding
    {
        QString fileName; // "URL_L.TPS"
        State state = State::Sound;
        QString detail; // what is wrong, or a note on a sound file
        // The engine found the file's pages damaged (not only keys that the next open rebuilds, or a
        // file of another kind): the damage is marked beside the file.
        bool corrupt = false;
    };

    // An interrupted change (a journal left by a writer that died) is told in a finding's detail; the
    // file is checked as it will be once the change is rolled back, on a copy.
    static constexpr const char* kInterrupted =
        "an interrupted change will be rolled back the next time the catalogue is opened";

    explicit DataFileCheck(const QString& dataFolder);
    std::vector<Finding> run() const;
    // Whether a writer that died left a journal that the next open will roll back.
    static bool hasInterruptedChange(const QString& path);
    // A copy of the file and its journal in `folder`, with the change rolled back there; empty when
    // that could not be done.
    static QString rolledBackCopy(const QString& path, const QString& folder);
    // The locations whose category the categories file does not hold (all of them when it is missing);
    // -1 when the files cannot be read for it.
    qint64 locationsWithoutCategory() const;

private:
    Finding check(const QString& name, const FileLayout& layout) const;
    Finding checkFile(const QString& path, Finding f, const FileLayout& layout) const;

    QString m_dataFolder;
};

} // namespace zendrel
