#include "remote/websocket/OvRemoteLottery.h"

#include "media/E_MediaType.h"
#include "media/OvLotteryMediaItem.h"
#include "media/OvMediaManager.h"
#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramItem.h"

QList<OvLotteryMediaItem *> OvRemoteLottery::inUse()
{
    QList<OvLotteryMediaItem *> found;
    OvMediaManager *media = OvMediaManager::instance();
    if (!media)
        return found;
    for (OvMediaItemBase *item : media->mediaItemsOfType(MT_Lottery))
        if (auto *lottery = qobject_cast<OvLotteryMediaItem *>(item); lottery && lottery->hasCores())
            found.append(lottery);
    return found;
}

bool OvRemoteLottery::isOnOutput(const OvLotteryMediaItem *lottery)
{
    if (!lottery)
        return false;
    for (OvCoreMediaUser *user : lottery->allCoreUsers()) {
        auto *file = dynamic_cast<OvProgramFileItem *>(user);
        OvProgramItem *program = file ? file->program() : nullptr;
        if (program && program->isOutput())
            return true;
    }
    return false;
}

int OvRemoteLottery::stateOf(const OvLotteryMediaItem *lottery)
{
    if (!lottery)
        return none;
    if (!lottery->hasPlacesLeft())
        return OvLotteryMediaItem::NoPlaceLeft;
    if (!lottery->hasParticipants())
        return OvLotteryMediaItem::PoolEmpty;
    return lottery->state();
}

int OvRemoteLottery::stateOnOutput()
{
    for (OvLotteryMediaItem *lottery : inUse())
        if (isOnOutput(lottery))
            return stateOf(lottery);
    return none;
}

int OvRemoteLottery::toggleAll()
{
    int answer = none;
    for (OvLotteryMediaItem *lottery : inUse()) {
        // Once the first on output answered, the others are toggled
        // without asking where they are.
        const bool first = answer == none && isOnOutput(lottery);
        const int picked = lottery->pick();
        if (first)
            answer = picked;
    }
    return answer;
}
