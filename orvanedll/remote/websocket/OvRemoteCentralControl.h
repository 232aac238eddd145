#pragma once
// The central-control commands of remote clients, through the manager of
// provider slot 29: the module list a client shows, and running one of its
// commands. A command runs only for a client signed in as administrator or
// central control, and only when a visible module holds it (same
// connection, send type, target and text, a splicer's placeholders filled
// with ids); the reply's "code" is 1 when it was sent and 0 otherwise.
// The two pictures a client shows go as PNG in Base64: the platform name
// and the logo, "CustomeLog.png" standing for the program's own icon.
#include "control/centralcontrol/OvCCtrlCommandSender.h"

#include <QJsonObject>
#include <QString>

class OvRemoteCentralControl
{
public:
    // The manager's {"ModuleList": [...]}; empty while there is none.
    static QJsonObject moduleListConfiguration();
    static QString executeCommand(const QJsonObject &request, int loginMode, const QString &id);
    // {"name", "logo"}; empty texts for a picture that cannot be read.
    static QJsonObject pictures();
    static QString picturesReply(const QString &id);
    // The request's "params" as a send request; data bits 8, stop bit 1
    // and no parity when they are missing.
    static CentralControl::st_CommonCmdSendStru sendRequestOf(const QJsonObject &params);
};
