#pragma once
// One sound card's mixer as the system-volume setter sees it: open the first
// mixer device, find a line's volume control and its range, set its value.
#include <cstdint>
#include <memory>

class SystemMixerBackend {
public:
    // The lines whose volume can be set.
    enum Line : int32_t {
        LINE_SPEAKERS = 0,    // the master output
        LINE_WAVE = 1,        // digital sound playback
        LINE_SYNTHESIZER = 2,
        LINE_MICROPHONE = 3,  // a source of the recording side
    };
    struct Range {
        long minimum = 0;
        long maximum = 0;
    };

    virtual ~SystemMixerBackend() = default;

    // Opens the first mixer device; false when the machine has none.
    virtual bool Open() = 0;
    // The line's volume range; false when the mixer has no such line or the line no volume.
    virtual bool FindVolume(Line line, Range* range) = 0;
    // Sets every channel of the line to the value; false when the mixer refuses.
    virtual bool SetVolume(Line line, long value) = 0;
    virtual void Close() = 0;

    // ALSA when the machine has a sound card, else a backend without mixer devices.
    static std::unique_ptr<SystemMixerBackend> CreateDefault();
};
