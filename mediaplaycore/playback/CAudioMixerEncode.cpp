// The mixer's encode feed: the encode target and the stream getters take the
// mixed blocks of their device as audio samples stamped in sample frames.
#include "playback/CAudioMixer.h"

#include "sources/CMediaSample.h"

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/frame.h>
#include <libavutil/mathematics.h>
}

#include <chrono>
#include <cstring>
#include <thread>

namespace {
constexpr int kVideoWaitStepMs = 10;

// A sample of the block (signed 16-bit interleaved), or null when no frame can be made.
SamplePtr makeSample(const AudioOutputStream& stream, const uint8_t* block, uint32_t bytes, int64_t stamp)
{
    const int channels = stream.Channels();
    if (channels <= 0 || stream.SampleRate() <= 0)
        return nullptr;
    const int frames = static_cast<int>(bytes / (static_cast<uint32_t>(channels) * 2));
    AVFrame* frame = av_frame_alloc();
    if (!frame)
        return nullptr;
    frame->nb_samples = frames;
    frame->format = AV_SAMPLE_FMT_S16;
    frame->sample_rate = stream.SampleRate();
    av_channel_layout_default(&frame->ch_layout, channels);
    if (frames <= 0 || av_frame_get_buffer(frame, 1) < 0) {
        av_frame_free(&frame);
        return nullptr;
    }
    std::memcpy(frame->data[0], block, static_cast<size_t>(frames) * channels * 2);
    frame->pts = stamp;
    SamplePtr sample = CMediaSample::fromFrame(frame, SAMPLE_AUDIO);
    av_frame_free(&frame);
    if (sample) {
        sample->position = stamp;
        sample->duration = frames;
    }
    return sample;
}

int64_t framesOf(const AudioOutputStream& stream, uint32_t bytes)
{
    const int channels = stream.Channels();
    return channels > 0 ? bytes / (static_cast<uint32_t>(channels) * 2) : 0;
}
} // namespace

void CAudioMixer::SetEncode(OutputEncodeEntry* entry, IOutputEncodeTarget* output)
{
    // Clearing waits: once it returns no pull calls the old target any more.
    waitOnMixer("CAudioMixer::SetEncode", [this, entry, output] {
        m_encodeEntry = entry;
        m_encodeOutput = output;
        return 0;
    });
}

bool CAudioMixer::SetEncodeDevice(int32_t device)
{
    return waitOnMixer("CAudioMixer::SetEncodeDevice", [this, device] {
        if (!findStream(device))
            return 1;
        m_encodeDevice = device;
        return 0;
    }) == 0;
}

void CAudioMixer::AddEncodeStreamGetter(IOutputEncodeTarget* output, OutputEncodeEntry* entry, int32_t device)
{
    waitOnMixer("CAudioMixer::AddEncodeStreamGetter", [this, output, entry, device] {
        m_getters.push_back({device, entry, output, 0});
        return 0;
    });
}

void CAudioMixer::RemoveEncodeStreamGetter(IOutputEncodeTarget* output, OutputEncodeEntry* entry)
{
    waitOnMixer("CAudioMixer::RemoveEncodeStreamGetter", [this, output, entry] {
        for (auto it = m_getters.begin(); it != m_getters.end(); ++it) {
            if (it->output == output && it->entry == entry) {
                m_getters.erase(it);
                break;
            }
        }
        return 0;
    });
}

// A device pull's block, after mixing: every getter of the device, then the
// live encode target. Only the device's feeding stream gets here, so one
// stream's blocks go on one running stamp.
void CAudioMixer::feedEncoders(AudioOutputStream& stream, const uint8_t* block, uint32_t bytes)
{
    if (!stream.feedsEncoders)
        return;
    const int64_t frames = framesOf(stream, bytes);
    for (EncodeStreamGetter& getter : m_getters) {
        if (getter.device != stream.deviceIndex)
            continue;
        if (getter.nextTimeStamp == 0)
            getter.nextTimeStamp = (stream.SampleRate() / 10) * 2;  // 200 ms ahead of the first picture
        SamplePtr sample = makeSample(stream, block, bytes, getter.nextTimeStamp);
        getter.nextTimeStamp += frames;
        if (sample)
            getter.output->EncodeAudio(getter.entry, nullptr, sample.get());
    }
    if (m_encoding.load() && m_encodeMode.load() == ENCODE_LIVE && stream.deviceIndex == m_encodeDevice)
        feedTarget(stream, block, bytes);
}

void CAudioMixer::feedTarget(AudioOutputStream& stream, const uint8_t* block, uint32_t bytes)
{
    const int rate = stream.SampleRate();
    if (m_encodeLength > 0 && rate > 0
        && m_samplesFed > av_rescale_q(m_encodeLength, AVRational{1, 1000}, AVRational{1, rate}))
        return;
    const int64_t frames = framesOf(stream, bytes);
    m_samplesFed += frames;
    SamplePtr sample = makeSample(stream, block, bytes, m_encodeTimeStamp);
    m_encodeTimeStamp += frames;
    if (sample && m_encodeOutput)
        m_encodeOutput->EncodeAudio(m_encodeEntry, nullptr, sample.get());
}

// Frame-stepped encoding: the sound never runs ahead of the encoded picture.
// The wait ends with the encode, or after the wait limit (logged), so that
// calls posted to the mixer are not held for ever by a stalled encoder.
void CAudioMixer::waitForVideo(AudioOutputStream& stream)
{
    if (!m_encodeOutput || stream.SampleRate() <= 0)
        return;
    const int64_t soundMs = av_rescale_q(m_encodeTimeStamp, AVRational{1, stream.SampleRate()}, AVRational{1, 1000});
    for (int waited = 0; m_encoding.load(); waited += kVideoWaitStepMs) {
        const int64_t video = m_encodeOutput->GetLastVideoTime();
        if (video != IOutputEncodeTarget::kNoTime && video > soundMs)
            return;
        if (waited >= kVideoWaitLimitMs) {
            logLine("frame-stepped encoding: no picture after " + std::to_string(soundMs) + " ms; sound goes on");
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(kVideoWaitStepMs));
    }
}
