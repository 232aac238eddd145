#pragma once
// The remote-control service's listening server, named "OrvanaServer": plain
// ws, or wss with the certificate the settings name.
#include <QWebSocketServer>

class OvWebSocketServer : public QWebSocketServer
{
    Q_OBJECT
public:
    OvWebSocketServer(SslMode mode, QObject *parent);
};
