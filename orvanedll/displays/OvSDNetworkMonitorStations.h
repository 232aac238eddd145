#pragma once
// The station network service as the output editor reaches it: node
// records of stations and the outputs the output manager holds of a remote
// display machine.
#include "displays/OvMonitorEditStations.h"

class OvSDNetwork;
class OvNetData;

class OvSDNetworkMonitorStations : public OvMonitorEditStations
{
public:
    explicit OvSDNetworkMonitorStations(OvSDNetwork &service) : m_service(service) {}

    // Takes the seam's place once the station network service exists
    // (an early start-up hook); released with the other singletons.
    static void installOnService();

    bool hasCore() const override;
    Node nodeRecord(const QString &keyOrAddress) const override;
    QStringList stationKeys() const override;
    int localRole() const override;
    Node localNode() const override;
    QList<st_MonitorInfoStru> remoteOutputInfos(const QString &address) const override;

private:
    static Node nodeOf(const OvNetData &record);

    OvSDNetwork &m_service;
};
