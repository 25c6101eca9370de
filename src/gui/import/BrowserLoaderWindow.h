#pragma once

#include "engine/import/BrowserLoad.h"
#include "engine/import/BrowserProfiles.h"

#include "gui/common/ModalWindow.h"
#include "store/ProcedureNames.h"

#include <QPointer>

#include <memory>
#include <vector>

class QLabel;
class QPushButton;
class QTreeWidget;

namespace zendrel {

class ProgressWindow;
class Store;
class WindowPositionStore;

// "Web Browsers": the browser profiles found in the home folder, each with its number of bookmarks and
// a check box, and "&Load", which adds the bookmarks of the checked ones as locations, a batch at a
// time, in a progress window opened modal to it, and shows a summary line per profile when the load is
// done. The window then stays open until Close. The progress window's Cancel (Escape, the close box)
// stops a load between two batches; what was added stays. Opened modal to its caller with start(); it
// frees itself when it has closed.
class BrowserLoaderWindow : public ModalWindow
{
    Q_OBJECT

public:
    static constexpr const char* kProcedure = Procedure::ReadBrowsers;
    static constexpr const char* kProgressSection = Procedure::ReadBrowsersProgress;
    // What the summary's "left out" counts.
    static constexpr const char kLeftOutExplained[] =
        " (Left out are what is no location to keep: separators, place: queries, javascript: bookmarklets "
        "and data: addresses.)";

    BrowserLoaderWindow(Store& store, WindowPositionStore& positions, QString home, QWidget* caller);
    ~BrowserLoaderWindow() override;

    void start();

    QTreeWidget* profileList() const { return m_profiles; }
    QPushButton* loadButton() const { return m_load; }
    QPushButton* closeButton() const { return m_close; }
    QLabel* statusText() const { return m_status; }

signals:
    // Once the last checked profile is in (or the load stopped), with a line per profile loaded.
    void loadFinished(const QStringList& summaries);

public slots:
    void reject() override;

private:
    void listProfiles();
    void startLoad();
    bool nextProfile();
    bool addBatch();
    int percentLoaded() const;
    void endLoad();
    void release() override;

    Store& m_store;
    WindowPositionStore& m_positions;
    const QString m_home;
    std::vector<BrowserProfile> m_found;
    std::vector<BrowserReading> m_readings;
    std::vector<bool> m_loaded;       // per profile found: loaded once already
    std::vector<std::size_t> m_queue; // the checked profiles still to load
    std::size_t m_queued = 0;
    std::unique_ptr<BrowserLoad> m_run;
    QString m_running;
    QStringList m_summaries;
    QPointer<ProgressWindow> m_progress;
    bool m_loading = false;

    QTreeWidget* m_profiles = nullptr;
    QLabel* m_status = nullptr;
    QPushButton* m_load = nullptr;
    QPushButton* m_close = nullptr;
};

} // namespace zendrel
