#pragma once
// The play state of one relative count, kept by the program file item that
// shows the timer: the end (counting down) or start (counting up) of the
// count, the last value shown, and whether it runs, is paused or stopped.
#include <QDateTime>

struct OvTimerState
{
    QDateTime time;
    qint64 seconds = 0;
    bool running = false;
    bool paused = false;
    bool stopped = false;
};
