#include "OvRemoteRoute.h"

#include <QJsonDocument>
#include <QJsonParseError>

OvRemoteRoute OvRemoteRoute::of(const QString &text, bool fromSignedInClient, int loginMode)
{
    OvRemoteRoute route;
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return route;
    route.request = document.object();
    route.identificationID = route.request.value(QStringLiteral("identificationID")).toString();
    const QJsonValue name = route.request.value(QStringLiteral("OrvaneMsg"));
    if (!name.isString()) {
        route.outcome = NoName;
        return route;
    }
    route.requestName = name.toString();
    route.command = OvRemoteCommandTable::find(route.requestName);
    if (!route.command)
        route.outcome = UnknownCommand;
    else if (!fromSignedInClient && !route.command->beforeSignIn)
        route.outcome = NotSignedIn;
    else if (fromSignedInClient && !route.command->beforeSignIn && !(route.command->modes & loginMode))
        route.outcome = ModeRefused;
    else
        route.outcome = Run;
    return route;
}

QByteArray OvRemoteRoute::operation() const
{
    return command ? QByteArray("onRespone") + command->name : QByteArray();
}

QJsonObject OvRemoteRoute::modeRefusal() const
{
    return {{QStringLiteral("OrvaneMsg"), requestName},
            {QStringLiteral("identificationID"), identificationID},
            {QStringLiteral("code"), 0},
            {QStringLiteral("data"),
             QJsonObject{{QStringLiteral("error"), 0}, {QStringLiteral("msg"), QStringLiteral("当前模式不支持该操作")}}}};
}

const char *OvRemoteRoute::outcomeName(Outcome outcome)
{
    switch (outcome) {
    case Run: return "run";
    case NotJson: return "not a JSON object";
    case NoName: return "no OrvaneMsg";
    case UnknownCommand: return "unknown command";
    case NotSignedIn: return "not signed in";
    case ModeRefused: return "login mode refused";
    }
    return "?";
}
