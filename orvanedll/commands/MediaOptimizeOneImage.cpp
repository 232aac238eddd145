#include "commands/MediaOptimizeOneImage.h"

#include "media/OvImageMediaItem.h"
#include "media/OvPictureOptimize.h"
#include "media/OvPictureProgressRunner.h"

#include "command/OvCommandFactory.h"
#include "logging/OvLogging.h"

namespace CmdImpl::Media {

namespace {
const OvCMD::CommandRegistration<OptimizeOneImage> optimizeOneImageRegistration(OptimizeOneImage::typeId);
}

OptimizeOneImage::OptimizeOneImage(const QString &itemGuid, bool enable, int width, int height, bool showProgress)
    : m_itemGuid(itemGuid), m_enable(enable), m_width(width), m_height(height), m_showProgress(showProgress)
{
    argWriter().text(m_itemGuid).boolean(m_enable).integer(m_width).integer(m_height).boolean(m_showProgress);
}

OptimizeOneImage::OptimizeOneImage(const OvDataPack &pack) : OvContentCommand(pack)
{
    OvContentArgReader reader(pack);
    m_itemGuid = reader.text();
    m_enable = reader.boolean();
    m_width = reader.integer();
    m_height = reader.integer();
    m_showProgress = reader.boolean();
    takeReadResult(reader);
    if (m_enable && (m_width <= 0 || m_height <= 0))
        refuseRead(QStringLiteral("a target size of %1 x %2").arg(m_width).arg(m_height));
}

void OptimizeOneImage::redo()
{
    qCDebug(lcOrvane) << "OptimizeOneImage::redo" << m_itemGuid << m_enable;
    auto *item = m_itemGuid.isEmpty() ? nullptr : OvSafeObject::castGet<OvImageMediaItem>(m_itemGuid);
    if (!item)
        return;
    OvPictureOptimize *optimiser = OvPictureOptimize::instance();
    if (!m_enable) {
        optimiser->resetItemOpt(item);
        return;
    }
    item->setOptSize(m_width, m_height);
    if (!isLocalExecution() || !m_showProgress || optimiser->hasUsableCopy(item->filePath(), QSize(m_width, m_height))) {
        optimiser->optimizeItem(item, m_width, m_height);
        return;
    }
    PictureOptimizeTask request;
    request.all = false;
    request.width = m_width;
    request.height = m_height;
    request.item = item;
    OvPictureProgressRunner::instance()->run(request);
}

} // namespace CmdImpl::Media
