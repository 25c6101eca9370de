#pragma once

#include "store/CatalogueChange.h"
#include "store/ErrorReporter.h"
#include "store/FileManager.h"

#include <QObject>
#include <QPointer>

#include <array>
#include <deque>
#include <optional>

namespace zendrel {

class RunStep;

// One step of the undo history: what the user did, as the Edit menu names it, and the record changes
// it made, in the order they were made.
struct UndoStep
{
    QString what;
    std::vector<RecordChange> changes;
};

// The catalogue's undo and redo: every change committed to the categories, locations and fragments
// files becomes a step, or joins the step of the run that made it (RunStep). Undo and redo each work
// in one transaction, all or nothing, and only over records as the step left them: a record changed
// since, by another window or process, stops the undo with a message naming it and leaves the history
// as it was. The history lasts while the program runs, up to a number of steps.
//
// The file managers tell it of each record change they make (note()); the record engine of each
// commit and rollback. Changes are held until their transaction commits and dropped when it rolls
// back; each commit is told to the change notice.
class UndoHistory : public QObject
{
    Q_OBJECT

public:
    static constexpr int kDefaultSteps = 100;
    // A commit of more record changes than this is told as "many changed".
    static constexpr std::size_t kNamedChanges = 1000;
    // How long an undo waits for other processes' locks.
    static constexpr int kTransactionWaitMs = 2000;

    UndoHistory(RecordEngine& engine, ErrorReporter& reporter, ChangeNotice& notice);

    void setFile(CatalogueFile file, FileManager& manager);
    // Whether changes are recorded at all, for undo and the change notice: the desktop program does;
    // a command, which ends with its one change, has no use for either.
    void setRecording(bool record);
    bool isRecording() const { return m_recording; }
    void setLimit(int steps);
    int limit() const { return m_limit; }

    bool canUndo() const { return !m_undo.empty(); }
    bool canRedo() const { return !m_redo.empty(); }
    // What the next undo (redo) puts back: "Delete of https://lwn.net/"; empty when there is none.
    QString undoText() const;
    QString redoText() const;
    const std::deque<UndoStep>& undoSteps() const { return m_undo; }

    // Done, Changed (a record changed since: said, nothing undone), NoRecord (nothing to undo), Busy
    // or Failed (said).
    Outcome undo();
    Outcome redo();
    // Forgets every step: a data file was replaced underneath.
    void clear();

    // A file manager's record change, inside or outside a transaction.
    void note(RecordChange change);
    // The record engine's end of a transaction.
    void transactionEnded(bool committed);

signals:
    // The steps to undo or redo changed.
    void stepsChanged();

private:
    friend class RunStep;
    struct Remap
    {
        CatalogueFile file;
        qint64 from;
        qint64 to;
    };
    void committed(std::vector<RecordChange> changes);
    void push(UndoStep step);
    // Writes the step's changes backwards (undo) or forwards (redo) in one transaction.
    Outcome apply(UndoStep& step, bool backwards);
    // False when the change cannot be written; `conflict` then says what another window or program
    // did to the record meanwhile, if that is why.
    bool applyOne(RecordChange& change, bool backwards, std::vector<Remap>& remaps, QString* conflict);
    // Where a record was put back at a new position: every step, `applied` among them, follows it.
    void remapPositions(const std::vector<Remap>& remaps, UndoStep& applied);
    QString recordName(const RecordChange& change, bool backwards) const;
    static QString describe(const std::vector<RecordChange>& changes);
    // Whether the changes leave every record as it was: each one added was removed again.
    static bool comesToNothing(const std::vector<RecordChange>& changes);
    FileManager* manager(CatalogueFile file) const { return m_files[std::size_t(file)]; }

    RecordEngine& m_engine;
    ErrorReporter& m_reporter;
    ChangeNotice& m_notice;
    std::array<FileManager*, 3> m_files{};
    bool m_recording = false;
    int m_limit = kDefaultSteps;
    std::vector<RecordChange> m_pending; // of the open transaction
    quint64 m_pendingIn = 0;             // its serial
    std::deque<UndoStep> m_undo;         // the latest last
    std::deque<UndoStep> m_redo;         // the next to redo last
    std::vector<RunStep*> m_runs;        // the runs recording now, the innermost last
};

// A step made of many commits. A run's (an import, a merge, a load, the clipboard monitor's adds):
// what is committed while one of its scopes lives joins it, and it enters the history when it ends,
// named by what it added: "Import of bookmarks.html (4,168 locations, 12 categories)"; its additions
// keep their positions and change counters alone, and each commit inside it is told as "many changed".
// Or a form's, made without a name: everything saved from the form and the forms it opens is one step,
// named by its changes as a single commit would be, and told change by change. A step whose changes
// come to nothing (a record added and removed again) does not enter the history.
class RunStep
{
public:
    RunStep(UndoHistory& history, QString what);
    // A form's step: named by its changes.
    explicit RunStep(UndoHistory& history);
    ~RunStep();
    RunStep(const RunStep&) = delete;
    RunStep& operator=(const RunStep&) = delete;

    void end();

    class Scope
    {
    public:
        explicit Scope(RunStep& step);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        // The step may go while a scope of it lives (its window closed from inside a batch).
        QPointer<UndoHistory> m_history;
        RunStep* m_step;
    };

private:
    friend class UndoHistory;
    bool isRun() const { return !m_step.what.isEmpty(); }

    QPointer<UndoHistory> m_history;
    UndoStep m_step;
    bool m_ended = false;
};

} // namespace zendrel
