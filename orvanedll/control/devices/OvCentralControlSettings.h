#pragma once
// The settings that decide who may drive the server over UDP and where it
// listens: the controller "ControlAddress", the extra senders of
// "CentralControlAllowedSenders" (addresses separated by commas, semicolons
// or spaces), the interface of "CentralControlBindAddress" (every interface
// while empty) and the switch "CentralControlTextCommands" of port 3040.
// This machine (127.0.0.1, ::1) is always allowed; other loopback
// addresses are not, so a local program can stand in for a stranger.
//
// What a console may do beyond the show: power the machine off
// ("CentralControlAllowPowerOff") and delete pre-plans
// ("CentralControlAllowDelete"), both off unless turned on; and the codec
// of the names it is sent ("CentralControlNameCodec", GBK when empty).
#include <QHostAddress>
#include <QString>
#include <QStringList>

class OvCentralControlSettings
{
public:
    static inline const QString controlAddressKey = QStringLiteral("ControlAddress");
    static inline const QString allowedSendersKey = QStringLiteral("CentralControlAllowedSenders");
    static inline const QString bindAddressKey = QStringLiteral("CentralControlBindAddress");
    static inline const QString textCommandsKey = QStringLiteral("CentralControlTextCommands");
    static inline const QString roleKey = QStringLiteral("OrvaneDeviceRole");
    static inline const QString allowPowerOffKey = QStringLiteral("CentralControlAllowPowerOff");
    static inline const QString allowDeleteKey = QStringLiteral("CentralControlAllowDelete");
    static inline const QString nameCodecKey = QStringLiteral("CentralControlNameCodec");

    static QString controlAddress();
    static QStringList allowedSenders();
    static bool isAllowedSender(const QHostAddress &sender);
    // Any for an empty or unreadable setting.
    static QHostAddress bindAddress();
    static bool textCommandsOn();
    static int deviceRole();
    static bool allowPowerOff();
    static bool allowDelete();
    // The codec name as stored; empty means the default.
    static QString nameCodec();
};
