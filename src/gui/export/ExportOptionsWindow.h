#pragma once

#include "engine/export/ExportChoices.h"
#include "engine/export/ExportRun.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <memory>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QStandardItemModel;

namespace zendrel {

class OpenFileDialog;
class Printer;
class Shell;
class Store;
class WaitCursor;
class WindowPositionStore;

// What the export window reaches the desktop through.
struct ExportDesktop
{
    Shell& shell;
    WaitCursor& cursor;
    CurrentDirectory& directory;
    OpenFileDialog& fileDialog;
    Printer& printer;
};

// The export options window "Export": the file to export to (with the earlier export files and
// "&Browse"), the layout, all categories or a selected one, the order and the additional information.
// OK records the export, writes the choices to ZENDRL.INI, runs the export in the progress window and
// then offers to launch the new file; the window stays open for further exports until Cancel. "Help!"
// shows export.txt. The rules are ExportChoices'; this window binds the controls to them.
class ExportOptionsWindow : public QWidget
{
    Q_OBJECT

public:
    // On the desktop's own shell, wait cursor, current directory and file dialog, and the program's
    // printer. `endProgram` is called when the user chooses at an error stop of the run to end the
    // program.
    ExportOptionsWindow(Store& store, WindowPositionStore& positions, Printer& printer,
                        std::function<void()> endProgram);
    ExportOptionsWindow(Store& store, WindowPositionStore& positions, const ExportDesktop& desktop,
                        std::function<void()> endProgram);
    ~ExportOptionsWindow() override;

    QComboBox* fileNameBox() const { return m_fileName; }
    QPushButton* browseButton() const { return m_browse; }
    QAbstractButton* typeButton(ExportType type) const;
    QAbstractButton* allButton() const { return m_all; }
    QAbstractButton* selectedButton() const { return m_selected; }
    QLabel* categoryPrompt() const { return m_categoryPrompt; }
    QComboBox* categoryBox() const { return m_category; }
    QAbstractButton* locationOrderButton() const { return m_locationOrder; }
    QAbstractButton* descriptionOrderButton() const { return m_descriptionOrder; }
    QCheckBox* siteInfoBox() const { return m_siteInfo; }
    QCheckBox* ratingsBox() const { return m_ratings; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }
    QPushButton* helpButton() const { return m_help; }

private:
    struct OwnDesktop;

    ExportOptionsWindow(Store& store, WindowPositionStore& positions, std::unique_ptr<OwnDesktop> own,
                        Printer& printer, std::function<void()> endProgram);
    void build();
    void showChoices();
    void showPreviousExports();
    void takeChoices();
    void updateCategoryControls();
    void acceptFileName();
    void browse();
    void startExport();
    void exportFinished(ExportResult result);
    void showHelp();

    Store& m_store;
    WindowPositionStore& m_positions;
    std::unique_ptr<OwnDesktop> m_own; // the desktop's services, when none were given
    ExportDesktop m_desktop;
    std::function<void()> m_endProgram;
    ExportChoices m_choices;

    QComboBox* m_fileName = nullptr;
    QStandardItemModel* m_previousExports = nullptr;
    QPushButton* m_browse = nullptr;
    QList<QAbstractButton*> m_types; // in the order of ExportType
    QList<QAbstractButton*> m_categories;
    QList<QAbstractButton*> m_orders;
    QAbstractButton* m_all = nullptr;
    QAbstractButton* m_selected = nullptr;
    QLabel* m_categoryPrompt = nullptr;
    QComboBox* m_category = nullptr;
    QAbstractButton* m_locationOrder = nullptr;
    QAbstractButton* m_descriptionOrder = nullptr;
    QCheckBox* m_siteInfo = nullptr;
    QCheckBox* m_ratings = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_help = nullptr;
    bool m_showing = false; // while the controls are being filled from the choices
};

} // namespace zendrel
