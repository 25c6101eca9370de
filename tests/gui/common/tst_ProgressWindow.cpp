/*
 * Runs a progress window on scripted batches and checks the order of its calls, what it displays
 * and how it ends. Tests build a ScriptedRun, pass its run() functions to a window and, except
 * where only the layout matters, start it and wait for progressFinished. The script's log then
 * holds the calls in the order they came. The script has to outlive the run, since the functions
 * point back into it. The position store is made anew by init(), so a place saved by one test is
 * not found by the next.
 */
#include "gui/common/ProgressWindow.h"
#include "platform/WindowPositionStore.h"
#include "support/TestFolder.h"

#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

using namespace zendrel;

// Lets the ProgressEnd that QSignalSpy recorded as a QVariant be read back with
// value<ProgressEnd>().
Q_DECLARE_METATYPE(zendrel::ProgressEnd)

namespace {

// The section under which the window stores its place; tests look up the same section afterwards
// to see whether a place was saved.
constexpr char kSection[] = "ProbeRun";

// A run of `batches` batches that logs what the window asks of it. `during` runs inside a batch, as a
// message shown by the batch would; a batch listed in `asking` answers Waiting.
struct ScriptedRun
{
    // Must not be zero, because percent divides by it.
    int batches = 4;
    bool begins = true;
    // Batch numbers count from 1, like `stepped`.
    QList<int> asking;
    std::function<void(int batch)> during;

    // Raised at the start of each batch, so inside a batch it is that batch's own number, and
    // between batches the number finished.
    int stepped = 0;
    QStringList log;

    // The functions capture `this`, not copies of the fields: fields set after run() still take
    // effect, but the script must neither move nor go away while a window can call them.
    ProgressRun run()
    {
        ProgressRun r;
        r.begin = [this] {
            log << QStringLiteral("begin");
            return begins;
        };
        r.step = [this] {
            ++stepped;
            log << QStringLiteral("step");
            // Runs before the answer is chosen, so whatever it does reaches the window while the
            // batch is still under way.
            if (during)
                during(stepped);
            // Takes precedence over More and Done, so listing the last batch here would make the
            // run need one more step to finish.
            if (asking.contains(stepped))
                return ProgressStep::Waiting;
            // With four batches, steps 1 to 3 answer More and step 4 answers Done.
            return stepped < batches ? ProgressStep::More : ProgressStep::Done;
        };
        // Multiplies before dividing, as these are integers: after one batch of four, 1 * 100 / 4
        // is 25, while 1 / 4 * 100 would be 0.
        r.percent = [this] { return stepped * 100 / batches; };
        r.cancel = [this] { log << QStringLiteral("cancel"); };
        r.end = [this] { log << QStringLiteral("end"); };
        r.ask = [this] { log << QStringLiteral("ask"); };
        return r;
    }
};

// Title and start text are left at their defaults, which is why the first test sees "0% Completed"
// before any batch and "% Complete" after each.
const ProgressTexts kExporting{.line = QStringLiteral("Exporting"),
                               .percentSuffix = QStringLiteral("% Complete")};

} // namespace

class tst_ProgressWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void showsTheRunAndClosesAtItsEnd();
    void lineAboveOrBelowTheBar_data();
    void lineAboveOrBelowTheBar();
    void cancelStopsTheRunBetweenBatches_data();
    void cancelStopsTheRunBetweenBatches();
    void cancelDuringABatchWaitsForItsEnd();
    void waitingBatchGoesOnOnceAnswered_data();
    void waitingBatchGoesOnOnceAnswered();
    void runThatCannotBeginEndsAtOnce();
    void frameWindowClosesItselfAtTheEnd();

private:
    // Declared before the store, so that on destruction the store goes first and the folder
    // holding its file after it.
    std::unique_ptr<test::TestFolder> m_folder;
    std::unique_ptr<WindowPositionStore> m_positions;
};

// QTest calls this before each test function and each data row, so rows do not see places saved by
// earlier rows either.
void tst_ProgressWindow::init()
{
    m_folder = std::make_unique<test::TestFolder>();
    m_positions =
        std::make_unique<WindowPositionStore>(m_folder->settingsPath() + QStringLiteral("/zndl.INI"));
}

void tst_ProgressWindow::showsTheRunAndClosesAtItsEnd()
{
    QWidget caller;
    caller.show();
    ScriptedRun script;
    // A QPointer turns null when the window is deleted, which lets the last check see that the
    // window freed itself.
    QPointer<ProgressWindow> window =
        new ProgressWindow(*m_positions, QString::fromLatin1(kSection), kExporting, script.run(), &caller);
    QSignalSpy finished(window.data(), &ProgressWindow::progressFinished);
    QStringList shown;
    // Reads the widgets while the signal is being sent, which proves that bar and text are already
    // up to date when batchDone arrives.
    connect(window, &ProgressWindow::batchDone, this, [&] {
        shown << QString::number(window->progressBar()->value()) + QLatin1Char(' ') +
                     window->percentText()->text();
    });

    window->start();
    // Nothing has returned to the event loop since start(), so these checks see the window as
    // start() leaves it: shown, at 0, with the caller disabled.
    QCOMPARE(window->windowTitle(), QStringLiteral("Processing Records"));
    QCOMPARE(window->lineText()->text(), QStringLiteral("Exporting"));
    QCOMPARE(window->percentText()->text(), QStringLiteral("0% Completed"));
    QCOMPARE(window->progressBar()->value(), 0);
    QCOMPARE(window->cancelButton()->text(), QStringLiteral("Cancel"));
    QVERIFY(window->isVisible());
    QVERIFY(!caller.isEnabled());

    // The batches run from the event loop, which wait() keeps turning until the signal comes or
    // its time is up.
    QVERIFY(finished.wait());
    QCOMPARE(finished.first().first().value<ProgressEnd>(), ProgressEnd::Completed);
    QCOMPARE(shown,
             (QStringList{"25 25% Complete", "50 50% Complete", "75 75% Complete", "100 100% Complete"}));
    // A completed run gets its end call exactly once and no cancel call.
    QCOMPARE(script.log, (QStringList{"begin", "step", "step", "step", "step", "end"}));
    QVERIFY(caller.isEnabled());
    QVERIFY(m_positions->restore(QString::fromLatin1(kSection)).geometry.has_value());
    // Deletion comes some time after the signal, so the check has to keep processing events until
    // the pointer is null.
    QTRY_VERIFY(!window); // freed by itself
}

void tst_ProgressWindow::lineAboveOrBelowTheBar_data()
{
    QTest::addColumn<ProgressTexts::LinePlace>("place");
    QTest::addColumn<bool>("above");
    QTest::newRow("above") << ProgressTexts::LinePlace::AboveBar << true;
    QTest::newRow("below") << ProgressTexts::LinePlace::BelowBar << false;
}

void tst_ProgressWindow::lineAboveOrBelowTheBar()
{
    QFETCH(ProgressTexts::LinePlace, place);
    QFETCH(bool, above);
    ScriptedRun script;
    ProgressWindow window(*m_positions, QString::fromLatin1(kSection),
                          {.line = QStringLiteral("Importing"), .linePlace = place}, script.run(), nullptr);
    // Shown without start(), since only the layout is of interest; the geometry is read once the
    // window is exposed, when the layout has been applied.
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The comparison must equal `above`, so one line covers both rows: true when the text is over
    // the bar, false when it is under it.
    QCOMPARE(window.lineText()->geometry().top() < window.progressBar()->geometry().top(), above);
    QVERIFY(window.percentText()->geometry().top() > window.progressBar()->geometry().top());
    QVERIFY(window.cancelButton()->geometry().top() > window.percentText()->geometry().top());
}

// Three ways for the user to give up, all held to the same log and the same result.
void tst_ProgressWindow::cancelStopsTheRunBetweenBatches_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Cancel") << "button";
    QTest::newRow("Escape") << "escape";
    QTest::newRow("close box") << "close";
}

void tst_ProgressWindow::cancelStopsTheRunBetweenBatches()
{
    QFETCH(QString, how);
    QWidget caller;
    caller.show();
    ScriptedRun script;
    QPointer<ProgressWindow> window =
        new ProgressWindow(*m_positions, QString::fromLatin1(kSection), kExporting, script.run(), &caller);
    QSignalSpy finished(window.data(), &ProgressWindow::progressFinished);
    QString shown;
    connect(window, &ProgressWindow::batchDone, this, [&] {
        // The handler runs inside the second batchDone, between batch 2 and batch 3, so a cancel
        // that works leaves exactly two steps in the log.
        if (script.stepped != 2)
            return;
        // Taken before cancelling, so it is the text of the finished batch: 2 * 100 / 4 gives 50.
        shown = window->percentText()->text();
        if (how == QLatin1String("button"))
            QTest::mouseClick(window->cancelButton(), Qt::LeftButton);
        else if (how == QLatin1String("escape"))
            QTest::keyClick(window, Qt::Key_Escape);
        else
            window->close();
    });
    window->start();
    QVERIFY(finished.wait());
    QCOMPARE(finished.first().first().value<ProgressEnd>(), ProgressEnd::Cancelled);
    QCOMPARE(script.log, (QStringList{"begin", "step", "step", "cancel", "end"}));
    QCOMPARE(shown, QStringLiteral("50% Complete"));
    QVERIFY(caller.isEnabled());
    QTRY_VERIFY(!window);
}

void tst_ProgressWindow::cancelDuringABatchWaitsForItsEnd()
{
    ScriptedRun script;
    // The window needs script.run() to be built, while `during` needs the window. Capturing the
    // pointer by reference solves this, as it is set before start() lets any batch run.
    ProgressWindow* window = nullptr;
    // Cancel pressed while the second batch shows a message: the batch is finished first.
    script.during = [&](int batch) {
        if (batch == 2)
            window->cancelButton()->click();
    };
    window =
        new ProgressWindow(*m_positions, QString::fromLatin1(kSection), kExporting, script.run(), nullptr);
    QSignalSpy finished(window, &ProgressWindow::progressFinished);
    // No bar value is -1, so the check at the end would also fail if batchDone never came.
    int shown = -1;
    connect(window, &ProgressWindow::batchDone, this, [&] { shown = window->progressBar()->value(); });
    window->start();
    QVERIFY(finished.wait());
    QCOMPARE(finished.first().first().value<ProgressEnd>(), ProgressEnd::Cancelled);
    QCOMPARE(script.log, (QStringList{"begin", "step", "step", "cancel", "end"}));
    // Batch 1 leaves 25, so 50 shows that batchDone was still sent for the second batch, although
    // Cancel was pressed inside it.
    QCOMPARE(shown, 50);
}

// The waiting batch counts as one of the four, so the answered run has three steps after "ask";
// the cancelled run has none.
void tst_ProgressWindow::waitingBatchGoesOnOnceAnswered_data()
{
    QTest::addColumn<bool>("cancelWhileAsking");
    QTest::addColumn<QStringList>("log");
    QTest::newRow("answered") << false << QStringList{"begin", "step", "ask", "step", "step", "step", "end"};
    QTest::newRow("cancelled while asking") << true << QStringList{"begin", "step", "ask", "cancel", "end"};
}

void tst_ProgressWindow::waitingBatchGoesOnOnceAnswered()
{
    QFETCH(bool, cancelWhileAsking);
    QFETCH(QStringList, log);
    ScriptedRun script;
    script.asking = {1};
    auto* window =
        new ProgressWindow(*m_positions, QString::fromLatin1(kSection), kExporting, script.run(), nullptr);
    QSignalSpy finished(window, &ProgressWindow::progressFinished);
    QSignalSpy batches(window, &ProgressWindow::batchDone);
    window->start();
    // A batch that answers Waiting sends batchDone too, so this returns after batch 1.
    QVERIFY(batches.wait());
    // Nothing goes on while the user is asked.
    QTest::qWait(20);
    QCOMPARE(script.stepped, 1);
    QVERIFY(finished.isEmpty());
    if (cancelWhileAsking) {
        // Rejecting while the question is open does not end the run: progressFinished stays unsent
        // until resume() is called.
        window->reject();
        QVERIFY(finished.isEmpty());
    }
    // Needed in both rows: it either goes on with batch 2 or lets the pending cancel take effect.
    window->resume();
    // Works whether the signal is sent inside resume() or later; QSignalSpy::wait() would miss one
    // that had already been sent.
    QTRY_COMPARE(finished.size(), 1);
    QCOMPARE(script.log, log);
}

void tst_ProgressWindow::runThatCannotBeginEndsAtOnce()
{
    QWidget caller;
    caller.show();
    ScriptedRun script;
    script.begins = false;
    QPointer<ProgressWindow> window =
        new ProgressWindow(*m_positions, QString::fromLatin1(kSection), kExporting, script.run(), &caller);
    QSignalSpy finished(window.data(), &ProgressWindow::progressFinished);
    QSignalSpy batches(window.data(), &ProgressWindow::batchDone);
    window->start();
    // wait() counts only signals that arrive after it is called, so the end is announced after
    // start() has returned, not from within it.
    QVERIFY(finished.wait());
    // The end call is made even though begin failed, with no step and no batchDone before it.
    QCOMPARE(script.log, (QStringList{"begin", "end"}));
    QVERIFY(batches.isEmpty());
    QVERIFY(caller.isEnabled());
    QTRY_VERIFY(!window);
}

void tst_ProgressWindow::frameWindowClosesItselfAtTheEnd()
{
    ScriptedRun script;
    // This constructor takes no store, section or caller. The window is a local variable and is
    // read after the run, so closing may only hide it, not delete it.
    ProgressWindow window({.title = QStringLiteral("Report Progress..."),
                           .startText = QStringLiteral("0% Complete"),
                           .percentSuffix = QStringLiteral("% Complete")},
                          script.run());
    QSignalSpy finished(&window, &ProgressWindow::progressFinished);
    window.start();
    QVERIFY(!window.isVisible()); // the frame shows it
    // In a dialog an autoDefault button can be pressed by Enter, which here would cancel the run.
    QVERIFY(!window.cancelButton()->autoDefault());
    window.show();
    QCOMPARE(window.windowTitle(), QStringLiteral("Report Progress..."));
    QCOMPARE(window.lineText()->text(), QString());
    QCOMPARE(window.percentText()->text(), QStringLiteral("0% Complete"));
    QVERIFY(finished.wait());
    QCOMPARE(window.percentText()->text(), QStringLiteral("100% Complete"));
    QVERIFY(!window.isVisible());
    // The window was never given the store, so closing it leaves no place behind.
    QVERIFY(!m_positions->restore(QString::fromLatin1(kSection)).geometry.has_value());
    QCOMPARE(script.log, (QStringList{"begin", "step", "step", "step", "step", "end"}));
}

QTEST_MAIN(tst_ProgressWindow)
#include "tst_ProgressWindow.moc"
