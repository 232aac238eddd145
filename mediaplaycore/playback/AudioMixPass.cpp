#include "playback/AudioMixPass.h"

#include "playback/AudioOutputStream.h"
#include "playback/CAudioRender.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <thread>

namespace {
int16_t clampSample(int32_t value)
{
    return static_cast<int16_t>(std::clamp(value, -32768, 32767));
}

bool isMixable(const AudioInputBinding& input)
{
    return !input.onIdle && !input.render->IsMuted() && input.render->GetVolume() > 0 && input.framesAvailable > 0;
}

// One input's share of one output channel: its channels with a weight there.
struct Share {
    const int16_t* samples = nullptr;
    int32_t stride = 0;
    int32_t available = 0;
    float volume = 0;
    int count = 0;
    int channel[AudioInputBinding::kMaxChannels];
    float weight[AudioInputBinding::kMaxChannels];
};
} // namespace

void AudioMixPass::FadeIn(int16_t* samples, int32_t frames, int32_t channels)
{
    for (int32_t k = 0; k < frames; ++k) {
        const float factor = static_cast<float>(k + 1) / static_cast<float>(frames);
        for (int32_t c = 0; c < channels; ++c) {
            int16_t& s = samples[k * channels + c];
            s = clampSample(static_cast<int32_t>(static_cast<float>(s) * factor));
        }
    }
}

void AudioMixPass::FadeOut(int16_t* samples, int32_t frames, int32_t channels)
{
    for (int32_t k = 0; k < frames; ++k) {
        const float factor = static_cast<float>(frames - k) / static_cast<float>(frames);
        for (int32_t c = 0; c < channels; ++c) {
            int16_t& s = samples[k * channels + c];
            s = clampSample(static_cast<int32_t>(static_cast<float>(s) * factor));
        }
    }
}

void AudioMixPass::MeasureLevels(const int16_t* samples, int32_t frames, int32_t channels, int16_t levels[2])
{
    for (int32_t c = 0; c < 2; ++c) {
        levels[c] = 0;
        if (c >= channels || frames <= 0)
            continue;
        uint64_t squares = 0;
        for (int32_t j = 0; j < frames; ++j) {
            const int64_t s = samples[j * channels + c];
            squares += static_cast<uint64_t>(s * s);
        }
        const uint64_t mean = squares / static_cast<uint64_t>(frames);
        levels[c] = mean < 1 ? 0 : static_cast<int16_t>(10.0 * std::log10(static_cast<double>(mean)));
    }
}

bool AudioMixPass::waitForInput(AudioInputBinding& input, uint8_t* data, uint32_t need, uint32_t* got,
                                const Options& options)
{
    const auto start = std::chrono::steady_clock::now();
    const auto limit = std::chrono::milliseconds(options.waitLimitMs);
    CAudioRender& render = *input.render;
    bool ended = false;
    while (options.encodingFlag && options.encodingFlag->load() && render.IsActive() && *got < need
           && !render.IsEndOfStream()) {
        if (std::chrono::steady_clock::now() - start >= limit)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        *got += render.FillBuffer(data + *got, need - *got, &ended);
    }
    return true;
}

void AudioMixPass::PullInput(AudioInputBinding& input, int32_t frames, const Options& options)
{
    const int32_t channels = input.channels;
    input.framesAvailable = 0;
    if (channels <= 0 || frames <= 0)
        return;
    const size_t samples = static_cast<size_t>(channels) * static_cast<size_t>(frames);
    if (input.pullBuffer.size() < samples)
        input.pullBuffer.resize(samples);
    std::fill_n(input.pullBuffer.begin(), samples, int16_t{0});
    auto* data = reinterpret_cast<uint8_t*>(input.pullBuffer.data());
    const uint32_t need = static_cast<uint32_t>(samples * sizeof(int16_t));
    bool ended = false;
    uint32_t got = input.render->FillBuffer(data, need, &ended);
    if (options.frameStepped && !waitForInput(input, data, need, &got, options) && options.log)
        options.log("frame-stepped mix: an input delivered " + std::to_string(got) + " of " + std::to_string(need)
                    + " bytes within " + std::to_string(options.waitLimitMs) + " ms; the rest of its block is silent");

    const bool starved = got < need;
    const int32_t available = starved ? static_cast<int32_t>(got / static_cast<uint32_t>(channels) / 2) : frames;
    if (starved && !options.encoding) {
        const int32_t fade = std::min(available, kFadeFrames);
        FadeOut(input.pullBuffer.data() + static_cast<size_t>(available - fade) * channels, fade, channels);
    }
    const int32_t fadeIn = std::min(available, kFadeFrames);
    if (available > 0 && input.fadeInPending && !input.onIdle && !options.encoding
        && (!starved || available - fadeIn >= kFadeInGapFrames))
        FadeIn(input.pullBuffer.data(), fadeIn, channels);
    input.fadeInPending = starved;
    input.framesAvailable = available;
}

void AudioMixPass::PullAndDiscard(AudioOutputStream& stream, const Options& options)
{
    for (AudioInputBinding* input : stream.inputs) {
        if (!input->render->IsActive())
            continue;
        PullInput(*input, static_cast<int32_t>(input->sampleRate * kIdlePullSeconds), options);
        input->framesAvailable = 0;
    }
}

void AudioMixPass::PullAndMix(AudioOutputStream& stream, uint8_t* buffer, uint32_t length, const Options& options)
{
    std::memset(buffer, 0, length);
    const int32_t channels = stream.Channels();
    if (channels <= 0 || channels > AudioOutputStream::kMaxChannels)
        return;
    const int32_t frames = static_cast<int32_t>(length / static_cast<uint32_t>(channels) / 2);

    AudioInputBinding* taken[kMaxInputsPerPass];
    int count = 0;
    int active = 0;
    for (AudioInputBinding* input : stream.inputs) {
        if (!input->render->IsActive())
            continue;
        ++active;
        if (count < kMaxInputsPerPass)
            taken[count++] = input;
    }
    if (active > kMaxInputsPerPass && !stream.overLimitLogged && options.log)
        options.log("output stream " + std::to_string(stream.deviceIndex) + " has " + std::to_string(active)
                    + " active inputs; only the first " + std::to_string(kMaxInputsPerPass) + " are mixed");
    stream.overLimitLogged = active > kMaxInputsPerPass;

    AudioInputBinding* mixable[kMaxInputsPerPass];
    int mixableCount = 0;
    for (int k = 0; k < count; ++k) {
        PullInput(*taken[k], frames, options);
        if (isMixable(*taken[k]))
            mixable[mixableCount++] = taken[k];
    }
    auto* out = reinterpret_cast<int16_t*>(buffer);
    if (mixableCount > 0 && !stream.muted && static_cast<double>(stream.volume) >= kSilentVolume && !stream.IsIdle())
        mix(stream, mixable, mixableCount, out, frames);
    else if (!options.encoding)
        rampToSilence(stream, out, frames);
}

void AudioMixPass::mix(AudioOutputStream& stream, AudioInputBinding* const* inputs, int count, int16_t* out,
                       int32_t frames)
{
    for (int o = 0; o < stream.Channels(); ++o)
        mixChannel(stream, o, inputs, count, out, frames);
}

void AudioMixPass::mixChannel(AudioOutputStream& stream, int output, AudioInputBinding* const* inputs, int count,
                              int16_t* out, int32_t frames)
{
    Share shares[kMaxInputsPerPass];
    int used = 0;
    for (int k = 0; k < count; ++k) {
        const AudioInputBinding& input = *inputs[k];
        Share& share = shares[used];
        share.samples = input.pullBuffer.data();
        share.stride = input.channels;
        share.available = input.framesAvailable;
        share.volume = static_cast<float>(input.render->GetVolume()) / 100.0f;
        share.count = 0;
        const int channels = std::min(input.channels, AudioInputBinding::kMaxChannels);
        for (int i = 0; i < channels; ++i) {
            const float w = input.weights[output][i];
            if (w > kWeightFloor) {
                share.channel[share.count] = i;
                share.weight[share.count] = w;
                ++share.count;
            }
        }
        used += share.count > 0 ? 1 : 0;
    }

    // Projects store stream volumes set by ear against a loudness curve of
    // volume squared (50 % gives a quarter of the amplitude). The curve stays,
    // but it is applied once, before the limiter, so the limiter works on the
    // level that is actually written.
    const float loudness = stream.volume * stream.volume;
    const int32_t channels = stream.Channels();
    double gain = stream.limiterGain[output];
    int32_t written = stream.lastSample[output];
    for (int32_t j = 0; j < frames; ++j) {
        int32_t acc = 0;
        for (int k = 0; k < used; ++k) {
            const Share& share = shares[k];
            if (j >= share.available)
                continue;
            const int16_t* frame = share.samples + static_cast<size_t>(j) * share.stride;
            int32_t sum = 0;
            for (int c = 0; c < share.count; ++c)
                sum += static_cast<int32_t>(static_cast<float>(frame[share.channel[c]]) * share.weight[c]);
            acc += static_cast<int32_t>(static_cast<float>(sum) * share.volume);
        }
        int32_t t = static_cast<int32_t>(acc * gain);
        t = static_cast<int32_t>(static_cast<float>(t) * loudness);
        if (t > 32767) {
            gain = 32767.0 / t;
            t = 32767;
        } else if (t < -32768) {
            gain = -32768.0 / t;
            t = -32768;
        }
        if (gain < static_cast<double>(0.99f))
            gain += (1.0 - gain) * 0.03125;
        out[static_cast<size_t>(j) * channels + output] = static_cast<int16_t>(t);
        written = t;
    }
    stream.limiterGain[output] = gain;
    stream.lastSample[output] = written;
}

// Removes the click when the last input stops: each channel falls from the
// last sample it wrote to 0 within kFadeFrames.
void AudioMixPass::rampToSilence(AudioOutputStream& stream, int16_t* out, int32_t frames)
{
    const int32_t channels = stream.Channels();
    const int32_t length = std::min(frames, kFadeFrames);
    for (int32_t c = 0; c < channels; ++c) {
        const int32_t last = stream.lastSample[c];
        if (last == 0)
            continue;
        for (int32_t k = 0; k < length; ++k) {
            const float factor = 1.0f - static_cast<float>(k + 1) / static_cast<float>(length);
            const int32_t y = static_cast<int32_t>(factor * static_cast<float>(last));
            if (y == 0 || (y < 0) != (last < 0)) {
                out[static_cast<size_t>(k) * channels + c] = 0;
                stream.lastSample[c] = 0;
                break;
            }
            out[static_cast<size_t>(k) * channels + c] = static_cast<int16_t>(y);
        }
        if (length == 0)
            stream.lastSample[c] = 0;
    }
}
