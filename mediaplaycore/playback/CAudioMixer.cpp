#include "playback/CAudioMixer.h"

#include "engine/OvThreadId.h"
#include "engine/PlayerCoreLog.h"
#include "playback/AudioDeviceList.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <future>

#include <sys/time.h>

namespace {
int64_t steadyMilliseconds()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// "[hh:mm:ss:mmm] [TID=000123] "
void mixerLinePrefix(char* out, size_t size)
{
    timeval now{};
    gettimeofday(&now, nullptr);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    std::snprintf(out, size, "[%02d:%02d:%02d:%03d] [TID=%06u] ", local.tm_hour, local.tm_min, local.tm_sec,
                  static_cast<int>(now.tv_usec / 1000), OvCurrentThreadId());
}
} // namespace

CAudioMixer::CAudioMixer(Clock clock)
    : CBaseObject(L"CAudioMixer"), m_clock(clock ? std::move(clock) : Clock(&steadyMilliseconds)),
      m_log(kLogLines, &mixerLinePrefix)
{
}

CAudioMixer::~CAudioMixer()
{
    Close();
    for (const auto& binding : m_bindings)
        binding->stream = nullptr;
}

HRESULT CAudioMixer::QueryInterface(REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    if (riid == IID_IUnknown) {
        *ppv = static_cast<IOrvaneAudioMixer*>(this);
        AddRef();
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

void CAudioMixer::logLine(const std::string& text)
{
    m_log.log("%s", text.c_str());
    PlayerCoreLog::debugLog("CAudioMixer: %s", text.c_str());
}

// ---- thread rule ----------------------------------------------------------------------

bool CAudioMixer::onMixerThread() const
{
    const uint32_t id = m_threadId.load();
    return id != 0 && id == OvCurrentThreadId();
}

int32_t CAudioMixer::waitOnMixer(const char* name, std::function<int32_t()> op)
{
    if (onMixerThread())
        return op();
    auto done = std::make_shared<std::promise<int32_t>>();
    std::future<int32_t> result = done->get_future();
    {
        std::lock_guard<std::mutex> lock(m_dispatchLock);
        if (!m_running) {
            // No mixer thread, so no stream is open and no device pulls: the call acts here.
            std::lock_guard<std::mutex> offline(m_offlineLock);
            return op();
        }
        // The promise lives in the call alone: a call the ending thread
        // abandons is dropped with it, and the wait below ends broken
        // instead of waiting for ever.
        post([op = std::move(op), done = std::move(done)] { done->set_value(op()); }, name, 0, false);
    }
    try {
        return result.get();
    } catch (const std::future_error&) {
        return 1;  // the thread ended before the call ran
    }
}

void CAudioMixer::postToMixer(const char* name, std::function<void()> op)
{
    if (onMixerThread()) {
        op();
        return;
    }
    std::lock_guard<std::mutex> lock(m_dispatchLock);
    if (!m_running) {
        std::lock_guard<std::mutex> offline(m_offlineLock);
        op();
        return;
    }
    post(std::move(op), name, 0, false);
}

// ---- engine operations ----------------------------------------------------------------

bool CAudioMixer::Open()
{
    m_log.log("CAudioMixer::Open");
    if (CThread::IsRunning())
        return true;
    m_sdlAudio = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (!m_sdlAudio)
        PlayerCoreLog::errorLog("Audio mixer: SDL audio could not be initialised: %s", SDL_GetError());
    if (!m_idle) {
        m_idle = std::make_unique<AudioOutputStream>(this, kIdleDevice);
        AudioDeviceRecord idle;
        idle.channels = 2;
        idle.bitsPerSample = 16;
        idle.samplesPerSecond = 48000;
        idle.blockAlign = 4;
        idle.averageBytesPerSecond = 4 * 48000;
        m_idle->SetDescriptor(idle);
    }
    m_idle->idlePaced = false;
    paceIdle();  // starts the idle stream's periods now
    m_stop.store(false);
    {
        std::lock_guard<std::mutex> lock(m_dispatchLock);
        m_running = true;
    }
    if (!Start("AudioMixer")) {
        PlayerCoreLog::errorLog("Audio mixer: the thread \"AudioMixer\" could not be started");
        std::lock_guard<std::mutex> lock(m_dispatchLock);
        m_running = false;
        return false;
    }
    int32_t count = 0;
    return GetDeviceCount(&count) == 0;
}

void CAudioMixer::Close()
{
    m_log.log("CAudioMixer::Close");
    if (CThread::IsRunning()) {
        m_stop.store(true);
        Wait();
    }
    // A host thread's call arriving now runs on its own thread under the
    // offline lock (the mixer thread has gone): it must not close a stream
    // this is closing.
    std::lock_guard<std::mutex> offline(m_offlineLock);
    closeAllStreams();
    AudioDeviceList::Clear();
    if (m_sdlAudio)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    m_sdlAudio = false;
}

bool CAudioMixer::Play()
{
    if (onMixerThread())
        return true;
    m_log.log("CAudioMixer::Play");
    postToMixer("CAudioMixer::Play", [] {});
    return false;
}

bool CAudioMixer::InputStreamOpen(IOrvaneMedia* file, CAudioRender* render)
{
    if (!file || !render)
        return false;
    postToMixer("CAudioMixer::InputStreamOpen", [this, file, render] { openInput(file, render); });
    return true;
}

bool CAudioMixer::InputStreamClose(IOrvaneMedia* file)
{
    return waitOnMixer("CAudioMixer::InputStreamClose", [this, file] { return closeInput(file); }) == 0;
}

void CAudioMixer::StartEncode(int32_t type, int64_t lengthMs)
{
    waitOnMixer("CAudioMixer::StartEncode", [this, type, lengthMs] {
        m_encodeMode.store(type);
        m_encodeLength = lengthMs;
        m_samplesFed = 0;
        m_encodeTimeStamp = 0;
        m_encoding.store(true);
        return 0;
    });
}

void CAudioMixer::EndEncode(int32_t)
{
    // Cleared at once, so device pulls and a frame-stepped wait stop now.
    m_encoding.store(false);
    if (!onMixerThread())
        m_log.log("CAudioMixer::EndEncode");
    waitOnMixer("CAudioMixer::EndEncode", [this] {
        m_encodeLength = 0;
        m_samplesFed = 0;
        m_encodeDevice = kNoEncodeDevice;
        m_encodeEntry = nullptr;
        m_encodeOutput = nullptr;
        m_encodeTimeStamp = std::numeric_limits<int64_t>::min();
        m_encodeMode.store(ENCODE_LIVE);
        return 0;
    });
}

// ---- host interface -------------------------------------------------------------------

int32_t CAudioMixer::OutputStreamOpen(int32_t device)
{
    m_log.log("CAudioMixer::OutputStreamOpen");
    return openOutputStream(device, 0, false);
}

int32_t CAudioMixer::OutputStreamOpenWithChannels(int32_t device, int32_t channels)
{
    m_log.log("CAudioMixer::OutputStreamOpenWithChannels");
    if (channels <= 0)
        return 1;
    return openOutputStream(device, std::min(channels, kMaxStreamChannels), true);
}

int32_t CAudioMixer::OutputStreamClose(int32_t device)
{
    return waitOnMixer("CAudioMixer::OutputStreamClose", [this, device] {
        closeStream(device);
        return 0;
    });
}

int32_t CAudioMixer::OutputSetVolume(int32_t device, int32_t volume)
{
    postToMixer("CAudioMixer::OutputSetVolume", [this, device, volume] {
        if (AudioOutputStream* stream = findStream(device))
            stream->volume = static_cast<float>(volume) / 100.0f;
    });
    return 0;
}

int32_t CAudioMixer::OutputSetMute(int32_t device, int32_t mute)
{
    postToMixer("CAudioMixer::OutputSetMute", [this, device, mute] {
        if (AudioOutputStream* stream = findStream(device))
            stream->muted = mute != 0;
    });
    return 0;
}

int32_t CAudioMixer::InputBindOutputStream(IOrvaneMedia* file, int32_t device, const float (*weights)[32])
{
    if (!weights)
        return 1;
    auto copy = std::make_shared<Weights>();
    for (size_t input = 0; input < 32; ++input)
        for (size_t output = 0; output < 32; ++output)
            (*copy)[input][output] = weights[input][output];
    postToMixer("CAudioMixer::InputBindOutputStream",
                [this, file, device, copy] { bindInput(file, device, *copy); });
    return 0;
}

int32_t CAudioMixer::InputCancelBind(IOrvaneMedia* file)
{
    if (onMixerThread())
        return cancelBind(file);
    postToMixer("CAudioMixer::InputCancelBind", [this, file] { cancelBind(file); });
    return 0;
}

int32_t CAudioMixer::GetOutputStreamCount(int32_t* count)
{
    if (!count)
        return 1;
    return waitOnMixer("CAudioMixer::GetOutputStreamCount", [this, count] {
        *count = static_cast<int32_t>(m_streams.size());
        return 0;
    });
}

int32_t CAudioMixer::GetOutputStreamInfo(int32_t device, AUDIO_OUTPUT_STREAM_INFO* info)
{
    if (!info)
        return 1;
    return waitOnMixer("CAudioMixer::GetOutputStreamInfo", [this, device, info] {
        const AudioOutputStream* stream = findStream(device);
        if (!stream)
            return 1;
        info->name = stream->NameText();
        info->channels = stream->Channels();
        return 0;
    });
}

int32_t CAudioMixer::GetDeviceCount(int32_t* count)
{
    return waitOnMixer("CAudioMixer::GetDeviceCount", [count] {
        const auto list = AudioDeviceList::Enumerate();
        if (!count)
            return 1;
        *count = static_cast<int32_t>(list->devices.size());
        return 0;
    });
}

int32_t CAudioMixer::GetDeviceInfo(int32_t device, AudioDeviceInfo* info)
{
    AudioDeviceRecord record;
    if (!info || !AudioDeviceList::Find(device, &record))
        return 1;
    record.CopyTo(info);
    return 0;
}

int32_t CAudioMixer::GetOutputLevels(int32_t device, int16_t* levels)
{
    if (!levels || device < kFirstLevelDevice || device > kLastLevelDevice)
        return 1;
    const size_t row = static_cast<size_t>(device - kFirstLevelDevice) * 2;
    levels[0] = m_levels[row].load();
    levels[1] = m_levels[row + 1].load();
    return 0;
}

void CAudioMixer::storeLevels(int32_t device, const int16_t levels[2])
{
    if (device < kFirstLevelDevice || device > kLastLevelDevice)
        return;
    const size_t row = static_cast<size_t>(device - kFirstLevelDevice) * 2;
    m_levels[row].store(levels[0]);
    m_levels[row + 1].store(levels[1]);
}

IAudioRender* CAudioMixer::OutputSink(int32_t device)
{
    IAudioRender* sink = nullptr;
    waitOnMixer("CAudioMixer::OutputSink", [this, device, &sink] {
        if (AudioOutputStream* stream = findStream(device))
            sink = stream->sink.get();
        return 0;
    });
    return sink;
}
