#include "commands/OvLockStepTime.h"

#include "commands/GlobalCtrlIds.h"

#include "media/OvVideoPlayerLoader.h"
#include "network/OvNetPointer.h"

#include "command/OvStationNetwork.h"

namespace OvLockStepTime {

namespace {
// Stations in step need two frames to hear the agreed time and hand it to
// their cores; a station on its own needs one, for its core to take the
// call before that frame.
constexpr quint16 framesAhead = 2;
constexpr quint16 framesAheadAlone = 1;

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
