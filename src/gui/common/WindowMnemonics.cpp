/*
 * Watches the key events of the whole application and turns Alt with a letter or digit into an
 * action on the active sub-window's controls. A key passes eventFilter() twice: first as
 * ShortcutOverride, which is accepted to keep it from the menu bar, then as KeyPress, which
 * activate() carries out. Both passes ask activeWindow() and controlsFor() afresh, and a key that
 * finds no control goes on its usual way.
 */
#include "gui/common/WindowMnemonics.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabBar>

namespace zendrel {

namespace {

bool showsLetter(const QString& text, int key)
{
    // The mnemonic of "&Save" is Alt+S; a text without one gives an empty sequence, which equals
    // no key.
    return QKeySequence::mnemonic(text) == QKeySequence(Qt::ALT | Qt::Key(key));
}

bool reachable(const QWidget& w)
{
    return w.isVisible() && w.isEnabled();
}

int tabWithLetter(const QTabBar& bar, int key)
{
    for (int i = 0; i < bar.count(); ++i)
        if (bar.isTabEnabled(i) && showsLetter(bar.tabText(i), key))
            return i;
    return -1;
}

bool isLetterKey(int key)
{
    return (key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9);
}

} // namespace

WindowMnemonics::WindowMnemonics(QMdiArea& area) : QObject(&area), m_area(area)
{
    qApp->installEventFilter(this);
}

// activate() builds on the conditions kept here: a label is listed only with a reachable buddy, so
// its buddy() is used there without a test, and a tab bar only when an enabled tab shows the
// letter, so the tab looked up is not -1.
QList<QWidget*> WindowMnemonics::controlsFor(QWidget& window, int key)
{
    QList<QWidget*> found;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (!reachable(*w))
            continue;
        if (const auto* button = qobject_cast<QAbstractButton*>(w);
            button && showsLetter(button->text(), key))
            found << w;
        else if (const auto* label = qobject_cast<QLabel*>(w);
                 label && label->buddy() && reachable(*label->buddy()) && showsLetter(label->text(), key))
            found << w;
        else if (const auto* group = qobject_cast<QGroupBox*>(w); group && showsLetter(group->title(), key))
            found << w;
        else if (const auto* bar = qobject_cast<QTabBar*>(w); bar && tabWithLetter(*bar, key) >= 0)
            found << w;
    }
    return found;
}

bool WindowMnemonics::activate(QWidget& window, int key)
{
    const QList<QWidget*> controls = controlsFor(window, key);
    if (controls.isEmpty())
        return false;
    if (controls.size() > 1) {
        // Shared letters move the focus along them, as Qt does within a window of its own.
        const qsizetype at = controls.indexOf(QApplication::focusWidget());
        QWidget* next = controls.at((at + 1) % controls.size());
        if (const auto* label = qobject_cast<QLabel*>(next))
            next = label->buddy();
        next->setFocus(Qt::ShortcutFocusReason);
        return true;
    }
    QWidget* control = controls.front();
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        // click() does not move the focus by itself; moving it first lets the field being left
        // handle its loss of focus before the button's slots run.
        button->setFocus(Qt::ShortcutFocusReason);
        button->click();
    } else if (auto* label = qobject_cast<QLabel*>(control)) {
        label->buddy()->setFocus(Qt::ShortcutFocusReason);
    } else if (auto* group = qobject_cast<QGroupBox*>(control)) {
        // Toggled before the search below, because unchecking a group disables its fields: none is
        // reachable then and the focus stays where it was, while checking it enables them and the
        // first one can take the focus.
        if (group->isCheckable())
            group->setChecked(!group->isChecked());
        // Its first field that takes the focus by the keyboard.
        for (QWidget* field : group->findChildren<QWidget*>())
            if (reachable(*field) && (field->focusPolicy() & Qt::TabFocus)) {
                field->setFocus(Qt::ShortcutFocusReason);
                break;
            }
    } else if (auto* bar = qobject_cast<QTabBar*>(control)) {
        bar->setCurrentIndex(tabWithLetter(*bar, key));
    }
    return true;
}

QWidget* WindowMnemonics::activeWindow() const
{
    QMdiSubWindow* child = m_area.activeSubWindow();
    QWidget* focus = QApplication::focusWidget();
    // An active sub-window is not enough, since the focus may be on another widget of the frame;
    // the letter is then not this window's to take.
    if (!child || !child->widget() || !focus || !child->isAncestorOf(focus))
        return nullptr;
    return child->widget();
}

bool WindowMnemonics::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // Alt must be the only modifier, so Ctrl+Alt+S passes. An application filter sees an event at
    // each object it is delivered to, and counting only the focus widget keeps one key press from
    // acting more than once.
    if (key->modifiers() != Qt::AltModifier || !isLetterKey(key->key()) ||
        watched != QApplication::focusWidget())
        return QObject::eventFilter(watched, event);
    QWidget* window = activeWindow();
    // Only looks for controls, as acting on the ShortcutOverride too would press a button twice
    // for one key.
    if (!window || controlsFor(*window, key->key()).isEmpty())
        return QObject::eventFilter(watched, event);
    if (type == QEvent::ShortcutOverride) {
        // The key comes as a key press instead of reaching the menu bar's shortcut.
        event->accept();
        return true;
    }
    activate(*window, key->key());
    return true;
}

} // namespace zendrel
