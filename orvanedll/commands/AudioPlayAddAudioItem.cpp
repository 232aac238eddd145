#include "commands/AudioPlayAddAudioItem.h"

#include "command/OvCommandFactory.h"
#include "logging/OvLogging.h"

namespace CmdImpl::AudioPlay {

namespace {
const OvCMD::CommandRegistration<AddAudioItem> registrationAddAudioItem(AddAudioItemId);
}

AddAudioItem::AddAudioItem(const QStringList &guids, const QStringList &paths) : m_guids(guids), m_paths(paths)
{
    setTextListArg(0, guids);
    setArg(1, paths);
}

AddAudioItem::AddAudioItem(const OvDataPack &pack) : AudioPlayCommand(pack, 2), m_guids(textListArg(0, MostEntries, &m_listsValid)), m_paths(arg(1).toStringList())
{
}

bool AddAudioItem::canExecute()
{
    if (!m_listsValid || m_guids.size() != m_paths.size() || m_paths.size() > MostEntries) {
        qCWarning(lcOrvane).noquote() << "AddAudioItem from" << originText() << "dropped:" << m_guids.size()
                                      << "GUIDs for" << m_paths.size() << "paths";
        return false;
    }
    return AudioPlayCommand::canExecute();
}

void AddAudioItem::redo()
{
    for (int index = 0; index < m_guids.size(); ++index)
        manager()->addAudioItems(m_guids.at(index), m_paths.at(index));
}

} // namespace CmdImpl::AudioPlay
