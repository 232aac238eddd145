#include "commands/OvLockStepTime.h"

#include "commands/GlobalCtrlIds.h"

#include "media/OvVideoPlayerLoader.h"
#include "network/OvNetPointer.h"

#include "command/OvStationNetwork.h"

namespace OvLockStepTime {

namespace {
constexpr quint16 framesAhead = 2;
}

bool holds()
{
    const OvCMD::OvStationNetwork *network = OvCMD::OvStationNetwork::current();
    return network->hasCore() && network->localRole() != CmdImpl::GlobalCtrl::ControlEndRole;
}

qint64 frameTimeAhead()
{
    if (!holds())
        return 0;
    OvVideoPlayerLoader *loader = OvVideoPlayerLoader::instance();
    return loader ? loader->queryRenderStat(framesAhead) : 0;
}

qint64 agree(OvNetPointer &pointer, int point, int timeoutMs)
{
    return pointer.syncWhen(timeoutMs, point, &holds, [] { return QVariant(frameTimeAhead()); }).toLongLong();
}

} // namespace OvLockStepTime
