#include "commands/AudioPlayAudioItemPlayPause.h"

#include "command/OvCommandFactory.h"

namespace CmdImpl::AudioPlay {

namespace {
const OvCMD::CommandRegistration<AudioItemPlayPause> registrationAudioItemPlayPause(AudioItemPlayPauseId);
}

AudioItemPlayPause::AudioItemPlayPause(const QString &guid, bool play) : m_guid(guid), m_play(play)
{
    setArg(0, guid);
    setArg(1, play);
}

AudioItemPlayPause::AudioItemPlayPause(const OvDataPack &pack) : AudioPlayCommand(pack, 2), m_guid(arg(0).toString()), m_play(arg(1).toBool())
{
}

void AudioItemPlayPause::redo()
{
    if (indexOf(manager()->playList(), m_guid) < 0)
        return;
    if (m_play)
        manager()->play();
    else
        manager()->pause();
}

} // namespace CmdImpl::AudioPlay
