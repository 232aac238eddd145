#pragma once
// The cloud-platform client as the shell's footer reaches it: its link state.
// The remote-control service installs its client here; until then there is
// no link (state 0).
#include "shell/OvInstalledSeam.h"

class OvWebSocketManager : public OvInstalledSeam<OvWebSocketManager>
{
public:
    // 0 none, 1 connecting, 2 disconnected, 3 connected, 4 registration
    // failed.
    enum CloudState { NoCloud = 0, Connecting = 1, Disconnected = 2, Connected = 3, RegistrationFailed = 4 };
    // Bus message: the cloud state changed.
    enum Message { CloudStateChanged = 2610 };

    virtual ~OvWebSocketManager() = default;
    virtual int cloudState() const { return NoCloud; }
};
