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

namespace OvTest {

inline void dragWithPointer(const QPoint &from, const QPoint &to)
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
    QTest::qWait(300);
}

}
