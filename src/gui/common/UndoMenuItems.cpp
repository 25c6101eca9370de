/*
 * Keeps two menu actions in step with an undo history and hands the user's choice to it. update()
 * takes the texts and enabled states from the history, once at construction and again at each
 * stepsChanged. carryOut() leaves the items alone and relies on that signal to refresh them.
 */
#include "gui/common/UndoMenuItems.h"

#include "platform/WaitCursor.h"
#include "store/UndoHistory.h"

#include <QAction>
#include <QMenu>

namespace zendrel {

UndoMenuItems::UndoMenuItems(UndoHistory& history, WaitCursor* cursor, QObject* parent)
    : QObject(parent), m_history(history), m_cursor(cursor), m_undo(new QAction(this)),
      m_redo(new QAction(this))
{
    m_undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    m_redo->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    m_undo->setStatusTip(QStringLiteral("Undo the last change"));
    m_redo->setStatusTip(QStringLiteral("Redo the change last undone"));
    connect(m_undo, &QAction::triggered, this, [this] { carryOut(Direction::Backwards); });
    connect(m_redo, &QAction::triggered, this, [this] { carryOut(Direction::Forwards); });
    connect(&m_history, &UndoHistory::stepsChanged, this, &UndoMenuItems::update);
    update();
}

void UndoMenuItems::addTo(QMenu& menu, QAction* before) const
{
    // The menu does not take ownership: the actions stay children of this object and leave the
    // menu when it is destroyed. Both go before the same action, so Undo stands above Redo.
    menu.insertAction(before, m_undo);
    menu.insertAction(before, m_redo);
}

void UndoMenuItems::update()
{
    const auto name = [](const QString& item, const QString& what) {
        return what.isEmpty() ? item : item + QLatin1Char(' ') + what;
    };
    // A long address is cut, so that the menu keeps a width; an ampersand in it would otherwise
    // underline the next letter.
    const auto escaped = [](QString what) {
        // With a limit of 60, a text of 75 characters becomes its first 59 and an ellipsis. The
        // cut comes before the ampersands are doubled, as it could otherwise split a pair and
        // leave a single one.
        if (what.size() > kShownCharacters)
            what = what.left(kShownCharacters - 1) + QChar(0x2026);
        return what.replace(QLatin1Char('&'), QStringLiteral("&&"));
    };
    // The history is asked for a step's text only when there is a step; the empty string otherwise
    // leaves the bare item.
    m_undo->setText(
        name(QStringLiteral("&Undo"), m_history.canUndo() ? escaped(m_history.undoText()) : QString()));
    m_redo->setText(
        name(QStringLiteral("&Redo"), m_history.canRedo() ? escaped(m_history.redoText()) : QString()));
    m_undo->setEnabled(m_history.canUndo());
    m_redo->setEnabled(m_history.canRedo());
}

void UndoMenuItems::carryOut(Direction direction)
{
    if (m_cursor)
        m_cursor->show();
    // The outcome was told to the user, when there was anything to tell.
    if (direction == Direction::Backwards)
        m_history.undo();
    else
        m_history.redo();
    if (m_cursor)
        m_cursor->restore();
}

} // namespace zendrel
