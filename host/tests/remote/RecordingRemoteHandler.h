#pragma once
// A handler object that records every call the receiver makes by name, with
// the identificationID set at the time, and answers with a fixed text.
#include "shell/OvWebSocketManager.h"

#include <QJsonObject>
#include <QObject>
#include <QStringList>

class QWebSocket;

class RecordingRemoteHandler : public QObject
{
    Q_OBJECT
public:
    QStringList calls;       // "<operation> <identificationID>"
    QList<QWebSocket *> sockets;
    QJsonObject lastRequest;
    QString answer = QStringLiteral("{\"answer\": 1}");

    Q_INVOKABLE void setIdentificationID(const QString &id) { identificationID = id; }
    Q_INVOKABLE QString onResponeAuthentication(const QJsonObject &request, QWebSocket *socket)
    {
        sockets.append(socket);
        return record("Authentication", request);
    }
    Q_INVOKABLE QString onResponeHeartBeat(const QJsonObject &request) { return record("HeartBeat", request); }
    Q_INVOKABLE QString onResponePlay(const QJsonObject &request) { return record("Play", request); }

private:
    QString record(const char *operation, const QJsonObject &request)
    {
        calls.append(QLatin1String(operation) + QLatin1Char(' ') + identificationID);
        lastRequest = request;
        return answer;
    }
    QString identificationID;
};

// The gate the receiver asks: which socket is signed in, in which mode.
class FixedRemoteGate : public OvWebSocketManager
{
public:
    QWebSocket *client = nullptr;
    int mode = Administrator;
    QWebSocket *signedInClient() const override { return client; }
    int loginMode() const override { return mode; }
};
