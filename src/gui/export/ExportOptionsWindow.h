#pragma once

#include "engine/export/ExportChoices.h"
#include "engine/export/ExportRun.h"
#include "gui/common/OptionsWindow.h"

#include <QList>

#include <functional>

class QAbstractButton;
class QCheckBox;
class QGroupBox;

namespace zendrel {

class OpenFileDialog;
class Printer;
class Shell;
class WaitCursor;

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
class ExportOptionsWindow : public OptionsWindow
{
    Q_OBJECT

public:
    // On the desktop's services, which outlive it. The frame set's body tags are the program's setting.
    // `endProgram` is called when the user chooses at an error stop of the run to end the program.
    ExportOptionsWindow(Store& store, WindowPositionStore& positions, const ExportDesktop& desktop,
                        FrameBodyTags frameBodyTags, std::function<void()> endProgram);

    // The choices that the controls show and set.
    const ExportChoices& choices() const { return m_choices; }
    QAbstractButton* typeButton(ExportType type) const;
    QAbstractButton* allButton() const { return m_all; }
    QAbstractButton* selectedButton() const { return m_selected; }
    QAbstractButton* locationOrderButton() const { return m_locationOrder; }
    QAbstractButton* descriptionOrderButton() const { return m_descriptionOrder; }
    QCheckBox* siteInfoBox() const { return m_siteInfo; }
    QCheckBox* ratingsBox() const { return m_ratings; }

protected:
    void showChoices() override;
    void takeChoices() override;
    void acceptFileName() override;
    void browse() override;
    void startRun() override;
    void showHelp() override;

private:
    void build();
    // On a short screen the layouts stand in two columns, so that the window fits it.
    void fitTypesToScreen(QGroupBox& typeBox);
    QGroupBox* buildTypeBox();
    QGroupBox* buildCategoriesBox();
    QGroupBox* buildOrderBox();
    QGroupBox* buildAdditionalBox();
    void showPreviousExports();
    void updateCategoryControls();
    void exportFinished(ExportResult result);

    ExportDesktop m_desktop;
    FrameBodyTags m_frameBodyTags;
    std::function<void()> m_endProgram;
    ExportChoices m_choices;

    QList<QAbstractButton*> m_types; // in the order of ExportType
    QList<QAbstractButton*> m_categories;
    QList<QAbstractButton*> m_orders;
    QAbstractButton* m_all = nullptr;
    QAbstractButton* m_selected = nullptr;
    QAbstractButton* m_locationOrder = nullptr;
    QAbstractButton* m_descriptionOrder = nullptr;
    QCheckBox* m_siteInfo = nullptr;
    QCheckBox* m_ratings = nullptr;
    bool m_showing = false; // while the controls are being filled from the choices
};

} // namespace zendrel
