#include "commands/AudioPlayAudioResetPlayedState.h"

#include "command/OvCommandFactory.h"

namespace CmdImpl::AudioPlay {

namespace {
const OvCMD::CommandRegistration<AudioResetPlayedState> registrationAudioResetPlayedState(AudioResetPlayedStateId);
}



AudioResetPlayedState::AudioResetPlayedState(const OvDataPack &pack) : AudioPlayCommand(pack, 0)
{
}

void AudioResetPlayedState::redo()
{
    manager()->resetPlayedState();
}

} // namespace CmdImpl::AudioPlay
