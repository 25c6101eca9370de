#pragma once

#include <QObject>

class QMdiArea;
class QWidget;

namespace zendrel {

// The Alt+letter keys of the windows inside the frame. The frame's menu bar and a window in its area
// share one top-level window, so that Qt would let the menu bar take a letter that the window's own
// controls show. This filter gives the active window's controls the first say: Alt with a letter that
// one of its controls shows activates that control (a button is pressed, a label's field takes the
// focus, a tab is chosen, a group's first field takes the focus); with several sharing the letter, the
// focus moves to the next of them. A letter that no control of the active window shows goes on to
// the menu bar.
class WindowMnemonics : public QObject
{
    Q_OBJECT

public:
    // Filters the application's key events for the windows of `area`.
    explicit WindowMnemonics(QMdiArea& area);

    // The active window's controls that show the letter of `key` (Qt::Key_A ... Qt::Key_Z, digits),
    // in their tab order. The widget is a button, a label with a buddy, a group box or a tab bar.
    static QList<QWidget*> controlsFor(QWidget& window, int key);
    // Does what Alt with the letter does in `window`; false when no control shows it.
    static bool activate(QWidget& window, int key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The window of the area that holds the focus, null when the focus is elsewhere.
    QWidget* activeWindow() const;

    QMdiArea& m_area;
};

} // namespace zendrel
