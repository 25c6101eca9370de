#pragma once

#include "engine/links/DuplicateMerge.h"
#include "engine/links/DuplicateScan.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace zendrel {

struct CatalogueChange;
class Store;

// "Find Duplicates": the groups of locations that are the same page, each with its locations'
// address, description, category, rating and tags; the location ticked in a group is the one kept (the
// first at the start; a tick moves, one per group). "&Delete Others" deletes the group's other
// locations, "&Merge into Kept" first gives the kept one what they hold (DuplicateMerge::merged), each
// one step of the undo history. The groups are found when the window opens and again with "Find
// &Again"; a change to the locations elsewhere finds them again.
class DuplicatesWindow : public QWidget
{
    Q_OBJECT

public:
    enum Column
    {
        Location,
        Description,
        Category,
        Rating,
        Tags,
        ColumnCount
    };

    explicit DuplicatesWindow(Store& store, QWidget* parent = nullptr);
    ~DuplicatesWindow() override;

    QTreeWidget* groupList() const { return m_groups; }
    QPushButton* findAgainButton() const { return m_findAgain; }
    QPushButton* deleteOthersButton() const { return m_deleteOthers; }
    QPushButton* mergeButton() const { return m_merge; }
    QPushButton* closeButton() const { return m_close; }
    QLabel* statusText() const { return m_status; }

    // Finds the groups afresh, keeping the highlight on the group it was in where that is still one.
    void findGroups();

private:
    void resolve(DuplicateResolution resolution);
    QTreeWidgetItem* currentGroup() const;
    // "3 groups, 7 locations."
    QString foundText() const;
    void updateButtons();
    void keepOnly(QTreeWidgetItem* kept);
    void followChange(const CatalogueChange& change);

    Store& m_store;
    std::vector<DuplicateGroup> m_found;
    bool m_ownChange = false;
    QTreeWidget* m_groups = nullptr;
    QLabel* m_status = nullptr;
    QPushButton* m_findAgain = nullptr;
    QPushButton* m_deleteOthers = nullptr;
    QPushButton* m_merge = nullptr;
    QPushButton* m_close = nullptr;
};

} // namespace zendrel
