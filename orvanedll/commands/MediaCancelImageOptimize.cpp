#include "commands/MediaCancelImageOptimize.h"

#include "media/OvPictureOptimize.h"
#include "media/OvPictureProgressRunner.h"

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
    PictureOptimizeTask request;
    request.on = false;
    request.width = 1920;
    request.height = 1080;
    OvPictureProgressRunner::instance()->run(request);
}

} // namespace CmdImpl::Media
