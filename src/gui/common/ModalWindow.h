#pragma once

#include <QApplication>
#include <QDialog>
#include <QMetaObject>
#include <QPointer>
#include <QString>

#include <vector>

namespace zendrel {

class WindowPositionStore;

// A window opened modal to the window that called it, and to that window only: while it is open the
// caller is disabled, and the frame, its menus and every other window stay usable. No nested event loop
// runs; the caller goes on in a slot connected to finished().
//
// Call order: make the window with its caller (which owns it), prime it, then open(). open() puts the
// window where its zndl.INI section says (for a window that keeps its place), disables the caller and
// shows the window. finish() ends it once: it disconnects every application-wide connection, stores the
// place, calls release(), hides the window, enables the caller and gives it the focus back, calls
// answer(), emits finished() and frees the window with deleteLater(). A window may finish before it
// opens (a delete that shows no window): it then answers before open() would have been called, and the
// caller is not touched.
//
// Accept and reject finish Accepted and Cancelled; so do Escape and the close box, through reject().
// A window that checks or asks first overrides them and calls finish() itself. abandon() ends a window
// at once without asking (the end of the session). A window destroyed while open (its caller went)
// emits nothing; it stores its place and enables a caller that is still there. A window that answers
// its caller with a value (a saved record, a chosen category) emits it from answer(), so that the
// caller hears from it however it ended.
class ModalWindow : public QDialog
{
    Q_OBJECT

public:
    enum class Ending
    {
        Accepted,
        Cancelled
    };

    ~ModalWindow() override;

    QWidget* caller() const { return m_caller; }
    bool isOpen() const { return m_stage == Stage::Open; }

    // Ends the window Cancelled without asking anything, after the windows it opened.
    void abandon();
    // Abandons every open modal window of the program.
    static void abandonAll();
    // Closes every window open modal to `caller` or to a window inside it, as the close box would (a
    // form holding changes asks first), the windows those opened first. True when none stays open.
    static bool closeAllOpenedBy(QWidget& caller);

public slots:
    // Opens the window modal to its caller (not to the whole frame, as QDialog::open() would).
    void open() override;
    void done(int result) override;

signals:
    void finished(zendrel::ModalWindow::Ending ending);

protected:
    // A window that keeps its place in zndl.INI under `section` (its procedure's name).
    ModalWindow(QWidget* caller, WindowPositionStore& positions, const QString& section);
    // A window that keeps no place.
    explicit ModalWindow(QWidget* caller);

    void finish(Ending ending);
    // Called once by finish(), just before finished() is emitted: a window with an answer for its
    // caller emits it here (no value, when it was cancelled or abandoned before it had one).
    virtual void answer() {}
    // The files and views the window holds, and the lists that read through them, go here before the
    // widgets do. Called by finish(); a window's destructor calls it too, for a window destroyed while
    // open, so it must do nothing the second time.
    virtual void release() {}

    // Connects a signal of the application (QApplication::focusChanged, ...) to a slot of this window
    // (`window` is this window as its own class); it is disconnected when the window finishes and
    // before any part of the window is destroyed.
    template <typename Signal, typename Window, typename Slot>
    void connectToApplication(Signal signal, Window* window, Slot slot)
    {
        Q_ASSERT(window == this);
        m_applicationConnections.push_back(connect(qApp, signal, window, slot));
    }

private:
    enum class Stage
    {
        Made,
        Open,
        Finished
    };

    void disconnectFromApplication();
    void storePlace();
    void giveCallerBack();
    static void abandonWindowsIn(QWidget& widget);

    QWidget* m_caller;
    WindowPositionStore* m_positions = nullptr;
    QString m_section;
    Stage m_stage = Stage::Made;
    bool m_callerDisabled = false;
    QPointer<QWidget> m_callerFocus;
    std::vector<QMetaObject::Connection> m_applicationConnections;
};

} // namespace zendrel
