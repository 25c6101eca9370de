#pragma once

#include "engine/import/ImportChoices.h"
#include "engine/import/ImportRun.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <memory>

class QAbstractButton;
class QComboBox;
class QLabel;
class QPushButton;
class QStandardItemModel;

namespace zendrel {

class CategoryForms;
class OpenFileDialog;
class Printer;
class Store;
class WindowPositionStore;

// What the import window reaches the desktop and the other areas through. `favourites` loads the
// favourites folder, modal to the window, and calls its argument when it is done; while there is no
// loader it is empty and the button shows message 24.
struct ImportDesktop
{
    CurrentDirectory& directory;
    OpenFileDialog& fileDialog;
    CategoryForms& categoryForms;
    Printer& printer;
    std::function<void(QWidget* caller, std::function<void()> done)> favourites;
};

// The import options window "Import": the document to import (with the documents imported before and
// "&Browse"), what kind of document it is and how the locations get their categories. OK records the
// import, writes the choices to ZENDRL.INI and runs the import in the progress window; the window then
// shows the run's summary and stays open for further imports until Cancel. "Internet Explorer..."
// loads the favourites instead and closes the window; "Web Browsers..." loads browsers' bookmarks; "Help!"
// shows import.txt. The rules are ImportChoices'; this window binds the controls to them.
class ImportOptionsWindow : public QWidget
{
    Q_OBJECT

public:
    // On the desktop's own current directory and file dialog, and the program's printer.
    ImportOptionsWindow(Store& store, WindowPositionStore& positions, CategoryForms& categoryForms,
                        Printer& printer,
                        std::function<void(QWidget*, std::function<void()>)> favourites = {});
    ImportOptionsWindow(Store& store, WindowPositionStore& positions, const ImportDesktop& desktop);
    ~ImportOptionsWindow() override;

    QComboBox* fileNameBox() const { return m_fileName; }
    QPushButton* browseButton() const { return m_browse; }
    // In the order "HTML Document", "Comma-delimited file", "Any ASCII text file".
    const QList<QAbstractButton*>& typeButtons() const { return m_types; }
    // In the order "Selected Category", "Make Best Guess", "Ask for Each URL".
    const QList<QAbstractButton*>& methodButtons() const { return m_methods; }
    QLabel* categoryPrompt() const { return m_categoryPrompt; }
    QComboBox* categoryBox() const { return m_category; }
    QPushButton* favouritesButton() const { return m_favourites; }
    QPushButton* browsersButton() const { return m_browsers; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }
    QPushButton* helpButton() const { return m_help; }
    QLabel* statusText() const { return m_status; }

signals:
    // When a run has ended and the window shows its summary.
    void importFinished(zendrel::ImportResult result);

private:
    struct OwnDesktop;

    ImportOptionsWindow(Store& store, WindowPositionStore& positions, std::unique_ptr<OwnDesktop> own,
                        CategoryForms& categoryForms, Printer& printer,
                        std::function<void(QWidget*, std::function<void()>)> favourites);
    void build();
    void showChoices();
    void showPreviousImports();
    void takeChoices();
    void updateCategoryControls();
    void acceptFileName();
    void browse();
    void startImport();
    void runFinished(ImportResult result, const ImportSummary& summary);
    void loadFavourites();
    void loadBrowsers();
    void showHelp();

    Store& m_store;
    WindowPositionStore& m_positions;
    std::unique_ptr<OwnDesktop> m_own; // the desktop's services, when none were given
    ImportDesktop m_desktop;
    ImportChoices m_choices;

    QComboBox* m_fileName = nullptr;
    QStandardItemModel* m_previousImports = nullptr;
    QPushButton* m_browse = nullptr;
    QList<QAbstractButton*> m_types;
    QList<QAbstractButton*> m_methods;
    QLabel* m_categoryPrompt = nullptr;
    QComboBox* m_category = nullptr;
    QPushButton* m_favourites = nullptr;
    QPushButton* m_browsers = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_help = nullptr;
    QLabel* m_status = nullptr;
    bool m_showing = false; // while the controls are being filled from the choices
};

} // namespace zendrel
