#pragma once
// Questions about output windows asked from any thread (the engine sizes its
// window targets by them): one connection of the process, behind a lock.
class GlWindowQuery {
public:
    // The client size of an X window; false for a window that does not exist.
    static bool clientSize(unsigned long window, int* width, int* height);
};
