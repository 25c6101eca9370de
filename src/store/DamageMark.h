#pragma once

#include <QString>

namespace zendrel {

// Damage met in a data file, remembered in a small file beside it ("URL_L.TPS.damaged") so that every
// process sees it: from then on every write to the file is refused, until a repair puts a sound file in
// its place and takes the mark away. The mark holds when and how the damage was found.
class DamageMark
{
public:
    static QString markPath(const QString& dataFile);
    static bool isMarked(const QString& dataFile);
    // What the mark says; empty when there is none.
    static QString note(const QString& dataFile);
    // Keeps the first finding: a mark already there is left as it is. False when the mark could not be
    // written (the folder takes no writes, the disk is full).
    static bool mark(const QString& dataFile, const QString& finding);
    static bool clear(const QString& dataFile);
};

} // namespace zendrel
