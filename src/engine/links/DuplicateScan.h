#pragma once

#include "database/RecordEngine.h"

#include <QString>

#include <vector>

namespace zendrel {

class KeyedFile;

// Locations that are the same page saved more than once.
struct DuplicateGroup
{
    enum class Kind
    {
        SameAddress,     // their addresses are the same once normalised
        SameFinalAddress // a link check found them ending at the same address
    };
    Kind kind = Kind::SameAddress;
    QString address;               // the normalised address they share
    std::vector<qint64> positions; // in position order, two or more
};

// Finds the groups of duplicate locations: by their addresses normalised (NormalisedAddress), and, as
// a second kind, by the addresses where the link check found their redirects ending (a location not
// redirected ends at its own address). A group of the second kind is listed only when its locations
// are not all of one group of the first. Groups come in the order of their addresses.
class DuplicateScan
{
public:
    explicit DuplicateScan(KeyedFile& file);
    EngineStatus run(std::vector<DuplicateGroup>* groups);

    static QString kindName(DuplicateGroup::Kind kind); // "address", "final address"

private:
    KeyedFile& m_file;
};

} // namespace zendrel
