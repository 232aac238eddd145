#include "commands/MediaSetImageAutoOptimize.h"

#include "media/OvPictureOptimize.h"

#include "command/OvCommandFactory.h"
#include "logging/OvLogging.h"
#include "ovconfig/OvConfiger.h"

namespace CmdImpl::Media {

namespace {
const OvCMD::CommandRegistration<SetImageAutoOptimize> setImageAutoOptimizeRegistration(SetImageAutoOptimize::typeId);
}

SetImageAutoOptimize::SetImageAutoOptimize(bool on, int width, int height) : m_on(on), m_width(width), m_height(height)
{
    argWriter().boolean(m_on).integer(m_width).integer(m_height);
}

SetImageAutoOptimize::SetImageAutoOptimize(const OvDataPack &pack) : OvContentCommand(pack)
{
    OvContentArgReader reader(pack);
    m_on = reader.boolean();
    m_width = reader.integer();
    m_height = reader.integer();
    takeReadResult(reader);
    if (m_on && (m_width <= 0 || m_height <= 0))
        refuseRead(QStringLiteral("a target size of %1 x %2").arg(m_width).arg(m_height));
}

void SetImageAutoOptimize::redo()
{
    qCDebug(lcOrvane) << "SetImageAutoOptimize::redo" << m_on;
    if (m_on)
        OvPictureOptimize::instance()->setTargetSize(m_width, m_height);
    OvConfiger::instance()->setConfigValue(QStringLiteral("ImageOptimize"), m_on);
    sendMessageNow(autoOptimizeChanged, m_on);
}

} // namespace CmdImpl::Media
