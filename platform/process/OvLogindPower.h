#pragma once
// The power layer on systemd-logind (org.freedesktop.login1 on the system bus),
// with the desktop's screen saver (org.freedesktop.ScreenSaver on the session
// bus) for the displays.
#include "process/OvPowerControl.h"

#include <QString>

class OvLogindPower : public OvPowerControl
{
public:
    Permission canPowerOff() override;
    Permission canReboot() override;
    bool powerOff(QString* error) override;
    bool reboot(QString* error) override;
    std::unique_ptr<OvKeepAwake> keepAwake(const QString& who, const QString& why,
                                           QString* error) override;
    // Through org.freedesktop.ScreenSaver on the session bus.
    std::unique_ptr<OvKeepAwake> keepDisplayAwake(const QString& who, const QString& why,
                                                  QString* error) override;

    // logind's answers to CanPowerOff/CanReboot: "yes", "challenge", "no", "na".
    static Permission permissionFromAnswer(const QString& answer);

private:
    Permission ask(const char* method);
    bool act(const char* method, QString* error);
};
