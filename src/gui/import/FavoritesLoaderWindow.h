#pragma once

#include "engine/import/FavoritesLoad.h"
#include "store/ProcedureNames.h"

#include "gui/common/ModalWindow.h"

#include <QPointer>

#include <memory>

class QLabel;
class QToolButton;
class QTreeWidget;

namespace zendrel {

class FavoritesFolder;
class OpenFileDialog;
class ProgressWindow;
class Store;
class WindowPositionStore;

// The favourites loader, "Loading URLs...": as soon as it is shown it finds the favourites folder,
// lists every file below it with the address it holds, and adds the shortcuts as locations in a
// progress window opened modal to it, a batch at a time so that the windows keep answering. When the
// folder does not exist the user is asked for the one that holds the favourites, which becomes the
// favourites folder from then on; without one the window says where the folder is set and closes. The tree
// "Shell Folders" shows where the folder was looked up. When the last batch is in, or the progress
// window's Cancel has stopped the load between two batches (what is in stays), the window closes by
// itself, says what it did in a message, and loaderFinished is emitted. Opened
// modal to its caller with start(); it frees itself when it has closed.
class FavoritesLoaderWindow : public ModalWindow
{
    Q_OBJECT

public:
    static constexpr const char* kProcedure = Procedure::ReadFavorites;
    static constexpr const char* kProgressSection = Procedure::ReadFavoritesProgress;

    FavoritesLoaderWindow(Store& store, WindowPositionStore& positions, FavoritesFolder& favorites,
                          OpenFileDialog& folderDialog, QWidget* caller);
    ~FavoritesLoaderWindow() override;

    void start();

signals:
    void loaderFinished(const zendrel::FavoritesSummary& summary);

public slots:
    // The exit button, Escape and the close box stop the load between two batches.
    void reject() override;

private:
    void listFolder();
    // The folder is not there: the user may choose the one that holds the favourites.
    void askForFolder(const QString& missing);
    void end();
    void release() override;

    Store& m_store;
    WindowPositionStore& m_positions;
    FavoritesFolder& m_favorites;
    OpenFileDialog& m_folderDialog;
    std::unique_ptr<FavoritesLoad> m_load;
    QPointer<ProgressWindow> m_progress;
    bool m_ended = false;
    bool m_categoriesOpen = false;

    QTreeWidget* m_tree = nullptr;
    QTreeWidget* m_shortcuts = nullptr;
    QLabel* m_wait = nullptr;
    QLabel* m_folder = nullptr;
    QToolButton* m_exit = nullptr;
};

} // namespace zendrel
