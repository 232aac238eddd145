#pragma once
// The real station network core in a test process: the host provider's
// part (OvCreateStationCore's core, made on the station-network thread)
// with the station's own discovery port, its peers' ports as discovery
// targets on 127.0.0.1, its own identifier and the group's secret, so
// several stations (cores of this process or of other processes) find each
// other on the loopback only. `startService` starts the station network
// service on it, as the application does once the adapter is ready.
#include "network/OvStationClient.h"
#include "shell/IOrvaneProvider.h"
#include "shell/OvSDNetwork.h"
#include "support/OvFreeUdpPorts.h"
#include "support/OvWaitUntil.h"

#include "invoker/InvokerHelper.h"
#include "ovconfig/OvConfiger.h"

#include <QHostAddress>

#include <functional>
#include <memory>

namespace OvTest {

inline OvStationClient::Setup loopbackStationSetup(const QString &identifier, quint16 discoveryPort,
                                                   const QList<quint16> &peerPorts, const QByteArray &secret)
{
    OvStationClient::Setup setup;
    setup.identifier = identifier;
    setup.options.discoveryPort = discoveryPort;
    setup.options.secret = secret;
    for (quint16 port : peerPorts)
        setup.options.targets.append(OvClientOptions::Target(QHostAddress(QHostAddress::LocalHost), port));
    return setup;
}

// The settings a station's service reads when it starts; the invoker that
// brings the core's requests to the main thread belongs to it.
inline void setStationSettings(const QString &equipmentName, int role)
{
    InvokerHelper::initOnLoad();
    OvConfiger::instance()->setConfigValue(QStringLiteral("EquipmentName"), equipmentName);
    OvConfiger::instance()->setConfigValue(QStringLiteral("OrvaneDeviceRole"), role);
}

// What a test does to the core as it is made, on the station-network
// thread, before it meets any peer (its transfer policy, say).
using StationCoreSetUp = std::function<void(OvStationClient &core)>;

// The host's provider for a test: makes the station core of one setup.
class StationCoreProvider : public IOrvaneProvider
{
public:
    explicit StationCoreProvider(OvStationClient::Setup setup, StationCoreSetUp setUp = {})
        : m_setup(std::move(setup)), m_setUp(std::move(setUp))
    {
    }

    QObject *createNetworkCore(const QString &equipmentName, int deviceRole,
                               const QMap<QString, OvDataPack> &namedData, QObject *parent) override
    {
        auto *core = new OvStationClient(equipmentName, deviceRole, namedData, m_setup, parent);
        if (m_setUp)
            m_setUp(*core);
        return core;
    }
    void releaseNetworkCore(QObject **core) override
    {
        if (!core)
            return;
        delete *core;
        *core = nullptr;
    }
    void *reserved2() override { return nullptr; }
    void *reserved3() override { return nullptr; }
    void *remoteMessageReceiver() override { return nullptr; }

    const OvStationClient::Setup &setup() const { return m_setup; }

private:
    OvStationClient::Setup m_setup;
    StationCoreSetUp m_setUp;
};

// The station network service of this process on its own core, installed
// as the seam while it lives; its settings are the process's.
class StationService
{
public:
    explicit StationService(OvStationClient::Setup setup, StationCoreSetUp setUp = {})
        : StationService(std::move(setup), std::make_unique<OvSDNetwork>(), std::move(setUp))
    {
    }
    // With a service of the test's own kind (one that tells what it is
    // asked, say) in place of the plain one.
    StationService(OvStationClient::Setup setup, std::unique_ptr<OvSDNetwork> service, StationCoreSetUp setUp = {})
        : m_provider(std::move(setup), std::move(setUp)), m_service(std::move(service))
    {
        m_service->activate([this] { return &m_provider; });
        m_previous = OvSDNetwork::isInstalled() ? OvSDNetwork::shared() : nullptr;
        OvSDNetwork::install(m_service.get());
        m_service->installSeams();
    }
    ~StationService()
    {
        m_service->removeSeams();
        m_service->stopNetwork();
        OvSDNetwork::install(m_previous);
    }
    // Starts the station-network thread and waits for the core.
    bool start()
    {
        m_service->startNetwork();
        return m_service->hasCore();
    }
    OvSDNetwork &service() { return *m_service; }
    OvSDNetwork *operator->() { return m_service.get(); }
    // "127.0.0.1:<identifier>", the key the other stations know it by.
    QString key() const { return QStringLiteral("127.0.0.1:") + m_provider.setup().identifier; }

private:
    StationCoreProvider m_provider;
    std::unique_ptr<OvSDNetwork> m_service;
    OvSDNetwork *m_previous = nullptr;
};

} // namespace OvTest
