#include "stage/OvSDNetworkClockPeers.h"

#include "shell/OvSDNetwork.h"

#include "singleton/OvReleaseCallbacks.h"

int OvSDNetworkClockPeers::nodeRole(const QString &peer) const
{
    return m_service.nodeOf(peer).role;
}

bool OvSDNetworkClockPeers::isProven(const QString &peer) const
{
    return m_service.isProvenPeer(peer);
}

QString OvSDNetworkClockPeers::peerAddress(const QString &peer) const
{
    return m_service.nodeOf(peer).address.toString();
}

QString OvSDNetworkClockPeers::localAddress() const
{
    const OvNetData own = m_service.localNode();
    return own.address.isNull() ? QStringLiteral("127.0.0.1") : own.address.toString();
}

int OvSDNetworkClockPeers::connectionCount(int roleMask) const
{
    return m_service.connectionNames(roleMask).size();
}

bool OvSDNetworkClockPeers::sendRequest(const QString &peer, int id, const OvDataPack &pack, int waitMs,
                                        std::function<void(bool)> done)
{
    return m_service.sendRequest(peer, id, pack, waitMs, [done](const QVariant &result, bool answered) {
        if (done)
            done(answered && result.toBool());
    });
}

void OvSDNetworkClockPeers::installOnService()
{
    if (!OvSDNetwork::isInstalled())
        return;
    auto *seam = new OvSDNetworkClockPeers(*OvSDNetwork::shared());
    OvStationClockPeers::install(seam);
    addReleaseCallback([seam] {
        OvStationClockPeers::install(nullptr);
        delete seam;
    });
}
