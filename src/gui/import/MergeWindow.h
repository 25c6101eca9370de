#pragma once

#include "engine/import/DatabaseMerge.h"
#include "store/ProcedureNames.h"

#include <QWidget>

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zendrel {

class CurrentDirectory;
class OpenFileDialog;
class Store;
class WindowPositionStore;

// The merge window, "Import from Zendrel Database": the other database's locations file (typed, or
// chosen with "&Browse"), "Add missing categories" (remembered in ZENDRL.INI), "&OK" and "Cancel".
// OK checks the name, runs the merge in the progress window and shows the summary; the window stays
// open for further merges until Cancel.
class MergeWindow : public QWidget
{
    Q_OBJECT

public:
    static constexpr const char* kSection = Procedure::ImportZENDRL;        // its settings in ZENDRL.INI
    static constexpr const char* kRunSection = Procedure::ImportURLProcess; // the progress window's place
    // The lines a summary takes at most: the counts, the first refusal, the categories, the messages
    // not shown, the stop and the failure.
    static constexpr int kSummaryLines = 6;

    MergeWindow(Store& store, WindowPositionStore& positions, OpenFileDialog& fileDialog,
                CurrentDirectory& directory, QWidget* parent = nullptr);
    ~MergeWindow() override;

    QLineEdit* fileEntry() const { return m_file; }
    QPushButton* browseButton() const { return m_browse; }
    QCheckBox* addCategoriesBox() const { return m_addCategories; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }
    QLabel* summaryText() const { return m_summary; }

signals:
    // When a run is over and its summary shows.
    void mergeFinished();

private:
    void browse();
    void startMerge();
    void showSummary(const MergeSummary& summary, const QString& failure);

    Store& m_store;
    WindowPositionStore& m_positions;
    OpenFileDialog& m_fileDialog;
    CurrentDirectory& m_directory;
    QString m_startDirectory;
    std::unique_ptr<DatabaseMerge> m_run;

    QLineEdit* m_file = nullptr;
    QPushButton* m_browse = nullptr;
    QCheckBox* m_addCategories = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    QLabel* m_summary = nullptr;
};

} // namespace zendrel
