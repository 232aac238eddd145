#pragma once
// The station network's node records and node data over a loopback station:
// when a connection proves the station secret each side sends it its node
// record with its published data, and publishing sends the named data to
// every proven peer. What arrives goes on the bus as messages 2517 and 2520
// keyed "<declared address>:<station name>", the name being the one the
// connection greeted with. Relations are recorded, and a peer's proof is
// answered from its connection. Installing is scoped.
// Header-only, so only suites that link the shell pull it in.
#include "support/OvLoopbackStation.h"

#include "msgbus/OvMsgEngine.h"
#include "shell/OvSDNetwork.h"

#include <QDataStream>
#include <QtDebug>

#include <tuple>
#include <utility>

class OvLoopbackSDNetwork : public OvSDNetwork
{
public:
    static constexpr int nodeRecordType = 92517;
    static constexpr int nodeDataType = 92520;

    // `address`: the address this station's node record gives (the
    // connections themselves all come from 127.0.0.1).
    OvLoopbackSDNetwork(OvTest::LoopbackStation &station, const QString &address) : m_station(station)
    {
        m_local.magic = OvNetData::validMagic;
        m_local.name = station.name();
        m_local.identifier = station.name();
        m_local.address = QHostAddress(address);
        m_local.role = station.role();
        m_previous = isInstalled() ? shared() : nullptr;
        install(this);
        // Commands that are no node records go on to whoever took them
        // before (the command framework's loopback network).
        m_chained = m_station.onCommand;
        m_station.onCommand = [this](const OvTest::LoopbackStation::Request &message) { receive(message); };
        m_station.onPeer = [this](const QString &, bool connected, bool proven) {
            if (connected && proven)
                m_station.sendCommand(0xFFFFFF, nodeRecordType, recordBytes(m_local));
        };
    }
    ~OvLoopbackSDNetwork() override
    {
        m_station.onCommand = m_chained;
        m_station.onPeer = nullptr;
        if (m_open)
            m_open->onCommand = nullptr;
        install(m_previous);
    }
    // Also takes what arrives at a second station of this process, such as
    // one without a secret that this machine's programs reach unproven.
    void alsoListenOn(OvTest::LoopbackStation &open)
    {
        m_open = &open;
        open.onCommand = [this](const OvTest::LoopbackStation::Request &message) { receive(message); };
    }

    bool hasCore() const override { return true; }
    int localRole() const override { return m_station.role(); }
    OvNetData localNode() const override { return m_local; }
    OvNetData nodeRecord(const QString &keyOrAddress) const override
    {
        for (auto peer = m_peers.cbegin(); peer != m_peers.cend(); ++peer)
            if (peer.value().key() == keyOrAddress || peer.value().address.toString() == keyOrAddress)
                return peer.value();
        return OvSDNetwork::nodeRecord(keyOrAddress);
    }
    bool isProvenPeer(const QString &key) const override
    {
        for (auto peer = m_peers.cbegin(); peer != m_peers.cend(); ++peer)
            if (peer.value().key() == key)
                return m_station.isProven(peer.key()) || (m_open && m_open->isProven(peer.key()));
        return false;
    }
    void publishNodeData(const QString &name, const OvDataPack &pack) override
    {
        m_local.data.insert(name, pack.clone());
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_5_12);
        out << name << OvDataPack::toByteArray(pack);
        m_station.sendCommand(0xFFFFFF, nodeDataType, bytes);
    }
    void setRelations(int roleMask, const QStringList &names) override { relations.append({roleMask, names}); }
    QStringList connectionNames(int roleMask) const override { return m_station.connectionNames(roleMask); }
    void sendCommandTo(const QStringList &connections, int type, const OvDataPack &pack) override
    {
        for (const QString &connection : connections)
            if (m_station.connectionNames().contains(connection))
                sent.append({connection, type});
        m_station.sendCommand(0xFFFFFF, type, OvDataPack::toByteArray(pack));
    }

    // A node record as this network sends it: its short form and its table.
    static QByteArray recordBytes(const OvNetData &node)
    {
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_5_12);
        out << node.toShortBytes() << qint32(node.data.size());
        for (auto entry = node.data.cbegin(); entry != node.data.cend(); ++entry)
            out << entry.key() << OvDataPack::toByteArray(entry.value());
        return bytes;
    }

    QList<std::pair<int, QStringList>> relations;
    QList<std::pair<QString, int>> sent;
    // Other commands, for the test.
    std::function<void(const OvTest::LoopbackStation::Request &)> onOtherCommand;

private:
    void receive(const OvTest::LoopbackStation::Request &message)
    {
        QDataStream in(message.pack);
        in.setVersion(QDataStream::Qt_5_12);
        if (message.type == nodeRecordType) {
            QByteArray shortForm;
            qint32 entries = 0;
            in >> shortForm >> entries;
            OvNetData node;
            if (!OvNetData::fromShortBytes(shortForm, node) || entries < 0 || entries > 64) {
                qWarning().noquote() << "node record from" << message.connection << "dropped: unreadable";
                return;
            }
            for (qint32 i = 0; i < entries && in.status() == QDataStream::Ok; ++i) {
                QString name;
                QByteArray packBytes;
                in >> name >> packBytes;
                OvDataPack pack;
                if (OvDataPack::tryFromByteArray(packBytes, pack))
                    node.data.insert(name, pack);
            }
            // The station is the one that greeted on this connection.
            node.name = message.connection;
            node.identifier = message.connection;
            m_peers.insert(message.connection, node);
            OvMsgEngine::instance()->sendMessage(NodeRecordArrived, OvPeerMessage(node.key(), node));
        } else if (message.type == nodeDataType) {
            QString name;
            QByteArray packBytes;
            in >> name >> packBytes;
            OvDataPack pack;
            if (in.status() != QDataStream::Ok || !OvDataPack::tryFromByteArray(packBytes, pack))
                return;
            const QString key = m_peers.contains(message.connection)
                                    ? m_peers.value(message.connection).key()
                                    : message.peerAddress + QLatin1Char(':') + message.connection;
            OvMsgEngine::instance()->sendMessage(NodeDataArrived, std::make_tuple(key, name, pack));
        } else if (onOtherCommand) {
            onOtherCommand(message);
        } else if (m_chained) {
            m_chained(message);
        }
    }

    OvTest::LoopbackStation &m_station;
    OvTest::LoopbackStation *m_open = nullptr;
    OvSDNetwork *m_previous = nullptr;
    std::function<void(const OvTest::LoopbackStation::Request &)> m_chained;
    OvNetData m_local;
    QMap<QString, OvNetData> m_peers;  // by connection name
};
