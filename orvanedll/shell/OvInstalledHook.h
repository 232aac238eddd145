#pragma once
// A function that the subsystem behind a hook installs at library load (a
// maker, an appender); until then, and after install(nullptr), the hook
// holds none. The owner type tells apart hooks of one function type.
// Installed before the application starts, read on the main thread.
template <typename Function, typename Owner>
class OvInstalledHook
{
public:
    static void install(Function function) { slot() = function; }
    static Function installed() { return slot(); }

private:
    static Function &slot()
    {
        static Function function = nullptr;
        return function;
    }
};
