#include "commands/MediaUpdateThumbnail.h"

#include "media/OvMediaItemBase.h"
#include "media/OvMediaManager.h"

#include "command/OvCommandFactory.h"
#include "logging/OvLogging.h"

namespace CmdImpl::Media {

namespace {
const OvCMD::CommandRegistration<UpdateThumbnail> updateThumbnailRegistration(UpdateThumbnail::typeId);
}

UpdateThumbnail::UpdateThumbnail(const QString &itemGuid, const QPixmap &picture)
    : m_itemGuid(itemGuid), m_picture(picture)
{
    argWriter().text(m_itemGuid).value(QVariant::fromValue(m_picture));
}

UpdateThumbnail::UpdateThumbnail(const OvDataPack &pack) : OvContentCommand(pack)
{
    OvContentArgReader reader(pack);
    m_itemGuid = reader.text();
    m_picture = reader.value().value<QPixmap>();
    takeReadResult(reader);
    if (m_picture.width() > mostSide || m_picture.height() > mostSide)
        refuseRead(QStringLiteral("a thumbnail of %1 x %2").arg(m_picture.width()).arg(m_picture.height()));
}

void UpdateThumbnail::redo()
{
    if (m_itemGuid.isEmpty())
        return;
    OvMediaManager::instance()->keepProjectPicture(m_itemGuid, m_picture);
    if (auto *item = OvSafeObject::castGet<OvMediaItemBase>(m_itemGuid))
        item->setThumbnail(m_picture, true);
}

} // namespace CmdImpl::Media
