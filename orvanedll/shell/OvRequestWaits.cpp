#include "shell/OvRequestWaits.h"

#include "shell/OvRequestHandlerMap.h"

#include "command/OvCommandBase.h"
#include "shell/OvSDNetwork.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSet>
#include <QTimer>

#include <memory>

namespace OvRequestWaits {

namespace {
constexpr int masterRole = 0x2;
constexpr int peerGroups[] = {0x4, 0x8, 0x10};
// A peer whose state is not reached yet is asked again after this long.
constexpr int askAgainMs = OvRequestHandlerMap::waitPollMs;
constexpr int localAskMs = 2;
} // namespace

bool invokeLocalRequest(int requestId, const QStringList &texts, int timeoutMs)
{
    const OvDataPack pack = requestTextListPack(texts);
    const bool stateQuestion = OvRequestHandlerMap::isStateQuestion(requestId);
    QElapsedTimer waited;
    waited.start();
    // This station's own states are asked often: the player core answers
    // whether programs have loaded once a frame, and a wait of the opening
    // of a pre-plan should end with the frame it was answered in.
    QTimer tick;
    tick.start(localAskMs);
    for (;;) {
        if (stateQuestion && OvRequestHandlerMap::askHere(requestId, pack).toBool())
            return false;
        if (waited.elapsed() >= timeoutMs)
            return true;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::ExcludeUserInputEvents);
    }
}

QStringList peersToAsk(int roleMask, int requestId)
{
    if (!OvSDNetwork::isInstalled() || !OvSDNetwork::shared()->hasCore())
        return {};
    const int mask = roleMask & ~masterRole;
    const bool dropStateQuestions = OvRequestHandlerMap::isStateQuestion(requestId)
                                    && !OvCMD::OvCommandBase::syncCommandEnabled();
    QStringList peers;
    for (int group : peerGroups) {
        if ((mask & group) == 0 || dropStateQuestions)
            continue;
        for (const QString &peer : OvSDNetwork::shared()->relatedConnectionNames(group))
            if (!peers.contains(peer))
                peers << peer;
    }
    return peers;
}

bool queryPeerRequest(int roleMask, int requestId, const QStringList &texts, int timeoutMs, QStringList *unanswered)
{
    return queryPeers(peersToAsk(roleMask, requestId), requestId, texts, timeoutMs, unanswered);
}

bool queryPeers(const QStringList &peers, int requestId, const QStringList &texts, int timeoutMs,
                QStringList *unanswered)
{
    if (peers.isEmpty())
        return false;
    const OvDataPack pack = requestTextListPack(texts);
    const bool stateQuestion = OvRequestHandlerMap::isStateQuestion(requestId);
    // Shared with the replies, which may come after this wait ended.
    auto done = std::make_shared<QSet<QString>>();
    auto due = std::make_shared<QSet<QString>>(QSet<QString>(peers.cbegin(), peers.cend()));
    QElapsedTimer waited;
    waited.start();
    std::function<void(const QString &)> ask;
    auto alive = std::make_shared<bool>(true);
    ask = [&, alive](const QString &peer) {
        const int left = int(timeoutMs - waited.elapsed());
        if (left <= 0)
            return;
        OvSDNetwork::shared()->sendRequest(peer, requestId, pack, left,
                                           [peer, done, due, stateQuestion, alive](const QVariant &result, bool answered) {
                                               if (!*alive)
                                                   return;
                                               if (answered && (!stateQuestion || result.toBool()))
                                                   done->insert(peer);
                                               else
                                                   due->insert(peer);
                                           });
    };
    QTimer tick;
    tick.start(askAgainMs);
    QElapsedTimer sinceAsk;
    sinceAsk.start();
    bool first = true;
    while (done->size() < peers.size() && waited.elapsed() < timeoutMs) {
        if (first || sinceAsk.elapsed() >= askAgainMs) {
            const QSet<QString> now = *due;
            due->clear();
            for (const QString &peer : now)
                ask(peer);
            sinceAsk.restart();
            first = false;
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::ExcludeUserInputEvents);
    }
    *alive = false;
    if (unanswered)
        for (const QString &peer : peers)
            if (!done->contains(peer))
                unanswered->append(peer);
    return done->size() < peers.size();
}

} // namespace OvRequestWaits
