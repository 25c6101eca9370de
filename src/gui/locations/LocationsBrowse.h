#pragma once

#include "engine/lists/ListedCount.h"
#include "engine/locations/BrowseListSettings.h"
#include "engine/locations/DroppedShortcuts.h"
#include "engine/locations/LocationActions.h"
#include "engine/locations/LocationBrowseState.h"
#include "engine/locations/LocationOrder.h"
#include "gui/common/LocationForms.h"
#include "gui/common/PagedListView.h"
#include "gui/common/QueryWizards.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;
class QTimer;
class QToolButton;
class QVBoxLayout;

namespace zendrel {

struct CatalogueChange;
class Clipboard;
class CurrentDirectory;
class FavoritesFolder;
class LinkStatusCells;
class LinkWindows;
class ListEnhancer;
class Shell;
class UndoMenuItems;
class Store;
class WaitCursor;

// What the locations browse works with besides its own window.
struct LocationsBrowseServices
{
    Store& store;
    QueryWizards& queries;
    LocationForms& forms;
    QString settingsPath; // zndl.INI
    Shell& shell;
    WaitCursor& cursor;
    CurrentDirectory& currentDirectory;
    Clipboard& clipboard;
    const FavoritesFolder& favorites;
    // The link check's and duplicates' windows, offered on the right-click menu; none: not offered.
    LinkWindows* links = nullptr;
};

// The locations browse: every stored location in one of five orders chosen by tabs (or by a click on
// a column heading), narrowed by a query, with the buttons that add, change and delete locations,
// pick the category to view, and copy or launch a field of the highlighted location. Internet
// shortcut files dropped on the list, and links dragged from a web browser, become locations, shown at
// once with the first of them highlighted. The find box above the list narrows it, a moment
// after the typing pauses, to the locations in which every typed word begins a word of some field. Each
// browse keeps its own query and order; while it is open it is in the list of open browses (by its
// number). The list follows every change to the locations, whoever made it, keeping its highlight; the
// right-click menu offers the undo history's Undo and Redo beside the list enhancer's items.
//
// It opens in its constructor (files, query builder, column layout, settings, first page) and closes
// when its window closes, storing the column layout, the enhancer's settings and the dynamic filter.
class LocationsBrowse : public QWidget
{
    Q_OBJECT

public:
    // The list's name, which its settings in the window's section of zndl.INI carry.
    static constexpr char kListName[] = "?Browse:1";

    explicit LocationsBrowse(const LocationsBrowseServices& services, QWidget* parent = nullptr);
    ~LocationsBrowse() override;

    BrowseTab tab() const;
    void setTab(BrowseTab tab);
    // The category whose locations the Category tab lists, from the next time the list is read; the
    // category picker's choice sets it.
    const QString& category() const { return m_category; }
    void setCategory(const QString& category) { m_category = category; }
    const LocationBrowseState& state() const { return m_state; }
    qint32 browseNumber() const { return m_browseNumber; }

    // The controls, for tests and screenshots.
    // How long the typing must pause before the find box's words are looked up.
    static constexpr int kFindPauseMs = 150;

    PagedListView* list() const { return m_list; }
    QLineEdit* findBox() const { return m_findBox; }
    QLabel* findStatus() const { return m_findStatus; }
    QTimer* findTimer() const { return m_findTimer; }
    PagedListModel* model() const { return m_model; }
    ListEnhancer* enhancer() const { return m_enhancer; }
    UndoMenuItems* undoItems() const { return m_undoItems; }
    QTabBar* sheet() const { return m_sheet; }
    QLabel* hint() const { return m_hint; }
    QPushButton* selectCategoryButton() const { return m_selectCategory; }
    QPushButton* queryButton() const { return m_query; }
    QPushButton* resetButton() const { return m_reset; }
    QToolButton* navigationButton(NavigationDirection direction) const;
    QToolButton* dynamicFilterBox() const { return m_dynamicFilter; }
    QComboBox* actionField() const { return m_actionField; }
    QToolButton* copyButton() const { return m_copy; }
    QToolButton* launchButton() const { return m_launch; }
    QPushButton* insertButton() const { return m_insert; }
    QPushButton* changeButton() const { return m_change; }
    QPushButton* deleteButton() const { return m_delete; }
    QPushButton* closeButton() const { return m_close; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Ctrl+Tab and Ctrl+Shift+Tab, unused by the control that has the focus, step through the tabs.
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void layOutControls();
    // How wide the browse may be on its screen.
    int roomOnScreen() const;
    void connectControls();

    // Gives the list the order, range and filter that hold now, from its next read.
    void applyOrder();
    // Reads the list again in the order, range and filter that hold now, keeping the highlighted
    // location where it can.
    void resetList();
    void showState();
    // The count of what the find box finds, taken a step at a time on the count timer, so that a
    // keystroke never waits for a count over a large catalogue.
    void startFindCount();
    void showFindCount();
    void updateRecordButtons();
    // The highlighted location as it is stored now, which becomes its file manager's current record;
    // no location without a highlighted row.
    std::optional<LocationRecord> readHighlighted();

    void runQuery();
    void onQueryFinished(QueryWizardResult result, const QString& filter);
    void resetQuery();
    void navigate(NavigationDirection direction);
    void toggleDynamicFilter(bool on);
    void selectCategory();
    void copyField();
    void launchField();
    void takeDrop(const DropContents& contents);
    void openForm(FormAction action);
    void followChange(const CatalogueChange& change);
    void finish();

    LocationsBrowseServices m_services;
    LocationBrowseState m_state;
    BrowseListSettings m_listSettings;
    LocationActions m_actions;
    DroppedShortcuts m_drops;
    QString m_category;
    qint32 m_browseNumber = 0;
    bool m_opened = false;
    bool m_finished = false;

    QLabel* m_hint = nullptr;
    QLineEdit* m_findBox = nullptr;
    QLabel* m_findStatus = nullptr;
    QTimer* m_findTimer = nullptr;
    QTimer* m_countTimer = nullptr;
    PagedListView* m_list = nullptr;
    PagedListModel* m_model = nullptr;
    std::unique_ptr<ListedCount> m_findCount;
    ListEnhancer* m_enhancer = nullptr;
    UndoMenuItems* m_undoItems = nullptr;
    LinkStatusCells* m_linkStatus = nullptr;
    // The tabs choose the order of the one list beneath them, which stays where it is: a tab switch
    // reads and draws the list, not a page of its own.
    QTabBar* m_sheet = nullptr;
    QWidget* m_categoryRow = nullptr; // shown on the Category tab only
    QPushButton* m_selectCategory = nullptr;
    QPushButton* m_query = nullptr;
    QPushButton* m_reset = nullptr;
    QToolButton* m_first = nullptr;
    QToolButton* m_previous = nullptr;
    QToolButton* m_dynamicFilter = nullptr;
    QToolButton* m_next = nullptr;
    QToolButton* m_last = nullptr;
    QComboBox* m_actionField = nullptr;
    QToolButton* m_copy = nullptr;
    QToolButton* m_launch = nullptr;
    QPushButton* m_insert = nullptr;
    QPushButton* m_change = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_close = nullptr;
};

} // namespace zendrel
