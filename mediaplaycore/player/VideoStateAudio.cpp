// The engine's sound: the SDL device with its fallbacks, the fetch of the
// next decoded block (resampled to the device format) and the callback that
// feeds the device and keeps the audio clock.
#include "player/VideoState.h"

#include "player/PlayerAudioMix.h"

extern "C" {
#include <libavutil/time.h>
#include <libswresample/swresample.h>
}

#include <SDL2/SDL.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace PlayerEngine {
namespace {

constexpr int kMinAudioBufferSamples = 512;
constexpr int kMaxCallbacksPerSec = 30;

bool initAudioSubsystem()
{
    static std::mutex mutex;
    std::lock_guard<std::mutex> lock(mutex);
    if (SDL_WasInit(SDL_INIT_AUDIO))
        return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        av_log(nullptr, AV_LOG_ERROR, "SDL audio: %s\n", SDL_GetError());
        return false;
    }
    return true;
}

int audioOpenFailed(VideoState* is, AVChannelLayout* layout)
{
    av_channel_layout_uninit(layout);
    closeAudioDevice(is);
    return -1;
}

// Waits (bounded by half a device buffer) for the next block; its byte count or -1.
int audioDecodeFrame(VideoState* is)
{
    if (is->paused)
        return -1;
    PlayerFrame* block = nullptr;
    do {
        while (is->sampq.remaining() == 0) {
            const int64_t waitLimit = int64_t(1000000LL * is->audioHwBufSize / is->audioTgt.bytesPerSec) / 2;
            if (av_gettime_relative() - is->audioCallbackTime > waitLimit)
                return -1;
            av_usleep(1000);
        }
        block = is->sampq.peekReadable();
        if (!block)
            return -1;
        is->sampq.next();
    } while (block->serial != is->audioq.serial());

    AVFrame* frame = block->frame;
    const int dataSize = av_samples_get_buffer_size(nullptr, frame->ch_layout.nb_channels, frame->nb_samples,
                                                    AVSampleFormat(frame->format), 1);
    AVChannelLayout frameLayout{};
    if (frame->ch_layout.order != AV_CHANNEL_ORDER_UNSPEC && frame->ch_layout.nb_channels > 0)
        av_channel_layout_copy(&frameLayout, &frame->ch_layout);
    else
        av_channel_layout_default(&frameLayout, frame->ch_layout.nb_channels);

    if (frame->format != is->audioSrc.format || av_channel_layout_compare(&frameLayout, &is->audioSrc.layout)
        || frame->sample_rate != is->audioSrc.freq) {
        swr_free(&is->swrCtx);
        swr_alloc_set_opts2(&is->swrCtx, &is->audioTgt.layout, is->audioTgt.format, is->audioTgt.freq, &frameLayout,
                            AVSampleFormat(frame->format), frame->sample_rate, 0, nullptr);
        if (!is->swrCtx || swr_init(is->swrCtx) < 0) {
            char from[64] = {}, to[64] = {};
            av_channel_layout_describe(&frameLayout, from, sizeof from);
            av_channel_layout_describe(&is->audioTgt.layout, to, sizeof to);
            av_log(nullptr, AV_LOG_ERROR,
                   "Cannot create sample rate converter for conversion of %d Hz %s %d channels to %d Hz %s %d "
                   "channels!\n",
                   frame->sample_rate, av_get_sample_fmt_name(AVSampleFormat(frame->format)),
                   frame->ch_layout.nb_channels, is->audioTgt.freq, av_get_sample_fmt_name(is->audioTgt.format),
                   is->audioTgt.layout.nb_channels);
            swr_free(&is->swrCtx);
            av_channel_layout_uninit(&frameLayout);
            return -1;
        }
        av_channel_layout_uninit(&is->audioSrc.layout);
        av_channel_layout_copy(&is->audioSrc.layout, &frameLayout);
        is->audioSrc.freq = frame->sample_rate;
        is->audioSrc.format = AVSampleFormat(frame->format);
    }
    av_channel_layout_uninit(&frameLayout);

    int resampledSize = dataSize;
    if (is->swrCtx) {
        const uint8_t** in = const_cast<const uint8_t**>(frame->extended_data);
        const int outCount = int(int64_t(frame->nb_samples) * is->audioTgt.freq / frame->sample_rate + 256);
        const int outSize =
            av_samples_get_buffer_size(nullptr, is->audioTgt.layout.nb_channels, outCount, is->audioTgt.format, 0);
        if (outSize < 0) {
            av_log(nullptr, AV_LOG_ERROR, "av_samples_get_buffer_size() failed\n");
            return -1;
        }
        av_fast_malloc(&is->audioBuf1, &is->audioBuf1Size, size_t(outSize));
        if (!is->audioBuf1)
            return AVERROR(ENOMEM);
        uint8_t** out = &is->audioBuf1;
        const int converted = swr_convert(is->swrCtx, out, outCount, in, frame->nb_samples);
        if (converted < 0) {
            av_log(nullptr, AV_LOG_ERROR, "swr_convert() failed\n");
            return -1;
        }
        if (converted == outCount) {
            av_log(nullptr, AV_LOG_WARNING, "audio buffer is probably too small\n");
            if (swr_init(is->swrCtx) < 0)
                swr_free(&is->swrCtx);
        }
        is->audioBuf = is->audioBuf1;
        resampledSize = converted * is->audioTgt.layout.nb_channels * av_get_bytes_per_sample(is->audioTgt.format);
    } else {
        is->audioBuf = frame->data[0];
    }

    if (!std::isnan(block->pts))
        is->audioClock = block->pts + double(frame->nb_samples) / frame->sample_rate;
    else
        is->audioClock = NAN;
    is->audioClockSerial = block->serial;
    if (is->step && !is->videoSt)
        is->paused = 1;
    return resampledSize;
}

} // namespace

void audioCallback(void* argument, Uint8* stream, int len)
{
    VideoState* is = static_cast<VideoState*>(argument);
    const bool silent = is->paused || is->step;
    is->audioCallbackTime = av_gettime_relative();
    const int64_t callbackTime = is->audioCallbackTime;
    while (len > 0) {
        if (is->audioq.serial() != is->audioClockSerial)
            is->audioBufSize = 0;  // sound from before a seek
        if (is->audioBufIndex >= int(is->audioBufSize)) {
            const int size = audioDecodeFrame(is);
            if (size < 0) {
                is->audioBuf = nullptr;
                is->audioBufSize = unsigned(kMinAudioBufferSamples / is->audioTgt.frameSize * is->audioTgt.frameSize);
            } else {
                is->audioBufSize = unsigned(size);
            }
            is->audioBufIndex = 0;
        }
        if (silent) {
            memset(stream, 0, size_t(len));
            break;
        }
        int chunk = int(is->audioBufSize) - is->audioBufIndex;
        if (chunk > len)
            chunk = len;
        if (!is->muted && is->audioBuf && is->audioVolume == SDL_MIX_MAXVOLUME) {
            memcpy(stream, is->audioBuf + is->audioBufIndex, size_t(chunk));
        } else {
            memset(stream, 0, size_t(chunk));
            if (!is->muted && is->audioBuf)
                SDL_MixAudioFormat(stream, is->audioBuf + is->audioBufIndex, AUDIO_S16SYS, Uint32(chunk),
                                   is->audioVolume);
        }
        len -= chunk;
        stream += chunk;
        is->audioBufIndex += chunk;
    }
    is->audioWriteBufSize = int(is->audioBufSize) - is->audioBufIndex;
    if (!std::isnan(is->audioClock)) {
        is->audclk.setAt(is->audioClock
                             - double(2 * is->audioHwBufSize + is->audioWriteBufSize) / is->audioTgt.bytesPerSec,
                         is->audioClockSerial, callbackTime / 1000000.0);
        is->extclk.syncTo(is->audclk);
    }
}

int audioOpen(VideoState* is, const AVChannelLayout* wantedLayoutIn, int wantedRate, PlayerAudioParams* params)
{
    static const int nextChannels[] = {0, 0, 1, 6, 2, 6, 4, 6};
    static const int fallbackRates[] = {44100, 48000, 96000, 192000};
    if (!initAudioSubsystem())
        return -1;

    AVChannelLayout layout{};
    av_channel_layout_copy(&layout, wantedLayoutIn);
    int channels = layout.nb_channels;
    if (const char* env = SDL_getenv("SDL_AUDIO_CHANNELS")) {
        channels = atoi(env);
        av_channel_layout_uninit(&layout);
        av_channel_layout_default(&layout, channels);
    }
    if (layout.order != AV_CHANNEL_ORDER_NATIVE) {
        av_channel_layout_uninit(&layout);
        av_channel_layout_default(&layout, channels);
    }
    channels = layout.nb_channels;
    if (wantedRate <= 0 || channels <= 0) {
        av_log(nullptr, AV_LOG_ERROR, "Invalid sample rate or channel count!\n");
        av_channel_layout_uninit(&layout);
        return -1;
    }
    int rateIndex = int(FF_ARRAY_ELEMS(fallbackRates)) - 1;
    while (rateIndex >= 0 && fallbackRates[rateIndex] >= wantedRate)
        rateIndex--;

    SDL_AudioSpec wanted{};
    SDL_AudioSpec obtained{};
    wanted.channels = Uint8(channels);
    wanted.freq = wantedRate;
    wanted.format = AUDIO_S16SYS;
    wanted.silence = 0;
    wanted.samples = Uint16(FFMAX(kMinAudioBufferSamples,
                                  2 << av_log2(unsigned(wanted.freq / kMaxCallbacksPerSec))));
    // Every player of the process sounds through one shared device.
    while (!PlayerAudioMix::instance().join(is, wanted, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE,
                                            &obtained)) {
        av_log(nullptr, AV_LOG_WARNING, "SDL_OpenAudio (%d channels, %d Hz): %s\n", wanted.channels, wanted.freq,
               SDL_GetError());
        wanted.channels = Uint8(nextChannels[FFMIN(7, int(wanted.channels))]);
        if (!wanted.channels) {
            wanted.freq = rateIndex >= 0 ? fallbackRates[rateIndex--] : 0;
            wanted.channels = Uint8(channels);
            if (!wanted.freq) {
                av_log(nullptr, AV_LOG_ERROR, "No more combinations to try, audio open failed\n");
                av_channel_layout_uninit(&layout);
                return -1;
            }
        }
        av_channel_layout_uninit(&layout);
        av_channel_layout_default(&layout, wanted.channels);
    }
    is->audioDevice = 1;  // joined to the shared device
    if (obtained.format != AUDIO_S16SYS) {
        av_log(nullptr, AV_LOG_ERROR, "SDL advised audio format %d is not supported!\n", obtained.format);
        return audioOpenFailed(is, &layout);
    }
    if (obtained.channels != wanted.channels) {
        av_channel_layout_uninit(&layout);
        av_channel_layout_default(&layout, obtained.channels);
        if (layout.order != AV_CHANNEL_ORDER_NATIVE) {
            av_log(nullptr, AV_LOG_ERROR, "SDL advised channel count %d is not supported!\n", obtained.channels);
            return audioOpenFailed(is, &layout);
        }
    }
    params->format = AV_SAMPLE_FMT_S16;
    params->freq = obtained.freq;
    av_channel_layout_uninit(&params->layout);
    av_channel_layout_copy(&params->layout, &layout);
    av_channel_layout_uninit(&layout);
    params->frameSize = av_samples_get_buffer_size(nullptr, params->layout.nb_channels, 1, params->format, 1);
    params->bytesPerSec =
        av_samples_get_buffer_size(nullptr, params->layout.nb_channels, params->freq, params->format, 1);
    if (params->bytesPerSec <= 0 || params->frameSize <= 0) {
        av_log(nullptr, AV_LOG_ERROR, "av_samples_get_buffer_size failed\n");
        closeAudioDevice(is);
        return -1;
    }
    return int(obtained.size);
}

void startAudioDevice(VideoState* is)
{
    if (is->audioDevice)
        PlayerAudioMix::instance().start(is);
}

void closeAudioDevice(VideoState* is)
{
    if (is->audioDevice)
        PlayerAudioMix::instance().leave(is);
    is->audioDevice = 0;
}

} // namespace PlayerEngine
