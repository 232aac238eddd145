#pragma once
// Waits on the main thread for something that comes through the event loop
// (a capture's outcome the render thread hands back), while the loop turns
// without user input: the window paints, timers and sockets are served,
// and a posted or received command runs only after the command running now
// (the command manager holds them back), as during a lock-step wait. For a
// command's redo that must not change the stage again before the render
// thread has taken its picture, yet must not hold the window meanwhile.
// Between events the thread sleeps. Main thread only.
#include <functional>

class OvTurningWait
{
public:
    // True when `done` held within timeoutMs (it is asked at least once).
    static bool until(const std::function<bool()> &done, int timeoutMs);
};
