#pragma once
// The command framework's view of a loopback station: it has a core, the
// station's role, and commands from peers are accepted. Commands go to the
// proven peers whose role the forwarding flags select; a peer's command runs
// (posted, after the read that brought it) through
// OvCMD::executeReceivedCommand with its origin (address, role, proof,
// connection), and an unreadable one is dropped and logged. Installing is scoped:
// the network in place before comes back when this one goes.
// Header-only, so only suites that link the command framework pull it in.
#include "support/OvLoopbackStation.h"

#include "command/OvCommandManager.h"
#include "command/OvStationNetwork.h"
#include "datapack/OvDataPack.h"

#include <QCoreApplication>
#include <QtDebug>

#include <functional>

class OvLoopbackStationNetwork : public OvCMD::OvStationNetwork
{
public:
    explicit OvLoopbackStationNetwork(OvTest::LoopbackStation &station) : m_station(station)
    {
        m_previous = OvCMD::OvStationNetwork::install(this);
        // As the command channel posts a peer's command (bus message 2521),
        // it runs after the socket's read handler: a command that waits at
        // a lock-step point must still read the socket it came on.
        m_station.onCommand = &OvLoopbackStationNetwork::postRun;
    }
    ~OvLoopbackStationNetwork() override
    {
        m_station.onCommand = nullptr;
        if (m_open)
            m_open->onCommand = nullptr;
        OvCMD::OvStationNetwork::install(m_previous);
    }
    OvLoopbackStationNetwork(const OvLoopbackStationNetwork &) = delete;
    OvLoopbackStationNetwork &operator=(const OvLoopbackStationNetwork &) = delete;

    // A second door, a station without a secret that delivers what its
    // unproven connections send: their commands run as any peer's, with
    // their origin unproven, so that the commands themselves must refuse
    // them. The door must outlive this network.
    void alsoListenOn(OvTest::LoopbackStation &open)
    {
        m_open = &open;
        open.deliverUnproven = true;
        open.onCommand = &OvLoopbackStationNetwork::postRun;
    }

    bool hasCore() const override { return true; }
    int localRole() const override { return m_station.role(); }
    int peerCount(int roleMask) const override { return m_station.connectionNames(roleMask).size(); }
    bool peerCommandsAccepted() const override { return true; }
    QString localAddress() const override { return m_station.localAddress(); }
    bool knowsStationAddress(const QString &address) const override
    {
        for (const QString &peer : m_station.connectionNames())
            if (m_station.isProven(peer) && m_station.peerAddress(peer) == address)
                return true;
        return false;
    }
    void sendCommandToPeers(int forwardingFlags, int typeId, const OvDataPack &pack) override
    {
        const int reached = m_station.sendCommand(forwardingFlags, typeId, OvDataPack::toByteArray(pack));
        if (onSend)
            onSend(forwardingFlags, typeId, reached);
    }

    // Tells each command sent: its forwarding flags, type and the number of
    // peers it reached.
    std::function<void(int flags, int typeId, int reached)> onSend;

private:
    static void postRun(const OvTest::LoopbackStation::Request &command)
    {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [command] { run(command); }, Qt::QueuedConnection);
    }
    static void run(const OvTest::LoopbackStation::Request &command)
    {
        OvDataPack pack;
        QString error;
        if (!OvDataPack::tryFromByteArray(command.pack, pack, &error)) {
            qWarning().noquote() << "Command" << command.type << "from" << command.connection
                                 << "dropped: unreadable pack:" << error;
            return;
        }
        OvCMD::executeReceivedCommand(command.type, pack,
                                      OvCMD::CommandOrigin{command.peerAddress, command.role, command.proven,
                                                           command.connection});
    }

    OvTest::LoopbackStation &m_station;
    OvTest::LoopbackStation *m_open = nullptr;
    OvCMD::OvStationNetwork *m_previous = nullptr;
};
