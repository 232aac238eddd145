#pragma once
// Sets the volume of one line of the machine's sound mixer (the system's
// volume, not the engine's mix). The player object owns one with scale 100,
// so volumes are percentages.
#include "systemvolume/SystemMixerBackend.h"

#include <cstdint>
#include <memory>

class CAudioVolume {
public:
    // Line kinds: 1 wave output, 2 synthesizer, 3 microphone, anything else the speakers.
    enum LineKind : int32_t { LINE_SPEAKERS = 0, LINE_WAVE = 1, LINE_SYNTHESIZER = 2, LINE_MICROPHONE = 3 };

    explicit CAudioVolume(int32_t scale = 100,
                          std::unique_ptr<SystemMixerBackend> backend = SystemMixerBackend::CreateDefault());
    virtual ~CAudioVolume();

    // volume x the control's range / scale on every channel of the line;
    // false when the machine has no mixer, no such line, or the mixer refuses.
    bool SetLineVolume(int32_t lineKind, int32_t volume);

    CAudioVolume(const CAudioVolume&) = delete;
    CAudioVolume& operator=(const CAudioVolume&) = delete;

private:
    int32_t m_scale;
    std::unique_ptr<SystemMixerBackend> m_backend;
};
