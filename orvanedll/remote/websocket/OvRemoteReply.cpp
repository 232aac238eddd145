#include "remote/websocket/OvRemoteReply.h"

#include "remote/websocket/OvWebSocketService.h"

OvRemoteReply::OvRemoteReply(const QString &name, const QString &identificationID)
    : reply{{QStringLiteral("OrvaneMsg"), name}, {QStringLiteral("identificationID"), identificationID}}
{
}

QJsonObject OvRemoteReply::paramsOf(const QJsonObject &request)
{
    return request.value(QStringLiteral("params")).toObject();
}

OvRemoteReply &OvRemoteReply::code(int value)
{
    reply.insert(QStringLiteral("code"), value);
    return *this;
}

OvRemoteReply &OvRemoteReply::data(const QJsonValue &value)
{
    reply.insert(QStringLiteral("data"), value);
    return *this;
}

OvRemoteReply &OvRemoteReply::field(const QString &key, const QJsonValue &value)
{
    reply.insert(key, value);
    return *this;
}

QString OvRemoteReply::text() const
{
    return OvWebSocketService::render(reply);
}
