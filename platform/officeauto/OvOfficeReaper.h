#pragma once
// A small process beside the runner that ends the runner's private office
// (its whole process group) and the show's display server when the runner
// dies without ending them, killed or crashed. A parent-death signal is not
// enough: it reaches soffice's launcher only, and the office proper is the
// launcher's child. The reaper learns what to end over a socket whose other
// end only the runner holds; that end closing, however the runner ended,
// is its signal.
#include <QtGlobal>

class OvOfficeReaper
{
public:
    // What is to be ended should the runner die from now on (0: nothing).
    // The reaper starts the first time there is something to end.
    static void watch(qint64 officeGroup, qint64 displayServer);
    // The reaper's process id; 0 while none runs.
    static qint64 reaperPid();
};
