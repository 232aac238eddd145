#pragma once
// Switching the machine off or restarting it, and keeping it awake. Callers
// reach the system's implementation through OvPowerControl::system(); tests
// put a fake in its place with setSystem(), so no test ever powers anything off.
#include <QString>
#include <memory>

// Held while the machine must not sleep or blank; releasing it lifts the block.
class OvKeepAwake
{
public:
    virtual ~OvKeepAwake() = default;
};

class OvPowerControl
{
public:
    enum class Permission {
        Allowed,        // may be done at once
        NeedsConsent,   // possible only after a user authenticates
        Denied,
        NotAvailable,   // no power service on this system
    };

    virtual ~OvPowerControl() = default;

    virtual Permission canPowerOff() = 0;
    virtual Permission canReboot() = 0;
    // Ask the system to power off / restart; false (and the reason) when it refused.
    virtual bool powerOff(QString* error) = 0;
    virtual bool reboot(QString* error) = 0;
    // Blocks sleep and idle actions while the returned object lives; null on failure.
    virtual std::unique_ptr<OvKeepAwake> keepAwake(const QString& who, const QString& why,
                                                   QString* error) = 0;
    // Keeps the displays from blanking while the returned object lives (the
    // desktop's screen saver); null, with the reason, where no desktop
    // offers it.
    virtual std::unique_ptr<OvKeepAwake> keepDisplayAwake(const QString& who, const QString& why,
                                                          QString* error);

    static QString permissionText(Permission permission);

    // The power layer in use: systemd-logind unless a replacement was set.
    static OvPowerControl* system();
    // Puts a replacement in place (not owned); nullptr goes back to the system's.
    static void setSystem(OvPowerControl* replacement);
};
