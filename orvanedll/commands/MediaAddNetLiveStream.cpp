#include "commands/MediaAddNetLiveStream.h"

#include "library/OvMediaLibraryManager.h"
#include "media/OvHttpMediaItem.h"

#include "command/OvCommandFactory.h"
#include "logging/OvLogging.h"
#include "logging/OvMaskedAddress.h"

namespace CmdImpl::Media {

namespace {
const OvCMD::CommandRegistration<AddNetLiveStream> addNetLiveStreamRegistration(AddNetLiveStream::typeId);
}

AddNetLiveStream::AddNetLiveStream(const QString &id, const QString &groupGuid, const QString &address)
    : m_id(id), m_groupGuid(groupGuid), m_address(address)
{
    argWriter().text(m_id).text(m_groupGuid).text(m_address);
}

AddNetLiveStream::AddNetLiveStream(const OvDataPack &pack) : MediaAddCommand(pack)
{
    OvContentArgReader reader(pack);
    m_id = reader.text();
    m_groupGuid = reader.text();
    m_address = reader.text();
    takeReadResult(reader);
}

bool AddNetLiveStream::canExecute()
{
    if (!OvHttpMediaItem::isSupportedUrl(m_address)) {
        qCWarning(lcOrvane).noquote() << "AddNetLiveStream from" << originText() << "refused: the address"
                                      << OvMaskedAddress::masked(m_address).left(200) << "is not a stream address this station plays ("
                                      << OvHttpMediaItem::allowedSchemes().join(QLatin1Char(',')) << ")";
        return false;
    }
    return MediaAddCommand::canExecute();
}

void AddNetLiveStream::redo()
{
    OvMediaGroup *group = groupOf(m_groupGuid);
    OvMediaLibraryManager *manager = library();
    finish(group && manager ? manager->addNetLiveStream(group, QString(), m_address, m_id) : nullptr);
}

} // namespace CmdImpl::Media
