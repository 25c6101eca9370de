#pragma once

#include "database/FieldLayout.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace zendrel {

// Checks the data files of a data folder without changing them: SQLite's integrity check, then the
// stored layout. One finding per file, in the order of the data dictionary.
class DataFileCheck
{
public:
    enum class State
    {
        Sound,
        Missing,
        Damaged
    };
    struct Finding
    {
        QString fileName; // "URL_L.TPS"
        State state = State::Sound;
        QString detail; // what is wrong, or a note on a sound file
    };

    explicit DataFileCheck(const QString& dataFolder);
    std::vector<Finding> run() const;

private:
    Finding check(const QString& name, const FileLayout& layout) const;

    QString m_dataFolder;
};

} // namespace zendrel
