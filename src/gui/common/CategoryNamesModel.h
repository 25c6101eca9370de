#pragma once

#include "platform/KeyedView.h"

#include <QAbstractListModel>

#include <memory>

namespace zendrel {

class FileManager;

// The names of the categories in the order in which they were stored, for a drop-down list. Rows
// are read a page at a time as the list is scrolled, so a long list of categories costs what is shown.
// The Categories file must stay open while the model is used.
class CategoryNamesModel : public QAbstractListModel
{
    Q_OBJECT

public:
    static constexpr int kPageRecords = 100;

    CategoryNamesModel(FileManager& categories, QObject* parent);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

private:
    FileManager& m_categories;
    std::unique_ptr<KeyedView> m_view;
    QStringList m_names;
    ViewAnchor m_last;
    bool m_atEnd = false;
};

} // namespace zendrel
