#pragma once

#include <QMdiSubWindow>
#include <QString>

class QMdiArea;

namespace zendrel {

class WindowPositionStore;

// Whether a window keeps its place in zndl.INI, and where it opens while it has none.
enum class PositionMode
{
    Kept,            // where the area puts a new window
    KeptElseCentred, // in the middle of the area
    NotKept
};

// An MDI sub-window around one window of the program. Made with its area, it takes the window over
// in the window's designed size (the size it was given, else its size hint), restores the window's
// entry from zndl.INI under `section` (with PositionMode::Kept), and is shown by its maker. When it closes it
// stores the entry (if it was shown) and frees itself and its window. A window closes itself by closing its
// own widget: the sub-window then closes with it, and so does Esc that no control of the window took.
// The windows open modal to its window close before it does.
class MdiChild : public QMdiSubWindow
{
    Q_OBJECT

public:
    MdiChild(QMdiArea& area, QWidget* window, WindowPositionStore& positions, const QString& section,
             PositionMode mode);

    const QString& section() const { return m_section; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    WindowPositionStore& m_positions;
    QString m_section;
    PositionMode m_mode;
    bool m_opened = false;
    bool m_centred = false; // opens in the middle of the area

    bool m_closing = false;
};

} // namespace zendrel
