/*
 * Carries SIGTERM out of signal context into Qt's event loop by way of a pipe. The handler writes
 * to one end, a notifier watches the other, and drain() empties it before emitting requested().
 * The pipe and the saved action are globals because a signal handler receives no object; the pipe
 * is kept for later instances.
 */
#include "platform/TerminationSignal.h"

#include <QSocketNotifier>

#ifdef Q_OS_UNIX
#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace zendrel {

#ifdef Q_OS_UNIX

namespace {

int g_pipe[2] = {-1, -1};
struct sigaction g_previous;

extern "C" void onTerminate(int)
{
    const char byte = 1;
    // Nothing else is safe here; a full pipe already holds a pending request.
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[1], &byte, 1);
}

} // namespace

TerminationSignal::TerminationSignal(QObject* parent) : QObject(parent)
{
    if (g_pipe[0] < 0) {
        if (::pipe(g_pipe) != 0)
            return;
        for (int fd : g_pipe) {
            ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
            ::fcntl(fd, F_SETFD, FD_CLOEXEC);
        }
    }
    // The notifier is made before the handler is installed. A failed pipe() leaves it null, which
    // tells the destructor that there is no handler to put back.
    m_notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignal::drain);

    struct sigaction action = {};
    action.sa_handler = onTerminate;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, &g_previous);
}

TerminationSignal::~TerminationSignal()
{
    if (m_notifier)
        ::sigaction(SIGTERM, &g_previous, nullptr);
}

void TerminationSignal::drain()
{
    char bytes[64];
    // Reading until the pipe is empty folds several waiting signals into one requested().
    while (::read(g_pipe[0], bytes, sizeof bytes) > 0) {
    }
    emit requested();
}

#else

TerminationSignal::TerminationSignal(QObject* parent) : QObject(parent) {}

TerminationSignal::~TerminationSignal() = default;

#endif

} // namespace zendrel
