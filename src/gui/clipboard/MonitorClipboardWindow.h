#pragma once

#include "database/WriteBatch.h"
#include "store/Records.h"
#include "store/UndoHistory.h"

#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <vector>

class QLabel;
class QPushButton;

namespace zendrel {

class Clipboard;
class Store;

// The window "Monitor Clipboard": while it is open, every new text on the clipboard, copied by any
// program, is scanned (scanClipboardText) and the locations found are added to the locations file,
// each under its category, which is added when missing. The line at its foot names the last addition.
//
// When the window has opened and the clipboard already holds text, it asks whether to ignore that
// text; either way the text counts as seen. Afterwards it reads the clipboard every kPollMs and when
// the clipboard announces a change; a text equal to the last one seen is not scanned again. The adds
// are made in steps of at most kBatchSize, each in a timer event of its own, so the window answers
// while a long bookmark file goes in (the clipboard is not read meanwhile); they are committed in
// batches by the rule of WriteBatch, and the foot line counts what was committed.
// Several monitors may run at once: a location already stored is passed over, whoever stored it.
// Closing the window (or "E&xit") adds what is still waiting first.
class MonitorClipboardWindow : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kPollMs = 250;
    static constexpr int kBatchSize = 250; // adds in one step at most

    MonitorClipboardWindow(Store& store, Clipboard& clipboard);
    ~MonitorClipboardWindow() override;

    QLabel* statusLine() const { return m_status; }
    QPushButton* exitButton() const { return m_exit; }
    // What it added, the batch in hand included; a batch rolled back is no longer counted.
    int addedCount() const { return m_added + m_addedInBatch; }
    // True while the locations of a text are still being added.
    bool adding() const
    {
        return !m_waitingCategories.isEmpty() || m_nextLocation < m_waitingLocations.size();
    }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void build();
    void askAboutCurrentText();
    void startWatching();
    void readClipboard();
    // What the clipboard holds: its HTML form where it offers one, else its text.
    QString clipboardContents() const;
    void scan(const QString& text);
    void addBatch();
    // Commits the batch in hand and counts what it added.
    void endBatch();
    void countAdded(bool stored);
    void showAdded();
    bool isStored(const QString& location);
    // false when the category could not be written (the message was shown).
    bool addCategory(const QString& category);
    Outcome addLocation(const LocationRecord& location);

    Store& m_store;
    Clipboard& m_clipboard;
    RunStep m_undoStep; // what the monitor adds from its opening to its end
    QLabel* m_status = nullptr;
    QPushButton* m_exit = nullptr;
    QTimer m_poll;
    QTimer m_batch;
    bool m_opened = false;
    QString m_lastText;
    int m_added = 0;
    QStringList m_waitingCategories;
    std::vector<LocationRecord> m_waitingLocations;
    std::size_t m_nextLocation = 0;
    WriteBatch m_writes;
    int m_addedInBatch = 0; // added in the batch in hand, not yet committed
    QString m_lastInBatch;
    QString m_lastStored;
};

} // namespace zendrel
