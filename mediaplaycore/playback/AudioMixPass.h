#pragma once
// One pass of the mixer over an output stream: pull a block from every
// active input, fade inputs that run dry or come back, mix them through their
// channel weights with the file and stream volumes, limit each output channel
// to full scale, and ramp to silence when nothing is left to mix. Runs on the
// device's audio thread (or the mixer thread) under the stream's lock.
#include "playback/AudioInputBinding.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

class AudioOutputStream;

class AudioMixPass {
public:
    // Inputs pulled per stream and pass; further active inputs wait.
    static constexpr int kMaxInputsPerPass = 63;
    // Fades and ramps last at most this many sample frames.
    static constexpr int32_t kFadeFrames = 128;
    // After a fade-out, sound that returns within one pass is faded in only
    // when this much of it follows the fade-out.
    static constexpr int32_t kFadeInGapFrames = 256;
    // Weights at or below this count as 0.
    static constexpr float kWeightFloor = 2.220446e-16f;
    // Stream volumes below this are silence (compared in double precision, so 1 % is silent).
    static constexpr double kSilentVolume = 0.01;
    // The idle stream takes this much of each input per pull.
    static constexpr double kIdlePullSeconds = 0.04;

    struct Options {
        // No fades or ramps while any encoding runs.
        bool encoding = false;
        // Frame-stepped encoding: an input that delivers less than asked is
        // waited for in 1 ms steps while the flag stays set, at most waitLimitMs.
        bool frameStepped = false;
        const std::atomic<bool>* encodingFlag = nullptr;
        int32_t waitLimitMs = 0;
        // Reports what the pass could not do (more inputs than it takes, a wait cut short).
        std::function<void(const std::string&)> log;
    };

    // Zeroes length bytes of buffer and mixes one block of the stream's format into it.
    static void PullAndMix(AudioOutputStream& stream, uint8_t* buffer, uint32_t length, const Options& options);
    // One pull of kIdlePullSeconds from every active input of the stream, at
    // each input's own rate; the sound is discarded.
    static void PullAndDiscard(AudioOutputStream& stream, const Options& options);
    // Pulls frames sample frames of one input into its pull buffer and fades
    // what arrived; sets the input's available frames and its pending fade-in.
    static void PullInput(AudioInputBinding& input, int32_t frames, const Options& options);

    static void FadeIn(int16_t* samples, int32_t frames, int32_t channels);
    static void FadeOut(int16_t* samples, int32_t frames, int32_t channels);
    // 10 log10 of the mean square of channels 0 and 1 (0 for silence, about 90 at full scale).
    static void MeasureLevels(const int16_t* samples, int32_t frames, int32_t channels, int16_t levels[2]);

private:
    static void mix(AudioOutputStream& stream, AudioInputBinding* const* inputs, int count, int16_t* out,
                    int32_t frames);
    static void mixChannel(AudioOutputStream& stream, int output, AudioInputBinding* const* inputs, int count,
                           int16_t* out, int32_t frames);
    static void rampToSilence(AudioOutputStream& stream, int16_t* out, int32_t frames);
    static bool waitForInput(AudioInputBinding& input, uint8_t* data, uint32_t need, uint32_t* got,
                             const Options& options);
};
