#include "commands/MediaLotteryAddOne.h"

#include "media/OvLotteryMediaItem.h"

#include "command/OvCommandFactory.h"

namespace CmdImpl::Media {

namespace {
const OvCMD::CommandRegistration<LotteryAddOne> lotteryAddOneRegistration(LotteryAddOne::typeId);
}

void LotteryAddOne::redo()
{
    if (lottery())
        lottery()->addPlace();
}

} // namespace CmdImpl::Media
