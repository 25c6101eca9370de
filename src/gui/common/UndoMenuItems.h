#pragma once

#include <QObject>

class QAction;
class QMenu;

namespace zendrel {

class UndoHistory;
class WaitCursor;

// The Undo and Redo items of a menu over the catalogue's undo history: "&Undo <what>" (Ctrl+Z) and
// "&Redo <what>" (Ctrl+Shift+Z), disabled and reading "&Undo" and "&Redo" when there is nothing to undo
// or redo. They follow the history as its steps change; choosing one undoes or redoes the step, under
// the wait cursor when there is one, and the lists follow the change notice the step sends.
class UndoMenuItems : public QObject
{
    Q_OBJECT

public:
    // How much of a step's name an item shows.
    static constexpr int kShownCharacters = 60;

    UndoMenuItems(UndoHistory& history, WaitCursor* cursor, QObject* parent);

    QAction* undoItem() const { return m_undo; }
    QAction* redoItem() const { return m_redo; }
    // Both items, in `menu` before `before` (at its end when null).
    void addTo(QMenu& menu, QAction* before = nullptr) const;

private:
    enum class Direction
    {
        Backwards,
        Forwards
    };
    void update();
    void carryOut(Direction direction);

    UndoHistory& m_history;
    WaitCursor* m_cursor;
    QAction* m_undo;
    QAction* m_redo;
};

} // namespace zendrel
