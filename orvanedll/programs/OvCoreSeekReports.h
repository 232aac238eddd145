#pragma once
// The player core's reports that a program's seek is complete, counted per
// program core as they arrive on the core's status thread. A command that
// must not go on before its seek is done waits on this count, blocking the
// main thread for at most its time-out: it runs no events meanwhile, so no
// other command can run inside its redo. The program item learns of the
// same report later, through the bus.
#include <QtGlobal>

class OvCoreSeekReports
{
public:
    // Any thread: the core reported that this program core's seek is done.
    static void noteSeekComplete(const void *programCore);
    // Reports counted so far for the core.
    static quint64 count(const void *programCore);
    // Blocks until the core has more than `seen` reports or the time runs
    // out; true when it has.
    static bool waitPast(const void *programCore, quint64 seen, int timeoutMs);
    // The core went: its count is dropped.
    static void forget(const void *programCore);
};
