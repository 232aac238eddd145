#pragma once
// A master's loopback station telling the station widgets about a peer as
// the station network does: bus message 2516 with the connection's state
// and, for a connected peer that proved the secret, request 11003 asking it
// to follow the master's clock, whose yes posts bus message 1103 with the
// peer's name. Header-only, for suites that link the shell.
#include "shell/OvSDNetwork.h"
#include "support/OvLoopbackStation.h"

#include "msgbus/OvMsgEngine.h"

namespace OvTest {

inline void announcePeerAndAskClock(LoopbackStation &station, const QString &peer, bool connected, bool proven,
                                    const QByteArray &clockPack = QByteArray())
{
    OvMsgEngine::instance()->sendMessage(2516, OvRelationMessage(peer, {peer}, connected && proven), true);
    if (!(connected && proven))
        return;
    station.sendRequest(peer, 11003, clockPack, false, 10000, [peer](const QVariant &result, bool answered) {
        if (answered && result.toBool())
            OvMsgEngine::instance()->sendMessage(1103, peer, true);
    });
}

} // namespace OvTest
