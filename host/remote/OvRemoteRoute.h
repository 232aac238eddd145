#pragma once
// Where one remote-control text frame goes: parsed as a JSON object, looked
// up by its "OrvaneMsg" in the command table, and checked against the
// connection's sign-in and login mode. Only a run outcome reaches a handler;
// a refused mode is answered, everything else is dropped without a reply.
#include "OvRemoteCommandTable.h"

#include <QJsonObject>
#include <QString>

class OvRemoteRoute
{
public:
    enum Outcome {
        Run,             // call the command's handler operation
        NotJson,         // the text is no JSON object
        NoName,          // the object has no text "OrvaneMsg"
        UnknownCommand,  // no command has that name
        NotSignedIn,     // only sign-in is open before sign-in
        ModeRefused,     // the login mode may not send the command
    };

    static OvRemoteRoute of(const QString &text, bool fromSignedInClient, int loginMode);

    Outcome outcome = NotJson;
    QJsonObject request;
    QString requestName;
    QString identificationID;
    const OvRemoteCommand *command = nullptr;

    // The handler operation's name ("onResponeHeartBeat").
    QByteArray operation() const;
    // The answer to a refused mode: "code" 0, "data" {"error" 0, "msg"}.
    QJsonObject modeRefusal() const;
    static const char *outcomeName(Outcome outcome);
};
