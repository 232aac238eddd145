#pragma once
// The rules every binding manager (OSC, DMX) applies before it calls a
// command: input acts only while a project is open; while editing is locked
// ("RT_Locked") only input whose matches include the lock command acts, and
// then all of its matches act; a binding's work mode (0 either, 1 real-time
// only, 2 pre-edit only) is compared with "RealMode". Read at every call.
#include <QList>

class OvBindingGate
{
public:
    static bool projectOpen();
    static bool isLocked();
    static bool lockAllows(const QList<int> &ids);
    static bool modeAllows(int mode);
    static bool passwordSet();
};
