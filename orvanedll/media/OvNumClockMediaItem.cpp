#include "media/OvNumClockMediaItem.h"

#include "media/OvMediaGroup.h"
#include "media/OvMediaTypeRegistry.h"

static const OvMediaTypeRegistration clockItemMaker(MT_NumClock, &OvNumClockMediaItem::createFromPack);

OvNumClockMediaItem::OvNumClockMediaItem(const QString &id, const st_ClockMediaStru *settings)
    : OvClockMediaItem(id, settings)
{
    setDrawEnabled(true);
}

OvNumClockMediaItem::~OvNumClockMediaItem() = default;

OvNumClockMediaItem *OvNumClockMediaItem::create(const QString &id, OvMediaGroup *group)
{
    auto *item = new OvNumClockMediaItem(id);
    if (group)
        group->addChild(item, -1, false);
    return item;
}

OvMediaItemBase *OvNumClockMediaItem::createFromPack(OvDataPack pack)
{
    st_ClockMediaStru read;
    read.unpack(pack);
    return new OvNumClockMediaItem(read.resourceid, &read);
}
