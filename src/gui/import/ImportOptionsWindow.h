#pragma once

#include "engine/import/ImportChoices.h"
#include "engine/import/ImportRun.h"
#include "gui/common/OptionsWindow.h"

#include <QList>

#include <functional>
#include <span>

class QAbstractButton;
class QGroupBox;
class QLabel;
class QPushButton;

namespace zendrel {

class CategoryForms;
class OpenFileDialog;
class Printer;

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
class ImportOptionsWindow : public OptionsWindow
{
    Q_OBJECT

public:
    // On the desktop's services and the category forms, which outlive it.
    ImportOptionsWindow(Store& store, WindowPositionStore& positions, const ImportDesktop& desktop);

    // The choices that the controls show and set.
    const ImportChoices& choices() const { return m_choices; }
    // In the order "HTML Document", "Comma-delimited file", "Any ASCII text file", "Other (Detected)".
    const QList<QAbstractButton*>& typeButtons() const { return m_types; }
    // In the order "Selected Category", "Make Best Guess", "Ask for Each URL".
    const QList<QAbstractButton*>& methodButtons() const { return m_methods; }
    QPushButton* favouritesButton() const { return m_favourites; }
    QLabel* statusText() const { return m_status; }

signals:
    // When a run has ended and the window shows its summary.
    void importFinished(zendrel::ImportResult result);

protected:
    void showChoices() override;
    void takeChoices() override;
    void acceptFileName() override;
    void browse() override;
    void startRun() override;
    void showHelp() override;

private:
    void build();
    QGroupBox* buildRadioBox(const QString& title, std::span<const char* const> values,
                             QList<QAbstractButton*>& radios);
    QPushButton* makeLoaderButton(const QString& text, const QString& tip);
    QLabel* makeStatusLine();
    void orderTabStops();
    void showPreviousImports();
    void updateCategoryControls();
    void runFinished(ImportResult result, const ImportSummary& summary);
    void loadFavourites();
    void loadBrowsers();

    ImportDesktop m_desktop;
    ImportChoices m_choices;

    QList<QAbstractButton*> m_types;
    QList<QAbstractButton*> m_methods;
    QPushButton* m_favourites = nullptr;
    QPushButton* m_browsers = nullptr;
    QLabel* m_status = nullptr;
    bool m_showing = false; // while the controls are being filled from the choices
};

} // namespace zendrel
