#pragma once

#include <QString>

namespace zendrel {

// What one import run stored (only what was committed counts), shown at its end by the options window and
// printed by the command line.
struct ImportSummary
{
    qint64 lines = 0;         // lines of the document read
    qint64 added = 0;         // locations added
    qint64 alreadyStored = 0; // passed over: the location was stored already
    qint64 refused = 0;       // refused by the file manager
    QString firstRefusal;     // the message of the first refusal
    qint64 categoriesAdded = 0;
    QString failure; // the failed write that stopped the run, blank when none did

    // One sentence: "12 lines read: 5 locations added, 2 already stored, ..."
    QString text() const;
};

} // namespace zendrel
