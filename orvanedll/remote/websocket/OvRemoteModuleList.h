#pragma once
// The central-control modules as the remote client reads them: the
// manager's configuration object with its "ModuleList" rebuilt, the server
// entry (this program) first, then every visible module. A module whose
// "enableCmd" is there and not true is sent with empty "commands"; one whose
// "enableAudioMap" is there and not true with an empty audio matrix.
#include <QJsonObject>

class OvRemoteModuleList
{
public:
    // The server's own entry.
    static QJsonObject serverEntry();
    // The configuration object as the client reads it.
    static QJsonObject build(QJsonObject configuration);

private:
    static void emptyCommands(QJsonObject &module);
};
