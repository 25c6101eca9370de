#pragma once

#include "gui/common/ProgressWindow.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

namespace zendrel::test {

// Catches the progress window that a window opens modal to itself as it shows, before its first batch,
// and keeps what it showed: a short run can be over before the test next looks. whenShown, when set, is
// called then, to look at the caller. With Cancel, it presses the window's Cancel once its first batch
// is done.
class ProgressWindowCatcher : public QObject
{
    Q_OBJECT

public:
    enum class FirstBatch
    {
        GoOn,
        Cancel
    };

    explicit ProgressWindowCatcher(QWidget& caller, FirstBatch firstBatch = FirstBatch::GoOn);
    ~ProgressWindowCatcher() override;

    ProgressWindow* window() const { return m_window; }
    bool caught() const { return m_caught; }

    std::function<void()> whenShown;

    // As the window opened.
    QString title;
    QString line;
    QString startPercent;
    bool callerDisabled = false;
    // Once the first batch was done, and once the run was over.
    QString percentAfterFirstBatch;
    int barAtEnd = -1;
    QString percentAtEnd;
    bool finished = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void catchWindow(ProgressWindow& window);

    QWidget& m_caller;
    FirstBatch m_firstBatch;
    QPointer<ProgressWindow> m_window;
    bool m_caught = false;
};

} // namespace zendrel::test
