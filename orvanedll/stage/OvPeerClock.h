#pragma once
// The network play clock between stations, as the player binding runs it
// when peers connect and leave (bus 2516): a master starts the clock for a
// peer that proved the station secret and asks it to follow (request
// 11003); a follower obeys that request only from the configured master's
// proven connection, with the master's host taken from the connection and
// never from the request. Control ends take no part.
//
// Main thread only (the clock-master flag is the main thread's).
#include <QString>
#include <QStringList>

struct IVideoPlayerCOM;
class OvDataPack;

class OvPeerClock
{
public:
    enum { ClockPort = 57000, FollowRequest = 11003, MsgPeerFollows = 1103 };
    // A role value of 1 is a control end; 2 a master.
    enum { ControlEnd = 1, Master = 2 };

    explicit OvPeerClock(IVideoPlayerCOM *player = nullptr) : m_player(player) {}
    void setPlayer(IVideoPlayerCOM *player) { m_player = player; }

    // A peer connected or left.
    void applyPeerClock(const QString &peer, bool connected);
    // Asks the peers to follow this station's clock; a peer that agrees is
    // announced on the bus (1103, sent).
    void requestPeerClockMaster(const QStringList &peers);
    bool isClockMaster() const { return m_clockMaster; }

    // The follower's side of request 11003, from the connection of `peer`
    // at `peerAddress`: obeyed only when that connection proved the secret
    // and the peer is the configured master ("ClockMaster" setting), or,
    // while that setting names none, a master this station relates to
    // (`relatedMaster`, the station network's word); the clock follows the
    // connection's address at the pack's port (57000 when it names none).
    // True when the clock now follows.
    static bool followMaster(IVideoPlayerCOM *player, const QString &peer, const QString &peerAddress,
                             bool proven, const OvDataPack &pack, bool relatedMaster = false);
    // The port this station serves its clock on: "PeerClockPort", 57000
    // when unset or out of range.
    static int clockPort();

private:
    void startClock();
    void stopClock();

    IVideoPlayerCOM *m_player;
    bool m_clockMaster = false;
};
