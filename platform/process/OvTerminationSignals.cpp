#include "process/OvTerminationSignals.h"

#include "process/OvProcessLogging.h"

#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int caught[] = {SIGTERM, SIGINT, SIGHUP};
// The pipe from the handler to the notifier; one installation at a time.
int wakePipe[2] = {-1, -1};
std::atomic<bool> installed{false};

extern "C" void onTerminationSignal(int number)
{
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(number);
    // Nothing else is safe here; a full pipe already holds a wake-up.
    [[maybe_unused]] const ssize_t written = ::write(wakePipe[1], &byte, 1);
    errno = saved;
}

} // namespace

OvTerminationSignals::OvTerminationSignals(QObject *parent)
    : QObject(parent)
{
    if (installed.exchange(true)) {
        qCWarning(lcOvProcess) << "Termination signals are already followed elsewhere";
        return;
    }
    if (::pipe2(wakePipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        qCWarning(lcOvProcess) << "No pipe for termination signals:" << std::strerror(errno);
        installed = false;
        return;
    }
    struct sigaction action {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int number : caught) {
        struct sigaction before {};
        if (::sigaction(number, nullptr, &before) == 0 && before.sa_handler == SIG_IGN)
            continue;
        ::sigaction(number, &action, nullptr);
    }
    notifier = new QSocketNotifier(wakePipe[0], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &OvTerminationSignals::onSignal);
}

OvTerminationSignals::~OvTerminationSignals()
{
    if (!notifier)
        return;
    for (int number : caught) {
        struct sigaction current {};
        if (::sigaction(number, nullptr, &current) == 0 && current.sa_handler == onTerminationSignal)
            ::signal(number, SIG_DFL);
    }
    delete notifier;
    ::close(wakePipe[0]);
    ::close(wakePipe[1]);
    wakePipe[0] = wakePipe[1] = -1;
    installed = false;
}

void OvTerminationSignals::onSignal()
{
    unsigned char byte = 0;
    while (::read(wakePipe[0], &byte, 1) == 1) {
        if (announced)
            continue;
        announced = true;
        qCInfo(lcOvProcess) << "Ending on signal" << int(byte);
        emit terminationRequested(int(byte));
    }
}
