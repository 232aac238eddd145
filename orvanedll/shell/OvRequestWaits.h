#pragma once
// Waiting for a state on this station or on the peers: the state questions
// of the station request table asked until they answer true. Every wait
// turns events except user input, so commands, requests and bus messages go
// on while clicks and keys wait. Each returns true when its time ran out.
// Main thread only.
#include <QStringList>

namespace OvRequestWaits {

// Asks this station's handler of the state question (with the text list)
// until it answers true or the time runs out; an id that is no state
// question always runs into the time-out.
bool invokeLocalRequest(int requestId, const QStringList &texts, int timeoutMs);
inline bool queryLocalRequest(int requestId, int timeoutMs)
{
    return invokeLocalRequest(requestId, {}, timeoutMs);
}

// Asks the related peers of the role groups (4 backup, 8 slave, 16 display;
// masters are never asked this way) and waits until every one answered (a
// state question: answered true). False when they did in time or no group
// is left to ask (without a network core, or a state question while
// "SyncCommandEnable" is off). `unanswered` gets the peers asked that had
// not answered when the time ran out, among them a peer that went away
// meanwhile (no longer related, but still not answered).
bool queryPeerRequest(int roleMask, int requestId, const QStringList &texts, int timeoutMs,
                      QStringList *unanswered = nullptr);
inline bool queryPeerRequest(int roleMask, int requestId, int timeoutMs, QStringList *unanswered = nullptr)
{
    return queryPeerRequest(roleMask, requestId, {}, timeoutMs, unanswered);
}

// The same for peers named beforehand (as `peersToAsk` gave them): one of
// them that is gone by now counts as not answered.
bool queryPeers(const QStringList &peers, int requestId, const QStringList &texts, int timeoutMs,
                QStringList *unanswered = nullptr);

// The peers a query of the mask would ask, after the rules above.
QStringList peersToAsk(int roleMask, int requestId);

} // namespace OvRequestWaits
