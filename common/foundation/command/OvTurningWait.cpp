#include "command/OvTurningWait.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

namespace {
// Wakes the sleeping loop to look at the time.
constexpr int tickMs = 20;
} // namespace

bool OvTurningWait::until(const std::function<bool()> &done, int timeoutMs)
{
    if (done())
        return true;
    QElapsedTimer waited;
    waited.start();
    QTimer tick;
    tick.start(tickMs);
    while (!done()) {
        if (waited.elapsed() >= timeoutMs)
            return done();
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::ExcludeUserInputEvents);
    }
    return true;
}
