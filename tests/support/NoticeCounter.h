#pragma once

#include "store/Store.h"

#include <QObject>

namespace zendrel::test {

// Counts the change notices for many records at once that the open windows are told of; the undo
// history records from here on, as it does while windows are open.
struct NoticeCounter
{
    explicit NoticeCounter(Store& store)
    {
        store.undo().setRecording(true);
        QObject::connect(&store.changes(), &ChangeNotice::changed, &context,
                         [this](const CatalogueChange& change) { many += change.many ? 1 : 0; });
    }
    QObject context;
    int many = 0;
};

} // namespace zendrel::test
