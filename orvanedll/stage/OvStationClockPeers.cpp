#include "stage/OvStationClockPeers.h"

int OvStationClockPeers::nodeRole(const QString &) const
{
    return 0;
}

bool OvStationClockPeers::isProven(const QString &) const
{
    return false;
}

QString OvStationClockPeers::peerAddress(const QString &) const
{
    return QString();
}

QString OvStationClockPeers::localAddress() const
{
    return QStringLiteral("127.0.0.1");
}

int OvStationClockPeers::connectionCount(int) const
{
    return 0;
}

bool OvStationClockPeers::sendRequest(const QString &, int, const OvDataPack &, int, std::function<void(bool)>)
{
    return false;
}
