#include "commands/AudioPlayAudioItemStop.h"

#include "command/OvCommandFactory.h"

namespace CmdImpl::AudioPlay {

namespace {
const OvCMD::CommandRegistration<AudioItemStop> registrationAudioItemStop(AudioItemStopId);
}

AudioItemStop::AudioItemStop(const QString &guid) : m_guid(guid)
{
    setArg(0, guid);
}

AudioItemStop::AudioItemStop(const OvDataPack &pack) : AudioPlayCommand(pack, 1), m_guid(arg(0).toString())
{
}

void AudioItemStop::redo()
{
    if (m_guid != QLatin1String("{nullptr_guid}")) {
        const int index = indexOf(manager()->playList(), m_guid);
        if (index >= 0 && index != manager()->currentIndex())
            manager()->playAudio(index);
    }
    manager()->stop();
}

} // namespace CmdImpl::AudioPlay
