#include "commands/AudioPlayAudioItemSelect.h"

#include "command/OvCommandFactory.h"

namespace CmdImpl::AudioPlay {

namespace {
const OvCMD::CommandRegistration<AudioItemSelect> registrationAudioItemSelect(AudioItemSelectId);
}

AudioItemSelect::AudioItemSelect(const QString &guid) : m_guid(guid)
{
    setArg(0, guid);
}

AudioItemSelect::AudioItemSelect(const OvDataPack &pack) : AudioPlayCommand(pack, 1), m_guid(arg(0).toString())
{
}

void AudioItemSelect::redo()
{
    const int index = indexOf(manager()->playList(), m_guid);
    if (index >= 0)
        manager()->playAudio(index);
}

} // namespace CmdImpl::AudioPlay
