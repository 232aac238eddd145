#include "app/OvApplication.h"

#include "engine/OvAssistantLog.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QWidget>

const char *const OvApplication::kServerName = "OvAssistantAPP";

OvApplication::OvApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
}

bool OvApplication::setupSingleInstance()
{
    const QString name = QString::fromLatin1(kServerName);
    {
        QLocalSocket probe;
        probe.connectToServer(name, QIODevice::ReadWrite);
        if (probe.waitForConnected(1000))
            return true;
    }
    server = new QLocalServer(this);
    // Only this user may connect; a socket left by a crashed instance would
    // make listen fail, and nobody answered on it.
    server->setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer::removeServer(name);
    if (!server->listen(name)) {
        qCWarning(lcAssistant) << "the single-instance guard cannot listen:" << server->errorString();
        return false;
    }
    connect(server, &QLocalServer::newConnection, this, &OvApplication::raiseWindow);
    return false;
}

void OvApplication::raiseWindow()
{
    // The connection is the whole message; it is never read.
    while (QLocalSocket *socket = server->nextPendingConnection())
        socket->deleteLater();
    if (!raised)
        return;
    raised->showNormal();
    raised->raise();
    raised->activateWindow();
}
