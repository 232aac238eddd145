#pragma once
// The sound-card mixer as the global commands reach it: mute and volume of
// every open sound card. The built-in object hands both to the sound-card
// mixer manager; tests install their own to watch the commands.
#include "shell/OvInstalledSeam.h"

class OvSoundCardMixer : public OvInstalledSeam<OvSoundCardMixer>
{
public:
    static OvSoundCardMixer *instance() { return shared(); }

    virtual ~OvSoundCardMixer() = default;
    // Mutes or unmutes every known sound card.
    virtual void setMute(bool mute);
    // Sets the volume (0 to 100) of every known sound card.
    virtual void setVolume(int volume);
};
