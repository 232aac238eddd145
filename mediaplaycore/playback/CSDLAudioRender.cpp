#include "playback/CSDLAudioRender.h"

#include "comlite/OvBstr.h"
#include "interfaces/AudioDeviceInfo.h"
#include "playback/AudioParams.h"

#include <QString>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/log.h>
}

namespace {
// Opening and closing SDL audio devices is serialised across all sinks.
std::mutex g_deviceMutex;

constexpr size_t kMaxNameLength = 1023;
constexpr uint64_t kStereoDownmixBits = AV_CH_STEREO_LEFT | AV_CH_STEREO_RIGHT;
constexpr uint16_t kRecordExtraSize = 40;
} // namespace

CSDLAudioRender::~CSDLAudioRender()
{
    if (m_deviceId > 1)
        Close();
}

int32_t CSDLAudioRender::CallbackSamples(int32_t sampleRate)
{
    if (sampleRate <= 0)
        return kMinimumSamples;
    const int bits = static_cast<int>(std::floor(std::log2(static_cast<double>(sampleRate) / 30.0)));
    const int32_t samples = bits < 0 ? 0 : (bits > 14 ? 32768 : 2 << bits);
    return std::max(kMinimumSamples, samples);
}

bool CSDLAudioRender::Open(const wchar_t* deviceName, int64_t channelLayout, int32_t channels, int32_t sampleRate,
                           AudioPullCallback callback, void* userData)
{
    log("CSDLAudioRender::Open");
    if (m_opened)
        return false;
    if (deviceName)
        m_deviceName = std::wstring(deviceName).substr(0, kMaxNameLength);
    m_callback = callback;
    m_userData = userData;
    m_requestedLayout = channelLayout;
    m_requestedChannels = channels;
    m_requestedRate = sampleRate;
    m_opened = openDevice(channelLayout, channels, sampleRate);
    return m_opened;
}

bool CSDLAudioRender::openDevice(int64_t layout, int32_t channels, int32_t rate)
{
    if (const char* forced = std::getenv("SDL_AUDIO_CHANNELS")) {
        channels = std::atoi(forced);
        layout = static_cast<int64_t>(AudioParams::DefaultLayout(channels));
    }
    if (layout == 0 || AudioParams::LayoutChannels(static_cast<uint64_t>(layout)) != channels)
        layout = static_cast<int64_t>(AudioParams::DefaultLayout(channels) & ~kStereoDownmixBits);
    const int32_t wantedChannels = layout ? AudioParams::LayoutChannels(static_cast<uint64_t>(layout)) : 0;
    if (rate <= 0 || wantedChannels <= 0 || wantedChannels > 255) {
        av_log(nullptr, AV_LOG_ERROR, "Invalid sample rate or channel count!\n");
        return false;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = rate;
    wanted.channels = static_cast<Uint8>(wantedChannels);
    wanted.format = AUDIO_S16SYS;
    wanted.silence = 0;
    wanted.samples = static_cast<Uint16>(std::min(CallbackSamples(rate), 32768));
    wanted.callback = m_callback ? &CSDLAudioRender::trampoline : nullptr;
    wanted.userdata = this;
    const QByteArray name = QString::fromStdWString(m_deviceName).toUtf8();
    SDL_AudioSpec obtained{};
    {
        std::lock_guard<std::mutex> lock(g_deviceMutex);
        m_deviceId = SDL_OpenAudioDevice(name.isEmpty() ? nullptr : name.constData(), 0, &wanted, &obtained,
                                         SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    }
    if (m_deviceId == 0) {
        av_log(nullptr, AV_LOG_ERROR, "SDL could not open audio device \"%s\": %s\n",
               name.isEmpty() ? "default" : name.constData(), SDL_GetError());
        return false;
    }
    if (obtained.format != AUDIO_S16SYS) {
        av_log(nullptr, AV_LOG_ERROR, "SDL advised audio format %d is not supported!\n", obtained.format);
        closeDevice();
        return false;
    }
    if (obtained.channels != wanted.channels) {
        layout = static_cast<int64_t>(AudioParams::DefaultLayout(obtained.channels));
        if (layout == 0) {
            av_log(nullptr, AV_LOG_ERROR, "SDL advised channel count %d is not supported!\n", obtained.channels);
            closeDevice();
            return false;
        }
    }
    m_sampleRate = obtained.freq;
    m_channels = obtained.channels;
    m_channelLayout = layout;
    m_frameBytes = m_channels * 2;
    m_bytesPerSecond = m_frameBytes * m_sampleRate;
    if (m_frameBytes <= 0 || m_bytesPerSecond <= 0) {
        av_log(nullptr, AV_LOG_ERROR, "av_samples_get_buffer_size failed\n");
        closeDevice();
        return false;
    }
    m_deviceBufferSize = obtained.size;
    return true;
}

void CSDLAudioRender::trampoline(void* userData, uint8_t* buffer, int length)
{
    auto* sink = static_cast<CSDLAudioRender*>(userData);
    if (sink->m_callback)
        sink->m_callback(sink->m_userData, buffer, length);
    if (sink->m_volume.load() == 0)
        std::memset(buffer, 0, static_cast<size_t>(length));
}

bool CSDLAudioRender::GetInfo(AudioDeviceInfo* info)
{
    if (!m_opened || !info)
        return false;
    info->identifier = nullptr;
    info->name = SysAllocString(m_deviceName.c_str());
    info->formatTag = kSampleFormatS16;
    info->channels = static_cast<uint16_t>(m_channels);
    info->samplesPerSecond = static_cast<uint32_t>(m_sampleRate);
    info->averageBytesPerSecond = static_cast<uint32_t>(m_bytesPerSecond);
    info->blockAlign = static_cast<uint16_t>(m_frameBytes);
    info->bitsPerSample = static_cast<uint16_t>(m_frameBytes * 8 / m_channels);
    info->extraSize = kRecordExtraSize;
    return true;
}

void CSDLAudioRender::Play()
{
    log("CSDLAudioRender::Play");
    if (m_opened && m_deviceId > 1)
        SDL_PauseAudioDevice(m_deviceId, 0);
}

void CSDLAudioRender::Pause()
{
    log("CSDLAudioRender::Pause");
    if (m_opened && m_deviceId > 1)
        SDL_PauseAudioDevice(m_deviceId, 1);
}

void CSDLAudioRender::Close()
{
    log("CSDLAudioRender::Close");
    m_opened = false;
    closeDevice();
    resetFields();
}

void CSDLAudioRender::closeDevice()
{
    if (m_deviceId > 1) {
        // Pausing waits for a running callback; the owner makes sure it can finish.
        SDL_PauseAudioDevice(m_deviceId, 1);
        std::lock_guard<std::mutex> lock(g_deviceMutex);
        SDL_CloseAudioDevice(m_deviceId);
    }
    m_deviceId = 0;
}

void CSDLAudioRender::resetFields()
{
    m_owner = nullptr;
    m_callback = nullptr;
    m_userData = nullptr;
    m_deviceName.clear();
    m_opened = false;
    m_volume.store(100);
    m_muted.store(0);
    m_sampleRate = 0;
    m_channels = 0;
    m_channelLayout = 0;
    m_frameBytes = 0;
    m_bytesPerSecond = 0;
}

void CSDLAudioRender::SetMute(bool mute)
{
    log("CSDLAudioRender::SetMute");
    m_muted.store(mute ? 1 : 0);
}

void CSDLAudioRender::SetVolume(int32_t volume)
{
    log("CSDLAudioRender::SetVolume");
    m_volume.store(volume);
}

bool CSDLAudioRender::Write(const uint8_t* data, uint32_t length)
{
    if (!m_opened || m_deviceId <= 1 || !data)
        return false;
    if (m_volume.load() == 0) {
        std::vector<uint8_t> silence(length, 0);
        return SDL_QueueAudio(m_deviceId, silence.data(), length) == 0;
    }
    return SDL_QueueAudio(m_deviceId, data, length) == 0;
}
