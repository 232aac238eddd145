#include "media/OvOfficePageTurns.h"

#include "media/OvMediaCommands.h"
#include "media/OvOfficeMedia.h"
#include "media/OvPowerPointMediaItem.h"

namespace {

constexpr int localAndRelayed = OvMediaCommands::defaultSyncFlags;

} // namespace

int OvOfficePageTurns::officeNextPageOfItems(const QList<OvMediaItemBase *> &items)
{
    return turn(items, false);
}

int OvOfficePageTurns::officePreviousPageOfItems(const QList<OvMediaItemBase *> &items)
{
    return turn(items, true);
}

int OvOfficePageTurns::turn(const QList<OvMediaItemBase *> &items, bool previous)
{
    int turned = 0;
    for (OvMediaItemBase *item : items)
        if (auto *office = dynamic_cast<OvOfficeMedia *>(item))
            turned += OvMediaCommands::instance()->officePrevNext(office, previous, localAndRelayed) ? 1 : 0;
    return turned;
}

int OvOfficePageTurns::togglePlayOfItems(const QList<OvMediaItemBase *> &items)
{
    int toggled = 0;
    for (OvMediaItemBase *item : items)
        if (auto *show = dynamic_cast<OvPowerPointMediaItem *>(item))
            toggled += OvMediaCommands::instance()->officePlayPause(show->safeId(), !show->isPlaying(), localAndRelayed)
                           ? 1
                           : 0;
    return toggled;
}
