#pragma once
// The link's two-process suites: this process listens on 127.0.0.1 and
// takes every connection as a peer connection of its owner; the peer
// program (or python3) connects from a process of its own.
#include "OvLinkTestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTcpServer>

#include <memory>

namespace LinkTest {

inline QString peerProgram()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("ov_link_peer"));
}

// A listening station: each accepted socket becomes a connection whose
// channel takes the accepting side.
struct Listener
{
    Owner owner;
    QTcpServer server;
    std::vector<QPointer<OvConnection>> connections;

    Listener()
    {
        InvokerHelper::initOnLoad();
        server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket *socket = server.nextPendingConnection()) {
                auto *connection = new OvConnection(
                    record(QStringLiteral("peer%1").arg(connections.size()), OvNetData::Master), &owner);
                connection->setCommandChannel(socket, OvCommandChannel::Side::Accepting);
                connections.emplace_back(connection);
            }
        });
    }
    ~Listener()
    {
        for (const auto &connection : connections)
            delete connection.data();
    }
    quint16 port() const { return server.serverPort(); }
    // The n-th connection once its channel is open.
    OvConnection *opened(size_t index, int timeoutMs = 10000)
    {
        OvTest::turnEventsUntil([&] {
            return connections.size() > index && connections[index] && connections[index]->commandChannel()->isOpen();
        }, timeoutMs);
        if (connections.size() <= index || !connections[index] || !connections[index]->commandChannel()->isOpen())
            return nullptr;
        return connections[index];
    }
};

struct PeerProcess
{
    std::unique_ptr<QProcess> process = std::make_unique<QProcess>();

    void start(const QStringList &arguments)
    {
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->start(peerProgram(), arguments);
        process->waitForStarted(5000);
    }
    ~PeerProcess()
    {
        if (process->state() != QProcess::NotRunning) {
            process->kill();
            process->waitForFinished(5000);
        }
    }
};

} // namespace LinkTest
