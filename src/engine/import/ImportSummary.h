#pragma once

#include <QString>

namespace zendrel {

// What one import run stored (only what was committed counts), shown at its end by the options window and
// printed by the command line.
struct ImportSummary
{
    enum class Unit
    {
        Lines,    // a document read line by line
        Records,  // a comma-separated file with a header: its records, the header among them
        Bookmarks // a document read whole: its bookmarks
    };
    Unit unit = Unit::Lines;
    qint64 lines = 0;         // lines (records, bookmarks) of the document read
    qint64 added = 0;         // locations added
    qint64 alreadyStored = 0; // passed over: the location was stored already
    qint64 leftOut = 0;       // passed over: no location to keep (a relative link, a bookmarklet, ...)
    QString leftOutReason;    // what those are, in the words of the kind of document
    qint64 refused = 0;       // refused by the file manager
    QString firstRefusal;     // the message of the first refusal
    qint64 categoriesAdded = 0;
    QString failure; // the failed write that stopped the run, blank when none did

    // One sentence: "12 lines read: 5 locations added, 2 passed over as already stored, ..."
    QString text() const;
};

} // namespace zendrel
