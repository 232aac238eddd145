#pragma once
// A drag with the system pointer on a real X display, as a person makes it:
// xdotool presses at `from`, moves there in steps and releases at `to`. One
// xdotool run does it all while this program goes on with its events: a
// drag runs its own loop until the release, which must not wait for this
// program. Header-only, like the other helpers of this folder.
#include <QPoint>
#include <QProcess>
#include <QStringList>
#include <QTest>

#include <functional>

#include "support/OvWaitUntil.h"

namespace OvTest {

// `landed` names what the drop brings about: the wait after the gesture
// lasts until it holds (a loaded machine may serve the drop late), or up to
// 30 s. Without it the wait is a fixed 300 ms.
inline void dragWithPointer(const QPoint &from, const QPoint &to, const std::function<bool()> &landed = {})
{
    QStringList steps{"mousemove", QString::number(from.x()), QString::number(from.y()), "mousedown", "1"};
    for (int step = 1; step <= 12; ++step) {
        const QPoint at = from + (to - from) * step / 12;
        steps << "sleep" << "0.05" << "mousemove" << QString::number(at.x()) << QString::number(at.y());
    }
    steps << "sleep" << "0.2" << "mouseup" << "1";
    QProcess run;
    run.start(QStringLiteral("xdotool"), steps);
    for (int turn = 0; turn < 200 && run.state() != QProcess::NotRunning; ++turn)
        QTest::qWait(25);
    if (landed)
        turnEventsUntil(landed, 30000);
    else
        QTest::qWait(300);
}

}
