/*
 * Checks the life of a ModalWindow: opening over a disabled caller, finishing once, being
 * abandoned, and being destroyed while still open. ProbeWindow overrides the window's hooks to
 * write each step into the test's log, and Caller stands for the window it was opened from. The
 * tests compare that log, the finished signal, the caller's enabled state and the stored position.
 * A finished window is deleted later from the event loop, so the tests hold it in a QPointer and
 * wait for that to become null.
 */
#include "gui/common/ModalWindow.h"
#include "platform/WindowPositionStore.h"
#include "support/TestFolder.h"

#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace zendrel;

namespace {

// A modal window that logs its release, its answer, its destruction and every focus change it is told
// of. One that keeps its changes refuses Escape and the close box, as a form holding typing would.
class ProbeWindow : public ModalWindow
{
public:
    enum class Closing
    {
        Allowed,
        KeepsChanges
    };
    // The name the window's position is stored under. The tests write and read the position store
    // with it too.
    static constexpr char kSection[] = "Probe";

    // Keeps a reference to the log, which therefore has to outlive the window, since even the
    // destructor writes to it.
    ProbeWindow(QWidget* caller, WindowPositionStore& positions, QStringList& log,
                Closing closing = Closing::Allowed)
        : ModalWindow(caller, positions, QString::fromLatin1(kSection)), m_log(log), m_closing(closing)
    {
        m_entry = new QLineEdit(this);
        resize(300, 200);
        connectToApplication(&QApplication::focusChanged, this, &ProbeWindow::onFocusChanged);
    }
    // Calls release itself, because once this destructor has ended a virtual call from the base
    // class no longer reaches the override here.
    ~ProbeWindow() override
    {
        release();
        m_log << QStringLiteral("destroyed");
    }

    using ModalWindow::finish;
    QLineEdit* entry() const { return m_entry; }

    void reject() override
    {
        // Returning without the base call leaves the window open; this is how a window refuses to
        // close.
        if (m_closing == Closing::KeepsChanges) {
            m_log << QStringLiteral("asked");
            return;
        }
        ModalWindow::reject();
    }

protected:
    void release() override
    {
        // Release comes once when the window finishes and again from the destructor. The flag
        // makes the second call do nothing, so the log shows "released" once for each window.
        if (m_released)
            return;
        m_released = true;
        m_log << QStringLiteral("released");
    }
    void answer() override { m_log << QStringLiteral("answered"); }

private:
    void onFocusChanged(QWidget*, QWidget*)
    {
        // Reads a member, as a form's focus slot does: on a half-destroyed window this is the fault.
        if (m_entry)
            m_log << QStringLiteral("focus");
    }

    QStringList& m_log;
    Closing m_closing;
    QLineEdit* m_entry = nullptr;
    bool m_released = false;
};

// A shown caller with a field of its own, holding the focus.
struct Caller
{
    QWidget window;
    // The window owns the field as its child. It has to be declared after the window, because
    // members are initialised in the order of their declaration.
    QLineEdit* field = new QLineEdit(&window);

    Caller()
    {
        window.resize(400, 300);
        window.show();
        window.activateWindow();
        field->setFocus();
    }
};

} // namespace

class tst_ModalWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void opensModalToItsCallerAndGivesItBack();
    void finishedBeforeOpeningLeavesTheCallerAlone();
    void destroyedWhileOpenHearsNoFocusChange();
    void goesWithItsCaller();
    void abandonEndsTheWindowsItOpenedFirstWithoutAsking();
    void closeAllOpenedByStopsAtAWindowKeepingItsChanges();

private:
    // Declared before the position store, so that the folder outlives the store whose file lies in
    // it.
    std::unique_ptr<test::TestFolder> m_folder;
    std::unique_ptr<WindowPositionStore> m_positions;
    QStringList m_log;
};

void tst_ModalWindow::init()
{
    // A new folder for each test means no position is stored at the start, which
    // finishedBeforeOpeningLeavesTheCallerAlone depends on.
    m_folder = std::make_unique<test::TestFolder>();
    m_positions =
        std::make_unique<WindowPositionStore>(m_folder->settingsPath() + QStringLiteral("/zndl.INI"));
    m_log.clear();
}

void tst_ModalWindow::opensModalToItsCallerAndGivesItBack()
{
    Caller caller;
    const QRect stored(60, 70, 320, 210);
    // Stored beforehand and different from the 300 by 200 the probe gives itself, so the geometry
    // after opening shows that it was restored.
    m_positions->store(QString::fromLatin1(ProbeWindow::kSection), {WindowShowState::Normal, stored});
    QPointer<ProbeWindow> window = new ProbeWindow(&caller.window, *m_positions, m_log);
    QSignalSpy finished(window.data(), &ModalWindow::finished);

    window->open();
    QVERIFY(window->isVisible());
    QCOMPARE(QRect(window->pos(), window->size()), stored);
    QVERIFY(!caller.window.isEnabled());
    QVERIFY(window->isEnabled() && window->entry()->isEnabled());
    // The caller is blocked by being disabled, not through Qt's window modality, which stays
    // unset.
    QCOMPARE(window->windowModality(), Qt::NonModal);
    QVERIFY(window->isOpen());

    // Differs from the stored geometry in place and size, so the check further down proves that
    // finishing wrote the new one.
    const QRect moved(90, 80, 340, 230);
    window->move(moved.topLeft());
    window->resize(moved.size());
    QTest::keyClick(window, Qt::Key_Escape);
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.first().first().value<ModalWindow::Ending>(), ModalWindow::Ending::Cancelled);
    // Finished once: later requests change nothing.
    window->accept();
    window->finish(ModalWindow::Ending::Accepted);
    QCOMPARE(finished.size(), 1);
    // Cancelling answers the caller as well, and the two requests made afterwards add no second
    // answer.
    QCOMPARE(m_log.filter(QStringLiteral("answered")).size(), 1);
    QVERIFY(!window->isVisible());
    QVERIFY(caller.window.isEnabled());
    // Focus may return only after the window system has reported the change of window, so this
    // waits instead of comparing once.
    QTRY_COMPARE(QApplication::focusWidget(), caller.field);
    QCOMPARE(m_log.filter(QStringLiteral("released")).size(), 1);
    QCOMPARE(m_positions->restore(QString::fromLatin1(ProbeWindow::kSection)).geometry, moved);
    QTRY_VERIFY(!window);
    // Counted again after the deletion, because the destructor calls release a second time.
    QCOMPARE(m_log.filter(QStringLiteral("released")).size(), 1);
}

void tst_ModalWindow::finishedBeforeOpeningLeavesTheCallerAlone()
{
    Caller caller;
    QPointer<ProbeWindow> window = new ProbeWindow(&caller.window, *m_positions, m_log);
    QSignalSpy finished(window.data(), &ModalWindow::finished);
    window->finish(ModalWindow::Ending::Accepted);
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.first().first().value<ModalWindow::Ending>(), ModalWindow::Ending::Accepted);
    QVERIFY(caller.window.isEnabled());
    QVERIFY(!window->isVisible());
    // The exact log fixes the order, release before answer. "destroyed" is not in it, since the
    // window is still there until the event loop runs.
    QCOMPARE(m_log, (QStringList{"released", "answered"}));
    QTRY_VERIFY(!window);
    // The window was not opened, so finishing it must not store a position.
    QVERIFY(!m_positions->restore(QString::fromLatin1(ProbeWindow::kSection)).geometry);
}

void tst_ModalWindow::destroyedWhileOpenHearsNoFocusChange()
{
    Caller caller;
    auto* window = new ProbeWindow(&caller.window, *m_positions, m_log);
    QSignalSpy finished(window, &ModalWindow::finished);
    window->open();
    // The field can take the focus only in the active window, and without the focus the deletion
    // below would cause no focus change to test.
    QVERIFY(QTest::qWaitForWindowActive(window));
    window->entry()->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), window->entry());
    // Drops the focus entries made while opening, so that a "focus" entry from here on can come
    // only from the deletion.
    m_log.clear();

    delete window;
    // The field leaves the focus as the window's widgets go, after the window's own part has.
    QCOMPARE(m_log, (QStringList{"released", "destroyed"}));
    // Destruction is not an ending: nobody is told of a result, yet the caller is enabled again
    // and the position is stored.
    QCOMPARE(finished.size(), 0);
    QVERIFY(caller.window.isEnabled());
    QVERIFY(m_positions->restore(QString::fromLatin1(ProbeWindow::kSection)).geometry);
}

void tst_ModalWindow::goesWithItsCaller()
{
    auto caller = std::make_unique<Caller>();
    QPointer<ProbeWindow> window = new ProbeWindow(&caller->window, *m_positions, m_log);
    QSignalSpy finished(window.data(), &ModalWindow::finished);
    window->open();
    // The caller's window is the probe's parent, so the probe is deleted along with it, at once.
    // That is why the next check does not wait.
    caller.reset();
    QVERIFY(!window);
    QCOMPARE(finished.size(), 0);
    QCOMPARE(m_log.filter(QStringLiteral("released")).size(), 1);
}

void tst_ModalWindow::abandonEndsTheWindowsItOpenedFirstWithoutAsking()
{
    Caller caller;
    QPointer<ProbeWindow> outer =
        new ProbeWindow(&caller.window, *m_positions, m_log, ProbeWindow::Closing::KeepsChanges);
    outer->open();
    // The outer window is the caller of the inner one, which makes a chain of two, each blocking
    // the window below it.
    QPointer<ProbeWindow> inner =
        new ProbeWindow(outer, *m_positions, m_log, ProbeWindow::Closing::KeepsChanges);
    inner->open();
    QVERIFY(!outer->isEnabled());
    QStringList ends;
    connect(outer, &ModalWindow::finished, this, [&ends](ModalWindow::Ending ending) {
        ends << QStringLiteral("outer") + (ending == ModalWindow::Ending::Cancelled ? " cancelled" : "");
    });
    connect(inner, &ModalWindow::finished, this, [&ends](ModalWindow::Ending ending) {
        ends << QStringLiteral("inner") + (ending == ModalWindow::Ending::Cancelled ? " cancelled" : "");
    });

    // Both windows would refuse a reject, so this must end them by another way than the one Escape
    // takes.
    ModalWindow::abandonAll();
    QCOMPARE(ends, (QStringList{"inner cancelled", "outer cancelled"}));
    // Each answers its caller all the same, without asking.
    QCOMPARE(m_log.filter(QStringLiteral("answered")).size(), 2);
    QVERIFY(!m_log.contains(QStringLiteral("asked")));
    QVERIFY(caller.window.isEnabled());
    QTRY_VERIFY(!outer && !inner);
}

void tst_ModalWindow::closeAllOpenedByStopsAtAWindowKeepingItsChanges()
{
    Caller caller;
    QPointer<ProbeWindow> keeping =
        new ProbeWindow(&caller.window, *m_positions, m_log, ProbeWindow::Closing::KeepsChanges);
    keeping->open();
    // Opened from the keeping window and not from the caller itself, so closeAllOpenedBy has to
    // follow the chain to reach it.
    QPointer<ProbeWindow> plain = new ProbeWindow(keeping, *m_positions, m_log);
    plain->open();

    // The window opened last closes; the one keeping its changes asks and stays.
    QVERIFY(!ModalWindow::closeAllOpenedBy(caller.window));
    QVERIFY(!plain->isOpen());
    QVERIFY(keeping->isOpen() && keeping->isVisible());
    QCOMPARE(m_log.filter(QStringLiteral("asked")).size(), 1);
    // The caller stays blocked by the window that refused, while that window is usable again now
    // that the one above it has closed.
    QVERIFY(!caller.window.isEnabled());
    QVERIFY(keeping->isEnabled());

    // Abandoning does not ask, so the window goes in spite of its changes. With nothing left open,
    // closeAllOpenedBy then returns true.
    keeping->abandon();
    QVERIFY(ModalWindow::closeAllOpenedBy(caller.window));
    QVERIFY(caller.window.isEnabled());
}

QTEST_MAIN(tst_ModalWindow)
#include "tst_ModalWindow.moc"
