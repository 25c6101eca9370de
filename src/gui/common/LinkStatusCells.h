#pragma once

#include "engine/links/LinkResults.h"

#include <QHash>
#include <QIcon>
#include <QObject>

#include <optional>

namespace zendrel {

struct CatalogueChange;
struct StoredRecord;
class Store;

// What a list of locations shows of each location's last link check in its Location column: an icon
// at the start, the outcome in words in the tooltip and in what a screen reader reads. Outcomes are read
// as rows come into view and kept until the locations change (the change notice).
class LinkStatusCells : public QObject
{
    Q_OBJECT

public:
    LinkStatusCells(Store& store, int locationColumn, QObject* parent = nullptr);

    // For PagedListModel::setCellRoles.
    QVariant data(const StoredRecord& record, int column, int role);
    static QIcon icon(LinkOutcome outcome);
    // "Gone (404), checked 3 January 2027"
    static QString describe(const LinkResult& result);

private:
    std::optional<LinkResult> resultOf(const StoredRecord& record);

    Store& m_store;
    int m_column;
    QHash<qint64, std::optional<LinkResult>> m_results;
};

} // namespace zendrel
