#pragma once
// The install point of a seam: the subsystem behind it installs its object
// (not owned); until then, and after install(nullptr), the class's own
// built-in object answers. Safe to read from any thread.
#include <atomic>

template <class Seam>
class OvInstalledSeam
{
public:
    static Seam *shared()
    {
        static Seam builtIn;
        Seam *installed = slot().load();
        return installed ? installed : &builtIn;
    }
    static void install(Seam *seam) { slot().store(seam); }
    // Whether the subsystem behind the seam has installed itself.
    static bool isInstalled() { return slot().load() != nullptr; }

private:
    static std::atomic<Seam *> &slot()
    {
        static std::atomic<Seam *> installed{nullptr};
        return installed;
    }
};
