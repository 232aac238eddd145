#include "stage/OvPeerClock.h"

#include "stage/OvStageLog.h"
#include "stage/OvStationClockPeers.h"

#include "command/OvStationNetwork.h"
#include "datapack/OvDataPack.h"
#include "interfaces/IVideoPlayerCOM.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"


namespace {

constexpr int kEveryRoleButControl = int(0xFFFFFFFE);
constexpr int kFollowerRoles = 0xFFFC;
constexpr int kRequestWaitMs = 10000;

OvStationClockPeers *peers()
{
    return OvStationClockPeers::shared();
}

} // namespace

void OvPeerClock::applyPeerClock(const QString &peer, bool connected)
{
    if (!m_player)
        return;
    const int local = OvCMD::OvStationNetwork::current()->localRole();
    const int role = peers()->nodeRole(peer);
    if (local == ControlEnd || role == ControlEnd)
        return;
    if (!connected) {
        if (peers()->connectionCount(kEveryRoleButControl) == 0)
            stopClock();
        return;
    }
    m_player->Reserved2();
    if (local != Master) {
        m_player->SetSyncRole(1);
        return;
    }
    if ((role & kFollowerRoles) == 0)
        return;
    if (!peers()->isProven(peer)) {
        qCWarning(lcStage, "No play clock for peer %s at %s: its connection did not prove the station secret",
                  qPrintable(peer), qPrintable(peers()->peerAddress(peer)));
        return;
    }
    if (!m_clockMaster)
        startClock();
    requestPeerClockMaster({peer});
}

int OvPeerClock::clockPort()
{
    // A machine whose port 57000 is taken (or a test beside other masters)
    // serves the clock elsewhere; the followers take the port from the request.
    bool ok = false;
    const int port = OvConfiger::instance()->getConfigVariant(QStringLiteral("PeerClockPort")).toInt(&ok);
    return ok && port > 0 && port <= 65535 ? port : int(ClockPort);
}

void OvPeerClock::startClock()
{
    // Served on the station network's own interface, never on every address.
    const QByteArray address = peers()->localAddress().toLatin1();
    m_player->SetSyncRole(0);
    m_player->SetClockRunMode(0, address.constData(), clockPort());
    m_clockMaster = true;
}

void OvPeerClock::stopClock()
{
    const QByteArray address = peers()->localAddress().toLatin1();
    m_player->Reserved2();
    m_player->SetSyncRole(-1);
    m_player->SetClockRunMode(-1, address.constData(), clockPort());
    m_clockMaster = false;
}

void OvPeerClock::requestPeerClockMaster(const QStringList &names)
{
    if (!OvCMD::OvStationNetwork::current()->hasCore())
        return;
    OvDataPack pack;
    pack.setValue(QStringLiteral("mod"), 1);
    pack.setValue(QStringLiteral("host"), peers()->localAddress());
    pack.setValue(QStringLiteral("port"), clockPort());
    for (const QString &name : names) {
        peers()->sendRequest(name, FollowRequest, pack, kRequestWaitMs, [name](bool follows) {
            if (follows)
                OvMsgEngine::instance()->sendMessage(MsgPeerFollows, name, false);
        });
    }
}

bool OvPeerClock::followMaster(IVideoPlayerCOM *player, const QString &peer, const QString &peerAddress, bool proven,
                               const OvDataPack &pack, bool relatedMaster)
{
    const QString master = OvConfiger::instance()->getConfigVariant(QStringLiteral("ClockMaster")).toString();
    const bool isMaster = master.isEmpty() ? relatedMaster : peer == master;
    if (!player || !proven || !isMaster) {
        qCWarning(lcStage, "Clock request from %s at %s refused: %s", qPrintable(peer), qPrintable(peerAddress),
                  !proven ? "its connection did not prove the station secret" : "it is not the configured master");
        return false;
    }
    bool ok = false;
    int port = pack.value(QStringLiteral("port")).toInt(&ok);
    if (!ok || port <= 0 || port > 65535)
        port = ClockPort;
    // The host named in the pack is not used: the master is where its
    // connection comes from.
    const QByteArray address = peerAddress.toLatin1();
    player->SetSyncRole(1);
    return SUCCEEDED(player->SetClockRunMode(1, address.constData(), port));
}
