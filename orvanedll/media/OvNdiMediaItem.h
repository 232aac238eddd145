#pragma once
// The item of an NDI source on the network. All users share one core object,
// opened from "NDI:" + the source's network name + "," + its address. The
// item keeps only the common record; the open string is made once, when the
// item is added, and a pack never changes the item.
#include "media/OvCoreSingleCoreMediaItemBase.h"

class OvMediaGroup;

class OvNdiMediaItem : public OvCoreSingleCoreMediaItemBase
{
    Q_OBJECT
public:
    static constexpr int defaultWidth = 1920;
    static constexpr int defaultHeight = 1080;
    static constexpr int maxPartLength = 256;

    OvNdiMediaItem(const QString &id, const QString &openString, bool alwaysOpen);
    ~OvNdiMediaItem() override;

    // The open string of a source, or empty when the name or address could
    // not be told apart in it (an address with a comma, control characters,
    // over-long texts).
    static QString openStringFor(const QString &netName, const QString &address);
    static OvNdiMediaItem *makeNdiItem(OvMediaGroup *group, const QString &id, const QString &openString);
    static OvMediaItemBase *makeNdiItemFromPack(OvDataPack pack);

    long openCore(IOrvaneRenderObject *core) override;
    void updateFromPack(const OvDataPack &pack) override;
};
