#include "commands/MediaCancelImageOptimize.h"

#include "media/OvPictureOptimize.h"
#include "media/OvPictureProgress.h"

#include "command/OvCommandFactory.h"
#include "logging/OvLogging.h"

namespace CmdImpl::Media {

namespace {
const OvCMD::CommandRegistration<CancelImageOptimize> cancelImageOptimizeRegistration(CancelImageOptimize::typeId);
}

CancelImageOptimize::CancelImageOptimize(const OvDataPack &pack) : OvContentCommand(pack) {}

void CancelImageOptimize::redo()
{
    qCDebug(lcOrvane) << "CancelImageOptimize::redo";
    if (!isLocalExecution()) {
        OvPictureOptimize::instance()->cancelAll();
        return;
    }
    OvPictureOptRequest request;
    request.optimise = false;
    request.width = 1920;
    request.height = 1080;
    OvPictureProgress::instance()->run(request);
}

} // namespace CmdImpl::Media
