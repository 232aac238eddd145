#include "interfaces/IOrvaneRenderItem.h"

#include <cstring>

namespace {
template <class T>
bool sameBytes(const T& a, const T& b)
{
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

} // namespace

bool SamePlayProperty(const PLAY_PROPERTY& a, const PLAY_PROPERTY& b)
{
    return a.offsettime == b.offsettime && a.starttime == b.starttime && a.endtime == b.endtime
        && a.playtime == b.playtime && a.loop == b.loop && a.inPlaylist == b.inPlaylist
        && a.reserved == b.reserved && a.enableTimeCut == b.enableTimeCut
        && a.playMode == b.playMode && a.playCount == b.playCount
        && sameBytes(a.fSpeed, b.fSpeed);
}

bool SameRenderItemProperty(const RENDER_ITEM_PROPERTY& a, const RENDER_ITEM_PROPERTY& b)
{
    // Floats are compared by their bits, as a byte comparison would.
    return a.name == b.name && a.visible == b.visible && a.watermark == b.watermark
        && a.alphaChannel == b.alphaChannel && a.ycStretch == b.ycStretch
        && a.ratioEnabled == b.ratioEnabled && a.noBars == b.noBars && sameBytes(a.ratio, b.ratio)
        && a.barColor == b.barColor && a.matteEnabled == b.matteEnabled
        && a.matteColor == b.matteColor && sameBytes(a.matteRange, b.matteRange)
        && sameBytes(a.videoProperty, b.videoProperty) && a.volume == b.volume
        && SamePlayProperty(a.playProperty, b.playProperty) && a.source == b.source
        && sameBytes(a.sourceRect, b.sourceRect) && a.destination == b.destination
        && sameBytes(a.destRect, b.destRect) && a.owner == b.owner
        && a.maskEnabled == b.maskEnabled && a.maskReversed == b.maskReversed
        && a.specialShapeEnabled == b.specialShapeEnabled
        && a.deforMergeEnabled == b.deforMergeEnabled
        && sameBytes(a.deforMapDstRect, b.deforMapDstRect) && a.frameOverlays == b.frameOverlays
        && a.hdrToSdr == b.hdrToSdr && a.mirrorHorizontal == b.mirrorHorizontal
        && a.mirrorVertical == b.mirrorVertical && a.clipStretch == b.clipStretch
        && a.aspectMode == b.aspectMode && a.foreColorEnabled == b.foreColorEnabled
        && a.foreColor == b.foreColor && a.darkCompensate == b.darkCompensate
        && a.darkCompensateColor == b.darkCompensateColor
        && a.scalableEnabled == b.scalableEnabled;
}
