#pragma once

#include "engine/lists/ListLayout.h"
#include "platform/IniFile.h"

#include <QObject>

#include <functional>
#include <map>
#include <optional>
#include <vector>

class QMenu;
class QPoint;

namespace zendrel {

class Clipboard;
class MessageService;
class PagedListView;

enum class ListTextFormat
{
    Tabs,  // for the clipboard
    Commas // comma-delimited text
};

// What a list hands the list enhancer when its window opens.
struct ListEnhancerSetup
{
    QString settingsPath; // the settings file of window positions and list layouts
    QString section;      // the window's section in it
    QString listName;     // the list's name, which the enhancer's keys carry
    std::vector<DesignedColumn> columns;
};

// Extends a browse list: a click on a column heading orders the list by that column (a second click
// the other way round), and a right click on the list or its headings offers the enhancer's menu: sort
// ascending or descending by the column, go back to the list's own order, hide the column, show
// columns again, restore the designed layout, alternate row colours, copy the whole list as text and
// save it as comma-delimited text. Alt+F11 on the list copies the list as text, Alt+F12 saves it as
// comma-delimited text. The list's own order is the owner's: when the heading order changes the
// enhancer says so, and the owner reads the list again in sort().
//
// Call order: make it when the window opens, give the list its model, apply the layout to show (the
// designed one or a stored one), then restoreSettings(); saveSettings() when the window closes.
//
// Its settings are kept in the window's section under keys that begin with "Xplore" and end with the
// list's name: the hidden columns, the row colours and the folder last saved to.
class ListEnhancer : public QObject
{
    Q_OBJECT

public:
    ListEnhancer(PagedListView& list, ListEnhancerSetup setup, Clipboard& clipboard, MessageService& messages,
                 QObject* parent);

    static QString hiddenColumnsKey(const QString& listName);
    static QString alternateRowsKey(const QString& listName);
    static QString saveFolderKey(const QString& listName);

    // The order a heading gave the list; nothing while the list keeps its own order.
    const std::optional<ListSort>& sort() const { return m_sort; }
    void sortBy(const ListSort& sort);
    // Back to the list's own order, without telling the owner (who is changing it).
    void clearSort();

    ColumnLayout designedLayout() const { return ColumnLayout::designed(m_setup.columns); }
    ColumnLayout layout() const;
    void applyLayout(const ColumnLayout& layout);
    void restoreDesignedLayout();
    void hideColumn(int column);
    void showColumn(int column);
    bool isColumnHidden(int column) const;

    void restoreSettings();
    void saveSettings();

    // The whole list as the menu copies and saves it, line by line: the headings, then every row, of
    // the columns shown in the order shown. false when the list could not be read to its end.
    bool forEachLine(ListTextFormat format, const std::function<void(const QString& line)>& take) const;
    void copyList();
    // false when the file could not be written (the user was told).
    bool saveList(const QString& path);
    void chooseFileAndSave();

    // The enhancer's menu for a column (-1: no column under the mouse), with the owner's own items
    // (menuMade()).
    QMenu* menu(int column);

signals:
    void sortChanged();
    // A menu was made, before it is shown: the list's owner may add its own items to it.
    void menuMade(QMenu* menu);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void headingClicked(int column);
    void showMenu(int column, const QPoint& globalPosition);
    void showSortIndicator();
    int pixels(int units) const;
    int units(int pixels) const;

    PagedListView& m_list;
    ListEnhancerSetup m_setup;
    Clipboard& m_clipboard;
    MessageService& m_messages;
    IniFile m_ini;
    std::optional<ListSort> m_sort;
    std::map<int, int> m_hiddenWidths; // pixels, of each hidden column
};

} // namespace zendrel
