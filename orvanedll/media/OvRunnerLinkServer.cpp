#include "media/OvRunnerLinkServer.h"

#include "media/OvCrossProcessTransfer.h"
#include "media/OvMediaLog.h"
#include "process/OvLocalPeer.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>
#include <QUuid>

OvRunnerLinkServer::OvRunnerLinkServer(QObject *parent)
    : QObject(parent)
{
}

OvRunnerLinkServer::~OvRunnerLinkServer()
{
    delete server;
}

bool OvRunnerLinkServer::listen()
{
    delete server;
    server = new QLocalServer;
    // The socket file is reachable by this user only.
    server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server, &QLocalServer::newConnection, this, &OvRunnerLinkServer::acceptConnections);
    const QString name = QUuid::createUuid().toString();
    if (!server->listen(name)) {
        qCWarning(lcMedia) << "runner links: cannot listen on" << name << ":" << server->errorString();
        return false;
    }
    return true;
}

QString OvRunnerLinkServer::serverName() const
{
    return server ? server->serverName() : QString();
}

QString OvRunnerLinkServer::addPendingLink(OvCrossProcessTransfer *transfer)
{
    const QString linkId = QUuid::createUuid().toString();
    pending.insert(linkId, transfer);
    connect(transfer, &QObject::destroyed, this, [this, linkId] { pending.remove(linkId); });
    return linkId;
}

void OvRunnerLinkServer::acceptConnections()
{
    while (QLocalSocket *socket = server->nextPendingConnection()) {
        if (!OvLocalPeer::isSameUser(socket->socketDescriptor())) {
            refuse(socket, QStringLiteral("the peer runs as another user"));
            continue;
        }
        auto *timer = new QTimer(socket);
        timer->setSingleShot(true);
        connect(timer, &QTimer::timeout, socket, [this, socket] {
            refuse(socket, QStringLiteral("no link id in time"));
        });
        timer->start(idTimeoutMs);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readLinkId(socket); });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        readLinkId(socket);
    }
}

void OvRunnerLinkServer::readLinkId(QLocalSocket *socket)
{
    if (socket->bytesAvailable() < linkIdLength)
        return;
    const QString linkId = QString::fromLocal8Bit(socket->read(linkIdLength));
    const QPointer<OvCrossProcessTransfer> transfer = pending.take(linkId);
    if (!transfer) {
        refuse(socket, QStringLiteral("unknown link id"));
        return;
    }
    // The socket now belongs to the link: drop the id reader's hooks.
    qDeleteAll(socket->findChildren<QTimer *>(QString(), Qt::FindDirectChildrenOnly));
    socket->disconnect(this);
    if (!transfer->attachSocket(socket, socket->readAll())) {
        refuse(socket, QStringLiteral("the link is ending"));
        return;
    }
    emit linkAttached(linkId);
}

void OvRunnerLinkServer::refuse(QLocalSocket *socket, const QString &why)
{
    qCWarning(lcMedia) << "runner links: connection closed:" << why;
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
    emit connectionRefused(why);
}
