#pragma once
// Ends this process's helper processes when it dies without ending them
// itself (SIGKILL, a crash): a small reaper process, forked once, holds the
// read end of a pipe whose only write end is ours. The pids it is told
// about are ended when that pipe closes, which the kernel does as this
// process dies. Each watched place holds one pid (a negative one names a
// process group); 0 forgets it, so that only what still belongs to us is
// ever ended. A shared-memory segment of ours that our own end can no
// longer remove goes with them.
#include <QtGlobal>

class OvChildReaper
{
public:
    static constexpr int places = 4;

    // Starts the reaper unless it runs; false when it cannot start.
    static bool start();
    // Has the reaper end `pid` (a process group when negative) with
    // SIGKILL should this process die first; 0 forgets the place.
    static bool watch(int place, qint64 pid);
    // Has the reaper remove the System V shared-memory segment `systemId`
    // should this process die first, once no process holds it any more
    // (the ended ones are waited for a little; one still held is left to
    // its last holder, whose detach removes it); -1 forgets it.
    static bool removeSegmentAtEnd(int systemId);
    // The reaper's pid; 0 when it does not run.
    static qint64 reaperPid();

private:
    static bool send(int place, qint64 value);
};
