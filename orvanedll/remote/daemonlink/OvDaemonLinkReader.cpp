#include "remote/daemonlink/OvDaemonLinkReader.h"

#include "remote/daemonlink/OvDaemonLinkLog.h"
#include "remote/daemonlink/OvDaemonLinkRecords.h"
#include "remote/daemonlink/OvDaemonNetwork.h"

#include "datapack/OvDataPack.h"
#include "msgbus/OvMsgEngine.h"

#include <QMutexLocker>
#include <QThread>

#include <tuple>

namespace OvDaemonLib {

OvDaemonLinkReader::OvDaemonLinkReader(QLocalSocket *socket, OvDaemonNetwork *endpoint, quint64 connection,
                                       QObject *busSender, QThread *readThread)
    : socket(socket), receiveBuffer(OvDaemonNetwork::maxEnvelopeBytes), busSender(busSender), endpoint(endpoint),
      connection(connection)
{
    socket->setParent(this);
    connect(socket, &QLocalSocket::readyRead, this, &OvDaemonLinkReader::onReadyRead);
    connect(socket, &QLocalSocket::disconnected, this, &OvDaemonLinkReader::end);
    connect(socket, &QLocalSocket::errorOccurred, this, [this](QLocalSocket::LocalSocketError error) {
        forward([error](OvDaemonNetwork *link) { link->onError(error); });
    });
    moveToThread(readThread);
    // What arrived before the move is read on the reader's thread.
    QMetaObject::invokeMethod(this, &OvDaemonLinkReader::onReadyRead, Qt::QueuedConnection);
}

void OvDaemonLinkReader::release()
{
    {
        QMutexLocker locker(&attachedLock);
        endpoint = nullptr;
    }
    deleteLater();
}

void OvDaemonLinkReader::onReadyRead()
{
    if (ended)
        return;
    receiveBuffer.append(socket->readAll());
    QByteArray record;
    for (;;) {
        switch (receiveBuffer.next(&record)) {
        case OvEnvelopeReader::Status::Record:
            handleRecord(record);
            continue;
        case OvEnvelopeReader::Status::HeartBeat:
            continue;
        case OvEnvelopeReader::Status::Invalid:
            qCWarning(lcDaemonLink) << "Dropped a daemon-link record that is not Base64";
            continue;
        case OvEnvelopeReader::Status::Overflow:
            qCWarning(lcDaemonLink) << "A daemon-link record grew beyond" << OvDaemonNetwork::maxRecordBytes
                                    << "bytes; the connection is closed";
            socket->abort();
            end();
            return;
        case OvEnvelopeReader::Status::NeedMore:
            return;
        }
    }
}

void OvDaemonLinkReader::handleRecord(const QByteArray &record)
{
    qint32 kind = -1;
    if (!OvDaemonLinkRecords::kindOf(record, kind))
        return;
    switch (kind) {
    case OvDaemonLinkRecords::CommandKind:
        return postCommand(record);
    case OvDaemonLinkRecords::RequestKind:
        return forward([record](OvDaemonNetwork *link) { link->handleRequest(record); });
    case OvDaemonLinkRecords::ReplyKind:
        return forward([record](OvDaemonNetwork *link) { link->handleReply(record); });
    default:
        return;
    }
}

void OvDaemonLinkReader::postCommand(const QByteArray &record)
{
    OvDaemonLinkRecords::Command command;
    OvDataPack pack;
    QString problem;
    // The pack is read from the record in place: it copies what it keeps.
    if (!OvDaemonLinkRecords::readInPlace(record, command)
        || !OvDataPack::tryFromByteArray(command.payload, pack, &problem)) {
        qCWarning(lcDaemonLink).noquote() << "Dropped a daemon-link command that does not read:" << problem;
        return;
    }
    qCDebug(lcDaemonLink).noquote() << "[Command-Recv]" << " 消息类型:" << command.type << " 数据: 略";
    // The link state is this end's own word; a peer cannot post it.
    if (command.type == OvDaemonNetwork::LinkState || !OvMsgEngine::isValidId(command.type)) {
        qCWarning(lcDaemonLink) << "Dropped a daemon-link command of type" << command.type;
        return;
    }
    QMutexLocker locker(&attachedLock);
    if (endpoint)
        OvMsgEngine::instance()->sendMessage(busSender, command.type,
                                             std::tuple<int, OvDataPack>(command.type, pack), true);
}

void OvDaemonLinkReader::forward(std::function<void(OvDaemonNetwork *)> call)
{
    QMutexLocker locker(&attachedLock);
    if (!endpoint)
        return;
    OvDaemonNetwork *link = endpoint;
    // Queued on the link thread; a call still queued when the endpoint goes
    // goes with it, and one that comes after its connection was let go is
    // dropped there, so it cannot touch the next connection.
    QMetaObject::invokeMethod(
        link,
        [link, connection = connection, call = std::move(call)] {
            if (link->connection == connection)
                call(link);
        },
        Qt::QueuedConnection);
}

void OvDaemonLinkReader::end()
{
    if (ended)
        return;
    ended = true;
    forward([](OvDaemonNetwork *link) { link->onDisconnected(); });
}

} // namespace OvDaemonLib
