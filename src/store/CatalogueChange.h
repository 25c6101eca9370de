#pragma once

#include "database/KeyedFile.h"

#include <QObject>
#include <QString>

#include <utility>
#include <vector>

namespace zendrel {

// The files whose changes every window follows and the undo history keeps.
enum class CatalogueFile : quint8
{
    Categories,
    Locations,
    Fragments
};

// One record's change, as the undo history keeps it and the change notice names it.
struct RecordChange
{
    enum class Kind : quint8
    {
        Added,
        Changed,
        Removed
    };
    CatalogueFile file = CatalogueFile::Locations;
    Kind kind = Kind::Added;
    StoredRecord before; // as it was: Changed, Removed
    StoredRecord after;  // as it became: Added, Changed (a run's additions keep no values)
};

// What one committed change did to the catalogue, as every open window is told of it.
struct CatalogueChange
{
    std::vector<qint64> locationsAdded, locationsChanged, locationsRemoved; // positions
    std::vector<QString> categoriesAdded, categoriesRemoved;
    std::vector<std::pair<QString, QString>> categoriesRenamed; // from, to
    bool categoriesChanged = false;                             // any change to the categories file
    bool fragmentsChanged = false;
    // Too much to name one by one (a run), or made by another process: every list reads again.
    bool many = false;
    bool elsewhere = false;

    bool touchesLocations() const
    {
        return many || !locationsAdded.empty() || !locationsChanged.empty() || !locationsRemoved.empty();
    }
    bool touchesCategories() const { return many || categoriesChanged; }
    bool touchesFragments() const { return many || fragmentsChanged; }

    // The notice of these record changes; `many` when they are part of a run, or too many to name.
    static CatalogueChange of(const std::vector<RecordChange>& changes, bool many);
    static CatalogueChange manyChanged(bool elsewhere);
};

// Tells every open window what changed, once per change, after it was committed. Notices are handed on
// from the event loop, in the order of their changes, so that a window never reads the files from
// inside another window's write.
class ChangeNotice : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    void publish(CatalogueChange change);
    // Hands on the notices waiting now (the event loop does this by itself).
    void deliver();

signals:
    void changed(const zendrel::CatalogueChange& change);

private:
    std::vector<CatalogueChange> m_waiting;
    bool m_deliveryQueued = false;
};

} // namespace zendrel
