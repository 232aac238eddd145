#pragma once
// Waits on the main thread for something that comes through the event loop
// (a capture's outcome the render thread hands back, the stations' answers,
// a switch's end), while the loop turns without user input: the window
// paints, timers and sockets are served, and a posted or received command
// runs only after the command running now (the command manager holds them
// back). For a command's redo that must not go on before the thing came,
// yet must not hold the window meanwhile. Between events the thread sleeps.
// Main thread only.
#include <functional>

class OvTurningWait
{
public:
    // True when `done` held within timeoutMs (it is asked at least once).
    static bool until(const std::function<bool()> &done, int timeoutMs);
};
