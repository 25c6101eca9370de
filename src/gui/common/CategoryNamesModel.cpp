/*
 * Feeds a list widget with category names read in pages from a keyed view. The constructor opens
 * the file, sets the order and reads the first page; after that the widget asks canFetchMore() and
 * calls fetchMore() as it needs rows. m_last marks where the previous page ended, and m_atEnd
 * stops the reading for good.
 */
#include "gui/common/CategoryNamesModel.h"

#include "store/DataDictionary.h"
#include "store/FileManager.h"
#include "store/Records.h"

#include <deque>

namespace zendrel {

CategoryNamesModel::CategoryNamesModel(FileManager& categories, QObject* parent)
    : QAbstractListModel(parent), m_categories(categories)
{
    // Without an open file m_view stays null, and m_atEnd keeps fetchMore() from using it.
    if (!m_categories.ensureOpen() || !m_categories.file()) {
        m_atEnd = true;
        return;
    }
    // The flag is zero in every category the program stores, so the order falls to the records'
    // positions: the order in which they were stored.
    m_view = std::make_unique<KeyedView>(*m_categories.file());
    m_view->setFieldOrder(CatField::Flag, false);
    fetchMore({});
}

int CategoryNamesModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_names.size());
}

QVariant CategoryNamesModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_names.size())
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return m_names.at(index.row());
    return {};
}

bool CategoryNamesModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && !m_atEnd;
}

void CategoryNamesModel::fetchMore(const QModelIndex& parent)
{
    if (!canFetchMore(parent))
        return;
    std::deque<StoredRecord> page;
    const EngineStatus status =
        m_view->page(m_names.isEmpty() ? nullptr : &m_last, true, kPageRecords, &page);
    // A page of fewer than 100 records is the last one; a failed read also ends the list.
    if (!status.ok() || page.size() < std::size_t(kPageRecords))
        m_atEnd = true;
    if (page.empty())
        return;
    m_last = m_view->anchorOf(page.back());
    // The row range is inclusive: 100 names held and a page of 30 announce rows 100 to 129.
    beginInsertRows({}, int(m_names.size()), int(m_names.size() + qsizetype(page.size())) - 1);
    for (const StoredRecord& stored : page) {
        CategoryRecord category;
        category.fromValues(stored.values);
        m_names << category.Category;
    }
    endInsertRows();
}

} // namespace zendrel
