#include "features/creation/OvScreenRepaint.h"

#include <QCoreApplication>
#include <QElapsedTimer>

void waitForScreenRepaint()
{
    constexpr int settleMs = 60;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < settleMs)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, settleMs);
}
