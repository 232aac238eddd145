#pragma once
// One frame a remote-control connection sent, as the service hands it to the
// host's message receiver (which takes ownership).
#include <QByteArray>
#include <QString>

class QWebSocket;

struct OvRemoteMessage
{
    enum Kind : quint8 { Text = 0, Binary = 1 };

    quint8 kind = Text;
    QWebSocket *socket = nullptr;  // the connection the frame came from
    QString text;                  // a text frame's text
    QByteArray data;               // a binary frame's bytes
};
