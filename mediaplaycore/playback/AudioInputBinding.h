#pragma once
// One file whose sound is open on the audio mixer: the output stream it is
// mixed into and the weight of each of its channels in each output channel.
#include "playback/AudioParams.h"

#include <cstdint>
#include <vector>

class AudioOutputStream;
class CAudioRender;
struct IOrvaneMedia;

struct AudioInputBinding {
    static constexpr int kMaxChannels = 32;

    CAudioRender* render = nullptr;  // the file's, not owned
    IOrvaneMedia* file = nullptr;    // the key of every input operation
    AudioOutputStream* stream = nullptr;
    // Weight of input channel i in output channel o at [o][i].
    float weights[kMaxChannels][kMaxChannels] = {};
    int32_t sampleRate = 0;
    int32_t channels = 0;
    // The last pull, as interleaved 16-bit samples; only grows.
    std::vector<int16_t> pullBuffer;
    int32_t framesAvailable = 0;
    bool onIdle = true;
    // The next sound that arrives starts with a fade-in.
    bool fadeInPending = true;
};
