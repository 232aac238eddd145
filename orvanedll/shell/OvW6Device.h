#pragma once
// The device object of the W6 device manager: the maker's library opens the
// connection to a J4 video console. The device-linkage subsystem installs it;
// until then there is none and no connection is attempted. The results of
// the open operations are not used. Main thread only.
#include <array>

// How the W6 device reaches the J4 console ("J4ConnectModeWithW6").
enum E_W6ConnectMode { W6ConnectNetwork = 0, W6ConnectSerial = 1 };

class OvW6Device
{
public:
    using Address = std::array<int, 4>;

    virtual ~OvW6Device() = default;

    // The installed device object, or null.
    static OvW6Device *shared();
    // Installs `device` (not owned); null removes it.
    static void install(OvW6Device *device);

    virtual void openSerial(int portNumber, int baudRate) = 0;
    virtual void openNetwork(const Address &device, const Address &local, int port) = 0;
};
