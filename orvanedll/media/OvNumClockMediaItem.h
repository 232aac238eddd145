#pragma once
// The digital clock every media library holds: a clock item that draws.
#include "media/OvClockMediaItem.h"

class OvMediaGroup;

class OvNumClockMediaItem : public OvClockMediaItem
{
    Q_OBJECT
public:
    explicit OvNumClockMediaItem(const QString &id, const st_ClockMediaStru *settings = nullptr);
    ~OvNumClockMediaItem() override;

    static OvNumClockMediaItem *create(const QString &id, OvMediaGroup *group);
    static OvMediaItemBase *createFromPack(OvDataPack pack);
};
