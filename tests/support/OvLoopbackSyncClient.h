#pragma once
// The network core's side of the lock-step points over a loopback station:
// it owns the station's inner pointer, carries requests -7/-8/-9 as loopback
// requests (only proven connections count as connections, and the handlers
// refuse unproven senders), gives each connection's role from its greeting,
// and names as upper connection the station that sent the command being
// executed. The lock-step applies while the station has a proven connection.
// Everything runs on the station's thread (the test's main thread).
// Header-only, so only suites that link the network area pull it in.
#include "support/OvLoopbackStation.h"

#include "command/OvCommandBase.h"
#include "command/OvCommandManager.h"
#include "core/OvClient.h"
#include "network/OvInnerPointer.h"
#include "network/link/OvNetFuture.h"
#include "network/OvSyncPointRequests.h"

#include <QSharedPointer>

class OvLoopbackSyncClient : public OvClient
{
public:
    explicit OvLoopbackSyncClient(OvTest::LoopbackStation &station) : m_station(station), m_pointer(this)
    {
        for (int type : {int(OvInnerPointer::BreakRequest), int(OvInnerPointer::ReachedRequest),
                         int(OvInnerPointer::ProgressRequest)})
            m_station.setHandler(type, [this](const OvTest::LoopbackStation::Request &request) {
                OvDataPack pack;
                if (OvDataPack::tryFromByteArray(request.pack, pack))
                    OvSyncPointRequests::handle(m_pointer, request.connection, request.proven, request.type, pack);
                return QVariant();
            });
    }
    ~OvLoopbackSyncClient() override
    {
        for (int type : {int(OvInnerPointer::BreakRequest), int(OvInnerPointer::ReachedRequest),
                         int(OvInnerPointer::ProgressRequest)})
            m_station.setHandler(type, [](const OvTest::LoopbackStation::Request &) { return QVariant(); });
    }
    OvLoopbackSyncClient(const OvLoopbackSyncClient &) = delete;
    OvLoopbackSyncClient &operator=(const OvLoopbackSyncClient &) = delete;

    OvInnerPointer *innerPointer() override { return &m_pointer; }
    QString upperConnection() const override
    {
        const OvCMD::CommandPtr command = OvCMD::OvCommandManager::instance()->currentCommand();
        return command && command->isReceived() ? command->origin().connection : QString();
    }
    QStringList connectionNames() const override
    {
        QStringList proven;
        for (const QString &name : m_station.connectionNames())
            if (m_station.isProven(name))
                proven.append(name);
        return proven;
    }
    bool nodeData(const QString &key, OvNetData &out) const override
    {
        if (!m_station.isConnected(key))
            return false;
        out = OvNetData();
        out.magic = OvNetData::validMagic;
        out.name = out.identifier = key;
        out.address = QHostAddress(m_station.peerAddress(key));
        out.role = m_station.peerRole(key);
        return true;
    }
    bool canSync(bool) const override { return !connectionNames().isEmpty(); }
    void sendRequest(QSharedPointer<OvNetFuture> future, const QString &key, int type, OvDataPack pack,
                     bool poll) override
    {
        ++sentRequests;
        const bool sent = m_station.sendRequest(key, type, OvDataPack::toByteArray(pack), poll, future->waitMs(),
                                                [future](const QVariant &result, bool answered) {
                                                    if (answered)
                                                        future->finish(result);
                                                    else
                                                        future->expire();
                                                });
        // A connection that is gone answers nothing.
        if (!sent)
            future->expire();
    }

    // Sync requests sent, for tests that show nothing went out.
    int sentRequests = 0;

private:
    OvTest::LoopbackStation &m_station;
    OvInnerPointer m_pointer;
};
