#include "commands/MediaOptimizeAllImage.h"

#include "media/OvPictureOptimize.h"
#include "media/OvPictureProgressRunner.h"

#include "command/OvCommandFactory.h"
#include "logging/OvLogging.h"

namespace CmdImpl::Media {

namespace {
const OvCMD::CommandRegistration<OptimizeAllImage> optimizeAllImageRegistration(OptimizeAllImage::typeId);
}

OptimizeAllImage::OptimizeAllImage(int width, int height) : m_width(width), m_height(height)
{
    argWriter().integer(m_width).integer(m_height);
}

OptimizeAllImage::OptimizeAllImage(const OvDataPack &pack) : OvContentCommand(pack)
{
    OvContentArgReader reader(pack);
    m_width = reader.integer();
    m_height = reader.integer();
    takeReadResult(reader);
    if (m_width <= 0 || m_height <= 0)
        refuseRead(QStringLiteral("a target size of %1 x %2").arg(m_width).arg(m_height));
}

void OptimizeAllImage::redo()
{
    qCDebug(lcOrvane) << "OptimizeAllImage::redo" << m_width << m_height;
    if (!isLocalExecution()) {
        OvPictureOptimize::instance()->optimizeAll(m_width, m_height);
        return;
    }
    OvPictureOptimize::instance()->setTargetSize(m_width, m_height);
    PictureOptimizeTask request;
    request.width = m_width;
    request.height = m_height;
    OvPictureProgressRunner::instance()->run(request);
}

} // namespace CmdImpl::Media
