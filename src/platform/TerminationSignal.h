#pragma once

#include <QObject>

class QSocketNotifier;

namespace zendrel {

// Turns SIGTERM into the signal requested(), delivered by the event loop. The handler only writes one
// byte to a pipe; everything else happens in the slot. One instance at a time: it installs the handler
// when made and puts the previous one back when destroyed. Where the system has no SIGTERM it never
// fires.
class TerminationSignal : public QObject
{
    Q_OBJECT

public:
    explicit TerminationSignal(QObject* parent = nullptr);
    ~TerminationSignal() override;

signals:
    void requested();

private:
#ifdef Q_OS_UNIX
    void drain();
#endif

    QSocketNotifier* m_notifier = nullptr;
};

} // namespace zendrel
