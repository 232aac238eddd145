#include "commands/OvSoundCardMixer.h"

#include "programs/OvAudioMixerManager.h"

void OvSoundCardMixer::setMute(bool mute)
{
    OvAudioMixerManager::shared()->setMute(mute);
}

void OvSoundCardMixer::setVolume(int volume)
{
    OvAudioMixerManager::shared()->setVolume(volume);
}
