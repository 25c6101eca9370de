#pragma once

#include <QObject>

namespace zendrel::test {

// Holds every progress window of the program where it is while it lives: the timer that runs each
// next batch never fires, so a run stays open before its first batch, as a long run would, and the
// window can be looked at and used. A window finished meanwhile (Cancel, the frame closed) goes as
// it would.
class ProgressHold : public QObject
{
    Q_OBJECT

public:
    ProgressHold();
    ~ProgressHold() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace zendrel::test
