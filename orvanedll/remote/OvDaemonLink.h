#pragma once
// The link to the local daemon as the shell reaches it. The daemon-link
// subsystem installs its endpoint when it starts; until then there is none
// and the shell sends nothing. Main thread only.
#include "datapack/OvDataPack.h"

class OvDaemonLink
{
public:
    virtual ~OvDaemonLink() = default;

    // The installed link, or null.
    static OvDaemonLink *shared();
    // Installs `link` (not owned); null removes it.
    static void install(OvDaemonLink *link);

    virtual bool isConnected() const = 0;
    // Queues a command for the daemon.
    virtual void sendCommand(int type, const OvDataPack &pack) = 0;
    // Says goodbye to the daemon and ends the link.
    virtual void stop() = 0;
};
