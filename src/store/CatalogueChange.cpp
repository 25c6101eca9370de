#include "store/CatalogueChange.h"

#include "store/DataDictionary.h"

namespace zendrel {

CatalogueChange CatalogueChange::manyChanged(bool elsewhere)
{
    CatalogueChange change;
    change.many = true;
    change.elsewhere = elsewhere;
    change.categoriesChanged = true;
    change.fragmentsChanged = true;
    return change;
}

CatalogueChange CatalogueChange::of(const std::vector<RecordChange>& changes, bool many)
{
    if (many)
        return manyChanged(false);
    CatalogueChange notice;
    const auto categoryName = [](const StoredRecord& r) {
        return r.values.empty() ? QString() : r.values[CategoryField::Category].toString();
    };
    for (const RecordChange& c : changes) {
        switch (c.file) {
        case CatalogueFile::Locations:
            (c.kind == RecordChange::Kind::Added     ? notice.locationsAdded
             : c.kind == RecordChange::Kind::Changed ? notice.locationsChanged
                                                     : notice.locationsRemoved)
                .push_back(c.kind == RecordChange::Kind::Removed ? c.before.position : c.after.position);
            break;
        case CatalogueFile::Categories:
            notice.categoriesChanged = true;
            if (c.kind == RecordChange::Kind::Added)
                notice.categoriesAdded.push_back(categoryName(c.after));
            else if (c.kind == RecordChange::Kind::Removed)
                notice.categoriesRemoved.push_back(categoryName(c.before));
            else if (categoryName(c.before) != categoryName(c.after))
                notice.categoriesRenamed.emplace_back(categoryName(c.before), categoryName(c.after));
            break;
        case CatalogueFile::Fragments:
            notice.fragmentsChanged = true;
            break;
        }
    }
    return notice;
}

void ChangeNotice::publish(CatalogueChange change)
{
    m_waiting.push_back(std::move(change));
    if (m_deliveryQueued)
        return;
    m_deliveryQueued = true;
    QMetaObject::invokeMethod(this, &ChangeNotice::deliver, Qt::QueuedConnection);
}

void ChangeNotice::deliver()
{
    m_deliveryQueued = false;
    // A window told of one change may make another: that one waits for its own delivery.
    const std::vector<CatalogueChange> now = std::exchange(m_waiting, {});
    for (const CatalogueChange& change : now)
        emit changed(change);
}

} // namespace zendrel
