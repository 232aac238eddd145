#pragma once
// One reply of a remote-control command as its handler builds it: the
// envelope ("OrvaneMsg", "identificationID", optional "code" and "data")
// and the request's "params", which reads as an empty object when missing
// or not an object.
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

class OvRemoteReply
{
public:
    OvRemoteReply(const QString &name, const QString &identificationID);

    static QJsonObject paramsOf(const QJsonObject &request);

    OvRemoteReply &code(int value);
    OvRemoteReply &data(const QJsonValue &value);
    // A key beside the envelope's (the replies that carry no "data").
    OvRemoteReply &field(const QString &key, const QJsonValue &value);
    // The indented rendering the client receives.
    QString text() const;

private:
    QJsonObject reply;
};
