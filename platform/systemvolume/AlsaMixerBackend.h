#pragma once
// The first sound card's mixer through ALSA's simple mixer interface. Lines
// are found by the element names drivers give them.
#include "systemvolume/SystemMixerBackend.h"

#include <string>

typedef struct _snd_mixer snd_mixer_t;
typedef struct _snd_mixer_elem snd_mixer_elem_t;

class AlsaMixerBackend final : public SystemMixerBackend {
public:
    // The mixer device to open; "default" is the mixer the user's sound goes through.
    explicit AlsaMixerBackend(std::string device = "default");
    ~AlsaMixerBackend() override;

    bool Open() override;
    bool FindVolume(Line line, Range* range) override;
    bool SetVolume(Line line, long value) override;
    void Close() override;

    // True when ALSA lists at least one sound card.
    static bool HasSoundCard();

private:
    snd_mixer_elem_t* findElement(Line line) const;

    std::string m_device;
    snd_mixer_t* m_mixer = nullptr;
};
