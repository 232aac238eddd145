#pragma once
// The station network service as the window's station entries and the tool
// bar's relation switches reach it.
#include "shell/OvStationRelations.h"

class OvSDNetwork;

class OvSDNetworkRelations : public OvStationRelations
{
public:
    explicit OvSDNetworkRelations(OvSDNetwork &service) : m_service(service) {}

    bool hasCore() const override;
    bool isAutoBuild(int roleMask) const override;
    void autoBuildRelations(int roleMask, bool on) override;
    QStringList knownStations() const override;
    QStringList peers(int roleMask) const override;
    void setPeers(int roleMask, const QStringList &names) override;
    QStringList connectionNames(int roleMask) const override;
    void abortTransfers(const QString &connection) override;

private:
    OvSDNetwork &m_service;
};
