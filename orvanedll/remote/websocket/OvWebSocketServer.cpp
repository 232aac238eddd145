#include "remote/websocket/OvWebSocketServer.h"

OvWebSocketServer::OvWebSocketServer(SslMode mode, QObject *parent)
    : QWebSocketServer(QStringLiteral("OrvanaServer"), mode, parent)
{
}
