#pragma once
// Where provider slot 12 finds the program manager: the manager enters
// itself here while it lives, so the provider needs nothing else of the
// programs area.
#include <atomic>

class OvProgramManager;

class OvProgramManagerSlot
{
public:
    static OvProgramManager *current() { return slot().load(std::memory_order_acquire); }
    static void set(OvProgramManager *manager) { slot().store(manager, std::memory_order_release); }

private:
    static std::atomic<OvProgramManager *> &slot()
    {
        static std::atomic<OvProgramManager *> manager{nullptr};
        return manager;
    }
};
