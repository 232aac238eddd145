#include "commands/MediaLotteryFinishOnce.h"

#include "media/OvLotteryMediaItem.h"

#include "command/OvCommandFactory.h"

namespace CmdImpl::Media {

namespace {
const OvCMD::CommandRegistration<LotteryFinishOnce> lotteryFinishOnceRegistration(LotteryFinishOnce::typeId);
}

void LotteryFinishOnce::redo()
{
    if (lottery())
        lottery()->finishOnce(winnerName());
}

} // namespace CmdImpl::Media
