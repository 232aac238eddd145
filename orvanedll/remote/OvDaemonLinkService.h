#pragma once
// The daemon link as the shell reaches it: the process-wide link owner
// (OvDaemonLib::OvDaemonOrvaneNetwork) behind the shell's OvDaemonLink
// seam. Loading the library installs it; the early start-up list starts
// the link once every early singleton exists.
#include "remote/OvDaemonLink.h"

class OvDaemonLinkService : public OvDaemonLink
{
public:
    static OvDaemonLinkService &shared();

    // Installs the service as the shell's link and starts the link.
    static void installAndStart();

    bool isConnected() const override;
    void sendCommand(int type, const OvDataPack &pack) override;
    void stop() override;
};
