#pragma once
// The scenes' daemon endpoints report as a daemon does, once a second,
// while the events turn until the scene is done.
#include "support/OvWaitUntil.h"

#include <QElapsedTimer>

#include <functional>

namespace OvDaemonTest {

inline void reportEachSecondUntil(const std::function<void()> &report, const std::function<bool()> &done, int ms)
{
    QElapsedTimer sinceReport;
    sinceReport.start();
    OvTest::turnEventsUntil(
        [&] {
            if (sinceReport.elapsed() >= 1000) {
                sinceReport.restart();
                report();
            }
            return done();
        },
        ms);
}

} // namespace OvDaemonTest
