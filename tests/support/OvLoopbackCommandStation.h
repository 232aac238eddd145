#pragma once
// A station network for tests with several processes: stations on 127.0.0.1
// connected by TCP, each proving knowledge of the group's secret before any
// command it sends is taken (HMAC-SHA-256 over a random nonce from each
// side). A peer that fails the proof is disconnected and logged with its
// address; a command from a peer that has not proved it is dropped and
// logged. Proven peers' commands go to OvCMD::executeReceivedCommand with
// their origin. Commands are sent to the proven peers whose role the
// forwarding flags select. Header-only, so only suites that link the command
// framework pull it in.
#include "command/OvCommandManager.h"
#include "command/OvStationNetwork.h"
#include "datapack/OvDataPack.h"

#include <QDataStream>
#include <QHostAddress>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtDebug>

#include <functional>
#include <memory>
#include <vector>

class OvLoopbackCommandStation : public OvCMD::OvStationNetwork
{
public:
    enum FrameKind : qint32 { CommandFrame = 0, HelloFrame = 100, ProofFrame = 101 };

    OvLoopbackCommandStation(int role, const QByteArray &secret) : m_role(role), m_secret(secret)
    {
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection())
                adopt(socket);
        });
        m_previous = OvCMD::OvStationNetwork::install(this);
    }
    ~OvLoopbackCommandStation() override
    {
        OvCMD::OvStationNetwork::install(m_previous);
        for (auto &peer : m_peers)
            peer->socket->abort();
    }
    OvLoopbackCommandStation(const OvLoopbackCommandStation &) = delete;
    OvLoopbackCommandStation &operator=(const OvLoopbackCommandStation &) = delete;

    quint16 listen()
    {
        m_server.listen(QHostAddress::LocalHost);
        return m_server.serverPort();
    }
    void connectTo(quint16 port)
    {
        auto *socket = new QTcpSocket();
        socket->connectToHost(QHostAddress::LocalHost, port);
        adopt(socket);
    }
    // Peers whose greeting has arrived (proven or not).
    int greetedPeers() const
    {
        int count = 0;
        for (const auto &peer : m_peers)
            count += !peer->peerNonce.isEmpty();
        return count;
    }
    int provenPeers() const
    {
        int count = 0;
        for (const auto &peer : m_peers)
            count += peer->proven;
        return count;
    }
    // For a test's rogue sender: the command goes to every connected peer,
    // proven or not.
    void sendToEveryone(int typeId, const OvDataPack &pack)
    {
        for (auto &peer : m_peers)
            if (peer->socket->state() == QAbstractSocket::ConnectedState)
                writeFrame(*peer, commandFrame(typeId, pack));
    }

    // OvStationNetwork
    bool hasCore() const override { return true; }
    int localRole() const override { return m_role; }
    bool peerCommandsAccepted() const override { return true; }
    bool knowsStationAddress(const QString &address) const override
    {
        return QHostAddress(address).isLoopback();
    }
    QString localAddress() const override { return QStringLiteral("127.0.0.1"); }
    void sendCommandToPeers(int forwardingFlags, int typeId, const OvDataPack &pack) override
    {
        int reached = 0;
        for (auto &peer : m_peers) {
            if (peer->proven && (peer->role & forwardingFlags)) {
                writeFrame(*peer, commandFrame(typeId, pack));
                ++reached;
            }
        }
        if (onSend)
            onSend(forwardingFlags, typeId, reached);
    }

    std::function<void(int flags, int typeId, int reached)> onSend;
    std::function<void(const QString &address)> onProven;

private:
    struct Peer
    {
        std::unique_ptr<QTcpSocket> socket;
        QByteArray ownNonce;
        QByteArray peerNonce;
        QByteArray buffer;
        int role = 0;
        bool proven = false;
        bool refused = false;
        QString address() const
        {
            return QStringLiteral("%1:%2").arg(socket->peerAddress().toString()).arg(socket->peerPort());
        }
    };

    static QByteArray nonce()
    {
        QByteArray bytes(32, Qt::Uninitialized);
        QRandomGenerator::system()->generate(reinterpret_cast<quint32 *>(bytes.data()),
                                             reinterpret_cast<quint32 *>(bytes.data() + bytes.size()));
        return bytes;
    }
    QByteArray proof(const QByteArray &first, const QByteArray &second) const
    {
        return QMessageAuthenticationCode::hash("orvane-station-proof" + first + second, m_secret,
                                                QCryptographicHash::Sha256);
    }
    static bool sameBytes(const QByteArray &a, const QByteArray &b)
    {
        if (a.size() != b.size())
            return false;
        unsigned char difference = 0;
        for (int i = 0; i < a.size(); ++i)
            difference |= static_cast<unsigned char>(a[i] ^ b[i]);
        return difference == 0;
    }
    static QByteArray commandFrame(int typeId, const OvDataPack &pack)
    {
        QByteArray frame;
        QDataStream out(&frame, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_5_12);
        out << qint32(CommandFrame) << qint32(typeId);
        OvDataPack::writeStream(out, pack);
        return frame;
    }
    static void writeFrame(Peer &peer, const QByteArray &frame)
    {
        const quint32 length = quint32(frame.size());
        peer.socket->write(reinterpret_cast<const char *>(&length), sizeof length);
        peer.socket->write(frame);
    }

    void adopt(QTcpSocket *socket)
    {
        auto peer = std::make_unique<Peer>();
        peer->socket.reset(socket);
        peer->ownNonce = nonce();
        Peer *raw = peer.get();
        m_peers.push_back(std::move(peer));
        auto hello = [this, raw] {
            QByteArray frame;
            QDataStream out(&frame, QIODevice::WriteOnly);
            out.setVersion(QDataStream::Qt_5_12);
            out << qint32(HelloFrame) << qint32(m_role) << raw->ownNonce;
            writeFrame(*raw, frame);
        };
        if (socket->state() == QAbstractSocket::ConnectedState)
            hello();
        else
            QObject::connect(socket, &QTcpSocket::connected, hello);
        QObject::connect(socket, &QTcpSocket::readyRead, [this, raw] { readFrames(*raw); });
    }

    void readFrames(Peer &peer)
    {
        peer.buffer += peer.socket->readAll();
        if (peer.refused)
            return;

        while (peer.buffer.size() >= 4) {
            quint32 length = 0;
            memcpy(&length, peer.buffer.constData(), sizeof length);
            if (length > (16u << 20)) {
                qWarning().noquote() << "Station peer" << peer.address() << "sent an oversized frame; disconnected";
                peer.refused = true;
                peer.socket->disconnectFromHost();
                return;
            }
            if (peer.buffer.size() < int(4 + length))
                return;
            const QByteArray frame = peer.buffer.mid(4, int(length));
            peer.buffer.remove(0, int(4 + length));
            if (!takeFrame(peer, frame))
                return;
        }
    }

    bool takeFrame(Peer &peer, const QByteArray &frame)
    {
        QDataStream in(frame);
        in.setVersion(QDataStream::Qt_5_12);
        qint32 kind = -1;
        in >> kind;
        if (kind == HelloFrame) {
            qint32 role = 0;
            in >> role >> peer.peerNonce;
            peer.role = role;
            QByteArray answer;
            QDataStream out(&answer, QIODevice::WriteOnly);
            out.setVersion(QDataStream::Qt_5_12);
            out << qint32(ProofFrame) << proof(peer.peerNonce, peer.ownNonce);
            writeFrame(peer, answer);
            return true;
        }
        if (kind == ProofFrame) {
            QByteArray given;
            in >> given;
            if (peer.peerNonce.isEmpty() || !sameBytes(given, proof(peer.ownNonce, peer.peerNonce))) {
                qWarning().noquote() << "Station peer" << peer.address() << "failed the station secret; disconnected";
                // What is written (this side's own proof) still goes, so the
                // peer can tell the failure too.
                peer.refused = true;
                peer.socket->disconnectFromHost();
                return false;
            }
            peer.proven = true;
            if (onProven)
                onProven(peer.address());
            return true;
        }
        if (kind == CommandFrame) {
            qint32 typeId = 0;
            OvDataPack pack;
            in >> typeId;
            if (!peer.proven) {
                qWarning().noquote() << "Command" << typeId << "from" << peer.address()
                                     << "dropped: the peer has not proved the station secret";
                return true;
            }
            if (!OvDataPack::tryReadStream(in, pack)) {
                qWarning().noquote() << "Command" << typeId << "from" << peer.address() << "dropped: unreadable pack";
                return true;
            }
            OvCMD::executeReceivedCommand(typeId, pack,
                                          OvCMD::CommandOrigin{peer.socket->peerAddress().toString(), peer.role, true});
        }
        return true;
    }

    int m_role;
    QByteArray m_secret;
    QTcpServer m_server;
    std::vector<std::unique_ptr<Peer>> m_peers;
    OvCMD::OvStationNetwork *m_previous = nullptr;
};
