#pragma once
// The sound-card mixer as the global commands reach it: mute and volume of
// every sound card. The audio-mixer subsystem installs its manager here;
// until then the built-in object only says that no mixer is there, and the
// commands keep the values in the settings.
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
