#include "commands/AudioPlayAudioGlobalMuteSet.h"

#include "command/OvCommandFactory.h"

namespace CmdImpl::AudioPlay {

namespace {
const OvCMD::CommandRegistration<AudioGlobalMuteSet> registrationAudioGlobalMuteSet(AudioGlobalMuteSetId);
}

AudioGlobalMuteSet::AudioGlobalMuteSet(bool mute) : m_mute(mute)
{
    setArg(0, mute);
}

AudioGlobalMuteSet::AudioGlobalMuteSet(const OvDataPack &pack) : AudioPlayCommand(pack, 1), m_mute(arg(0).toBool())
{
}

void AudioGlobalMuteSet::redo()
{
    manager()->setGlobalMute(m_mute);
}

} // namespace CmdImpl::AudioPlay
