#include "commands/OvSoundCardMixer.h"

#include "logging/OvLogging.h"

void OvSoundCardMixer::setMute(bool mute)
{
    qCInfo(lcOrvane) << "No sound-card mixer in this build: mute" << mute << "is kept in the settings only";
}

void OvSoundCardMixer::setVolume(int volume)
{
    qCInfo(lcOrvane) << "No sound-card mixer in this build: volume" << volume << "is kept in the settings only";
}
