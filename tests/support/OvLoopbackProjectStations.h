#pragma once
// The project's view of a loopback station: node records and connections are
// the station's, requests and files travel over its connections. Installed
// while it lives. `serveProjectRequests` registers the receiving side's
// handlers on the station, as the station request handlers will.
// Header-only, so only suites that link the project area pull it in.
#include "support/OvLoopbackStation.h"

#include "datapack/OvDataPack.h"
#include "msgbus/OvMsgEngine.h"
#include "project/OvProjectStations.h"
#include "project/OvProjectSync.h"
#include "project/OvProjectSyncReceiver.h"

#include <tuple>

class OvProjectManager;

class OvLoopbackProjectStations : public OvProjectStations
{
public:
    explicit OvLoopbackProjectStations(OvTest::LoopbackStation &station) : m_station(station) { install(this); }
    ~OvLoopbackProjectStations() override { install(nullptr); }
    OvLoopbackProjectStations(const OvLoopbackProjectStations &) = delete;
    OvLoopbackProjectStations &operator=(const OvLoopbackProjectStations &) = delete;

    // Stations this one has a built relation with (all its connections when
    // the test sets none).
    QStringList related;

    bool hasCore() const override { return true; }
    int localRole() const override { return m_station.role(); }
    QString localAddress() const override { return m_station.localAddress(); }
    QString adapterAddress() const override { return m_station.localAddress(); }
    int nodeRole(const QString &peer) const override { return m_station.peerRole(peer); }
    QString nodeAddress(const QString &peer) const override { return m_station.peerAddress(peer); }
    QStringList connectionNames(int roleMask) const override { return m_station.connectionNames(roleMask); }
    QStringList relatedConnectionNames(int roleMask) const override
    {
        QStringList names;
        for (const QString &name : m_station.connectionNames(roleMask))
            if (related.isEmpty() || related.contains(name))
                names.append(name);
        return names;
    }
    bool hasConnection(const QString &peer, int roleMask) const override
    {
        return m_station.connectionNames(roleMask).contains(peer);
    }
    bool sendRequest(const QString &peer, int type, const OvDataPack &pack, bool wait, int waitMs,
                     Reply done) override
    {
        sent.append(QStringLiteral("%1 to %2").arg(type).arg(peer));
        return m_station.sendRequest(peer, type, OvDataPack::toByteArray(pack), wait, waitMs, std::move(done));
    }
    // Says on the bus what a transfer channel says: the files queued, each
    // one's end, and the empty queue.
    void sendFiles(const QString &peer, const QStringList &paths) override
    {
        sent.append(QStringLiteral("files to %1: %2").arg(peer).arg(paths.size()));
        OvMsgEngine *bus = OvMsgEngine::instance();
        bus->sendMessage(2524, std::make_tuple(peer, paths), true);
        for (const QString &path : paths) {
            const bool sentWell = m_station.sendFiles(peer, {path}) == 0;
            bus->sendMessage(2526, std::make_tuple(peer, path, sentWell, sentWell ? 0 : 3), true);
        }
        bus->sendMessage(2527, std::make_tuple(peer), true);
    }
    void abortTransfers(const QString &peer) override { m_station.abortTransfers(peer); }
    qint64 pendingTransferBytes(const QString &peer) const override { return m_station.pendingBytes(peer); }

    // What this station sent, in order: "type to peer" and "files to peer: n".
    QStringList sent;

    // The receiving side of a synchronisation, on this station.
    static void serveProjectRequests(OvTest::LoopbackStation &station, OvProjectManager &manager)
    {
        using Request = OvTest::LoopbackStation::Request;
        auto senderOf = [&station](const Request &request) {
            return OvProjectSyncReceiver::Sender{request.connection, request.proven,
                                                 station.peerRole(request.connection)};
        };
        station.setHandler(OvProjectSync::ProjectRequest, [&manager, senderOf](const Request &request) {
            return OvProjectSyncReceiver::onProjectPack(manager, senderOf(request), request.pack);
        });
        station.setHandler(OvProjectSync::SyncIdRequest, [&manager](const Request &request) {
            return OvProjectSyncReceiver::onSyncIdQuestion(manager, request.pack);
        });
        station.setHandler(OvProjectSync::MissingFilesRequest, [&manager](const Request &) {
            return OvProjectSyncReceiver::onMissingFilesQuestion(manager);
        });
        station.setHandler(OvProjectSync::SettingsRequest, [senderOf](const Request &request) {
            return OvProjectSyncReceiver::onSettings(senderOf(request), request.pack);
        });
        station.fileTarget = [&manager, &station](const QString &connection, const QString &senderPath) {
            const OvProjectSyncReceiver::Sender sender{connection, station.isProven(connection),
                                                       station.peerRole(connection)};
            return OvProjectSyncReceiver::fileTarget(manager, sender, senderPath);
        };
    }

private:
    OvTest::LoopbackStation &m_station;
};
