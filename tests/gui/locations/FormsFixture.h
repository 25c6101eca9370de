#pragma once

#include "platform/WindowPositionStore.h"
#include "store/DataDictionary.h"
#include "support/StoreFixture.h"

#include <QPointer>
#include <QtTest>
#include <QWidget>

#include <optional>

namespace zendrel::test {

// A store with the usual categories, a window-position store in the settings folder, and a shown
// caller for the windows to be modal to.
struct FormsFixture : StoreFixture
{
    WindowPositionStore positions{folder.settingsPath() + QStringLiteral("/zndl.INI")};
    QWidget caller;

    FormsFixture()
    {
        caller.resize(400, 300);
        caller.show();
    }

    // Reads the location through its file manager, as a list does before it asks for a change or
    // delete; nullopt when there is none.
    std::optional<LocationRecord> readLocation(const QString& location)
    {
        LocationRecord read;
        read.location = location;
        if (store->locations().fileManager().tryFetch(LocationKey::ByLocation, read) != Outcome::Done)
            return std::nullopt;
        return read;
    }

    // The stored location, read without its file manager; nullopt when there is none.
    std::optional<LocationRecord> stored(const QString& location)
    {
        FileManager& fm = store->locations().fileManager();
        if (!fm.ensureOpen())
            return std::nullopt;
        LocationRecord key;
        key.location = location;
        StoredRecord found;
        if (!fm.file()->fetch(LocationKey::ByLocation, key.toValues(), &found).ok())
            return std::nullopt;
        LocationRecord r;
        r.fromValues(found.values);
        return r;
    }
};

} // namespace zendrel::test
