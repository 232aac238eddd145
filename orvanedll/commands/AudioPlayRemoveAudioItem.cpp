#include "commands/AudioPlayRemoveAudioItem.h"

#include "command/OvCommandFactory.h"

namespace CmdImpl::AudioPlay {

namespace {
const OvCMD::CommandRegistration<RemoveAudioItem> registrationRemoveAudioItem(RemoveAudioItemId);
}

RemoveAudioItem::RemoveAudioItem(const QStringList &guids) : m_guids(guids)
{
    setTextListArg(0, guids);
}

RemoveAudioItem::RemoveAudioItem(const OvDataPack &pack) : AudioPlayCommand(pack, 1), m_guids(textListArg(0, MostEntries, &m_listValid))
{
}

void RemoveAudioItem::redo()
{
    const QList<AudioPlayItem__> list = manager()->playList();
    QList<int> indexes;
    for (int index = 0; index < list.size(); ++index)
        if (m_guids.contains(list.at(index).guid))
            indexes.append(index);
    manager()->removeAudioItems(indexes);
}

} // namespace CmdImpl::AudioPlay
