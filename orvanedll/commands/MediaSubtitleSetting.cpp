#include "commands/MediaSubtitleSetting.h"

#include "commands/MediaCommandArgs.h"
#include "media/OvSubtitleMediaItem.h"

#include "command/OvCommandFactory.h"

namespace CmdImpl::Media {

namespace {

const OvCMD::CommandRegistration<SubtitleSetting> subtitleSettingBuilder(SubtitleSetting::typeId);

} // namespace

SubtitleSetting::SubtitleSetting(OvSubtitleMediaItem *item, const st_SubtitleMediaStru &record)
    : m_itemGuid(MediaCommandArgs::guidOf(item)), m_item(item), m_record(record)
{
    args().setValue(MediaCommandArgs::key(0), m_itemGuid);
    OvDataPack settings;
    m_record.pack(settings);
    settings.setName(MediaCommandArgs::key(1));
    args().appendChild(settings);
    addItemPrecondition();
}

SubtitleSetting::SubtitleSetting(const OvDataPack &pack)
    : OvCMD::OvCommandAction(pack), m_itemGuid(pack.value(MediaCommandArgs::key(0)).toString())
{
    for (const OvDataPack &child : pack.children()) {
        if (child.name() == MediaCommandArgs::key(1))
            m_record.unpack(child);
    }
    addItemPrecondition();
}

void SubtitleSetting::addItemPrecondition()
{
    addPrecondition([this] { return MediaCommandArgs::resolve(m_itemGuid, &m_item); });
}

void SubtitleSetting::redo()
{
    if (m_item)
        m_item->setParams(m_record);
}

OvCMD::RemoteCommandAttributes SubtitleSetting::attributes() const
{
    // As every media setting: sent to the peers, not kept for undo.
    return MediaCommandArgs::contentAttributes();
}

} // namespace CmdImpl::Media
