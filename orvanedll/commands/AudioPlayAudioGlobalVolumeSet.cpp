#include "commands/AudioPlayAudioGlobalVolumeSet.h"

#include "command/OvCommandFactory.h"

namespace CmdImpl::AudioPlay {

namespace {
const OvCMD::CommandRegistration<AudioGlobalVolumeSet> registrationAudioGlobalVolumeSet(AudioGlobalVolumeSetId);
}

AudioGlobalVolumeSet::AudioGlobalVolumeSet(int volume) : m_volume(volume)
{
    setArg(0, volume);
}

AudioGlobalVolumeSet::AudioGlobalVolumeSet(const OvDataPack &pack) : AudioPlayCommand(pack, 1), m_volume(arg(0).toInt())
{
}

void AudioGlobalVolumeSet::redo()
{
    manager()->setGlobalVolume(m_volume);
}

} // namespace CmdImpl::AudioPlay
