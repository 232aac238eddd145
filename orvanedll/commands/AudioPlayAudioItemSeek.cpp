#include "commands/AudioPlayAudioItemSeek.h"

#include "command/OvCommandFactory.h"

namespace CmdImpl::AudioPlay {

namespace {
const OvCMD::CommandRegistration<AudioItemSeek> registrationAudioItemSeek(AudioItemSeekId);
}

AudioItemSeek::AudioItemSeek(const QString &guid, int progress) : m_guid(guid), m_progress(progress)
{
    setArg(0, guid);
    setArg(1, progress);
}

AudioItemSeek::AudioItemSeek(const OvDataPack &pack) : AudioPlayCommand(pack, 2), m_guid(arg(0).toString()), m_progress(arg(1).toInt())
{
}

void AudioItemSeek::redo()
{
    const int index = indexOf(manager()->playList(), m_guid);
    if (index < 0)
        return;
    if (index != manager()->currentIndex())
        manager()->playAudio(index);
    manager()->seekAudio(m_progress);
}

} // namespace CmdImpl::AudioPlay
