#pragma once
// How the shell learns the state of the open project without depending on the
// project subsystem: the project manager installs a getter when it is made.
// Until then (and after it is removed) there is no project. Safe from any
// thread; the getter itself must be.
namespace OvProjectState {
enum State { None = 0, Loading = 1, Open = 2, Closing = 3 };
}

class OvProjectStateProbe
{
public:
    using Getter = int (*)();

    static void install(Getter getter);
    static int state();
    static bool isOpen() { return state() == OvProjectState::Open; }
    // Loading or closing.
    static bool isInTransition();
};
