#pragma once

#include "database/FieldLayout.h"

#include <QString>

#include <vector>

namespace zendrel {

// Repairs the data files of a data folder that are marked damaged (DamageMark) or that the check finds
// damaged: every record that can still be read goes into a new file (FileRecovery), which is checked;
// the damaged file is kept beside it as "URL_L.TPS.damaged-YYYYMMDD-HHMMSS" (its journal with it), the
// new one takes its place in one step, and the mark goes. No process may have the files open meanwhile
// for writing; the mark keeps every process from writing to a damaged file anyway.
class DataFileRepair
{
public:
    struct Repaired
    {
        QString fileName;     // "URL_L.TPS"
        qint64 recovered = 0; // records in the new file
        qint64 counted = -1;  // records the damaged file said it held, -1 when it could not count
        QString keptAs;       // the name the damaged file is kept under
        QString failure;      // why the file could not be repaired; blank when it was
    };

    explicit DataFileRepair(const QString& dataFolder);
    // One entry per file that needed repair, in the order of the data dictionary; none when every file
    // is sound.
    std::vector<Repaired> run() const;
    // One line per entry, as the command line prints it and the desktop program shows it.
    static QString describe(const Repaired& repaired);
    // What is said when run() found no damaged file.
    static QString nothingToRepair();

private:
    Repaired repair(const QString& name, const FileLayout& layout) const;

    QString m_dataFolder;
};

} // namespace zendrel
