#include "core/OvClientOptions.h"

bool OvClientOptions::localOnly() const
{
    if (secret.isEmpty())
        return true;
    if (targets.isEmpty())
        return false;
    for (const Target &target : targets)
        if (!target.first.isLoopback())
            return false;
    return true;
}

QNetworkAddressEntry OvClientOptions::chooseEntry(const QNetworkAddressEntry &adapter) const
{
    if (!localOnly() && adapter.ip().protocol() == QAbstractSocket::IPv4Protocol && !adapter.ip().isLoopback())
        return adapter;
    QNetworkAddressEntry local;
    local.setIp(QHostAddress(QHostAddress::LocalHost));
    local.setNetmask(QHostAddress(QStringLiteral("255.0.0.0")));
    local.setBroadcast(QHostAddress(QStringLiteral("127.255.255.255")));
    return local;
}

QList<OvClientOptions::Target> OvClientOptions::sendTargets(const QNetworkAddressEntry &chosen) const
{
    if (!targets.isEmpty())
        return targets;
    // The loopback interface carries no broadcast: a lone local core asks
    // the discovery port on this machine.
    if (chosen.ip().isLoopback())
        return {Target(QHostAddress(QHostAddress::LocalHost), discoveryPort)};
    return {Target(chosen.broadcast(), discoveryPort)};
}
