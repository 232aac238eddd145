// The mixer thread's cycle and the sound devices' pulls.
#include "playback/CAudioMixer.h"

#include "engine/OvThreadId.h"
#include "playback/CAudioRender.h"

#include <chrono>
#include <cstring>
#include <thread>

namespace {
constexpr uint32_t kDrainBytes = 1024;
}

int CAudioMixer::ThreadProc()
{
    m_threadId.store(OvCurrentThreadId());
    while (!m_stop.load()) {
        runCycle();
        if (!hasPending())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Calls posted before the stop still run, inside a last cycle.
    lockStreams();
    processCalls();
    unlockStreams();
    startNewDevices();
    {
        std::lock_guard<std::mutex> lock(m_dispatchLock);
        m_running = false;
    }
    abandonPending();
    m_threadId.store(0);
    return 0;
}

void CAudioMixer::lockStreams()
{
    for (const auto& stream : m_streams)
        stream->lock.lock();
}

void CAudioMixer::unlockStreams()
{
    for (const auto& stream : m_streams)
        stream->lock.unlock();
}

void CAudioMixer::runCycle()
{
    lockStreams();
    if (!frameStepped())
        checkStalls();
    processCalls();
    if (frameStepped())
        mixFrameStepped();
    paceIdle();
    unlockStreams();
    startNewDevices();
}

AudioMixPass::Options CAudioMixer::passOptions(bool stepped)
{
    AudioMixPass::Options options;
    options.encoding = m_encoding.load();
    options.frameStepped = stepped;
    options.encodingFlag = &m_encoding;
    options.waitLimitMs = kFrameSteppedWaitLimitMs;
    options.log = [this](const std::string& text) { logLine(text); };
    return options;
}

// A device that stopped pulling would hold its files' sound back for ever:
// the mixer takes their sound itself until the device pulls again.
void CAudioMixer::checkStalls()
{
    const int64_t time = now();
    for (const auto& stream : m_streams) {
        const bool stalled = (time - stream->lastPullTime.load()) / 1000 > kStallSeconds;
        for (AudioInputBinding* input : stream->inputs)
            input->render->SetMixerDrop(stalled);
        if (stalled)
            drainStalled(*stream);
    }
}

void CAudioMixer::drainStalled(AudioOutputStream& stream)
{
    uint8_t scratch[kDrainBytes];
    for (AudioInputBinding* input : stream.inputs) {
        CAudioRender& render = *input->render;
        bool ended = false;
        while (render.IsActive() && !render.IsEndOfStream()) {
            if (render.FillBuffer(scratch, kDrainBytes, &ended) < kDrainBytes)
                break;
        }
    }
}

// Frame-stepped encoding: the devices play silence and this thread mixes every
// stream block by block, waiting for inputs whose sound is late.
void CAudioMixer::mixFrameStepped()
{
    const AudioMixPass::Options options = passOptions(true);
    for (const auto& stream : m_streams) {
        if (stream->scratch.size() < stream->deviceBufferSize)
            stream->scratch.resize(stream->deviceBufferSize);
        const bool target = stream->feedsEncoders && stream->deviceIndex == m_encodeDevice;
        if (target)
            waitForVideo(*stream);
        AudioMixPass::PullAndMix(*stream, stream->scratch.data(), stream->deviceBufferSize, options);
        if (target && m_encoding.load())
            feedTarget(*stream, stream->scratch.data(), stream->deviceBufferSize);
    }
}

// Files bound nowhere are taken 40 ms every 40 ms, the first time one period
// after the mixer started; a late cycle is made up by the following ones.
void CAudioMixer::paceIdle()
{
    if (!m_idle)
        return;
    const int64_t time = now();
    if (!m_idle->idlePaced) {
        m_idle->idleDueTime = time + kIdlePeriodMs;
        m_idle->idlePaced = true;
    }
    if (time < m_idle->idleDueTime)
        return;
    AudioMixPass::PullAndDiscard(*m_idle, passOptions(frameStepped()));
    m_idle->idleDueTime += kIdlePeriodMs;
}

void CAudioMixer::devicePull(void* userData, uint8_t* buffer, int length)
{
    auto* stream = static_cast<AudioOutputStream*>(userData);
    CAudioMixer* mixer = stream->owner;
    if (length <= 0)
        return;
    if (mixer->frameStepped()) {
        std::memset(buffer, 0, static_cast<size_t>(length));
        return;
    }
    std::lock_guard<std::mutex> lock(stream->lock);
    AudioMixPass::PullAndMix(*stream, buffer, static_cast<uint32_t>(length), mixer->passOptions(false));
    const int32_t channels = stream->Channels();
    int16_t levels[2] = {0, 0};
    if (channels > 0)
        AudioMixPass::MeasureLevels(reinterpret_cast<const int16_t*>(buffer), length / channels / 2, channels, levels);
    mixer->storeLevels(stream->deviceIndex, levels);
    mixer->feedEncoders(*stream, buffer, static_cast<uint32_t>(length));
    stream->lastPullTime.store(mixer->now());
}
