#include "commands/OvLockStepTime.h"

#include "commands/GlobalCtrlIds.h"

#include "media/OvVideoPlayerLoader.h"
#include "network/OvNetPointer.h"

#include "command/OvStationNetwork.h"

namespace OvLockStepTime {

namespace {
// Stations in step need two frames to hear the agreed time and hand it to
// their cores. A station on its own takes the next frame boundary that is
// at least half a frame away (the player's count 0): its core holds a timed
// call until its time, so one that came too late for that frame would
// start at the next, as a start a frame later would anyway.
constexpr quint16 framesAhead = 2;
constexpr quint16 framesAheadAlone = 0;

qint64 frameTimeAhead(quint16 frames)
{
    if (!holds())
        return 0;
    OvVideoPlayerLoader *loader = OvVideoPlayerLoader::instance();
    return loader ? loader->queryRenderStat(frames) : 0;
}
} // namespace

bool holds()
{
    const OvCMD::OvStationNetwork *network = OvCMD::OvStationNetwork::current();
    return network->hasCore() && network->localRole() != CmdImpl::GlobalCtrl::ControlEndRole;
}

qint64 frameTimeAhead()
{
    return frameTimeAhead(framesAhead);
}

qint64 agree(OvNetPointer &pointer, int point, int timeoutMs)
{
    const quint16 frames = pointer.isActive() ? framesAhead : framesAheadAlone;
    return pointer.syncWhen(timeoutMs, point, &holds, [frames] { return QVariant(frameTimeAhead(frames)); })
        .toLongLong();
}

} // namespace OvLockStepTime
