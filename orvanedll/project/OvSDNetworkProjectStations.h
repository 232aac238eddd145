#pragma once
// The station network service as the project's synchronisation and the
// project operations reach it.
#include "project/OvProjectStations.h"

class OvSDNetwork;

class OvSDNetworkProjectStations : public OvProjectStations
{
public:
    explicit OvSDNetworkProjectStations(OvSDNetwork &service) : m_service(service) {}

    // Takes the seam's place once the station network service exists
    // (an early start-up hook); released with the other singletons.
    static void installOnService();

    bool hasCore() const override;
    int localRole() const override;
    QString localAddress() const override;
    QString adapterAddress() const override;
    int nodeRole(const QString &peer) const override;
    QString nodeAddress(const QString &peer) const override;
    QStringList connectionNames(int roleMask) const override;
    QStringList relatedConnectionNames(int roleMask) const override;
    bool hasConnection(const QString &peer, int roleMask) const override;
    bool sendRequest(const QString &peer, int type, const OvDataPack &pack, bool wait, int waitMs,
                     Reply done) override;
    void sendFiles(const QString &peer, const QStringList &paths) override;
    void abortTransfers(const QString &peer) override;
    qint64 pendingTransferBytes(const QString &peer) const override;

private:
    OvSDNetwork &m_service;
};
