#pragma once
// A sound-device sink over SDL's audio devices. The device opens paused in
// signed 16-bit format at the requested rate and channels (SDL may change
// both); the owner unpauses it once it is ready to be pulled.
#include "playback/IAudioRender.h"
#include "sources/CObjectLogger.h"

#include <atomic>
#include <cstdint>
#include <string>

class CSDLAudioRender final : public IAudioRender, public CObjectLogger {
public:
    static constexpr int32_t kMinimumSamples = 512;

    CSDLAudioRender() = default;
    ~CSDLAudioRender() override;

    void SetOwner(void* owner) override { m_owner = owner; }
    void* Owner() const { return m_owner; }
    bool Open(const wchar_t* deviceName, int64_t channelLayout, int32_t channels, int32_t sampleRate,
              AudioPullCallback callback, void* userData) override;
    bool GetInfo(AudioDeviceInfo* info) override;
    void Play() override;
    void Pause() override;
    void Close() override;
    void SetMute(bool mute) override;
    void SetVolume(int32_t volume) override;
    int32_t GetVolume() override { return m_volume.load(); }
    bool Write(const uint8_t* data, uint32_t length) override;

    bool IsOpened() const { return m_opened; }
    uint32_t DeviceId() const { return m_deviceId; }
    int32_t SampleRate() const { return m_sampleRate; }
    int32_t Channels() const { return m_channels; }
    int64_t ChannelLayout() const { return m_channelLayout; }
    int32_t FrameBytes() const { return m_frameBytes; }
    // Bytes of one device buffer, as SDL reported it.
    uint32_t DeviceBufferSize() const { return m_deviceBufferSize; }
    const std::wstring& DeviceName() const { return m_deviceName; }

    // Sample frames asked of the device per callback at a rate: about 1/15 s
    // as a power of two, at least kMinimumSamples.
    static int32_t CallbackSamples(int32_t sampleRate);

    CSDLAudioRender(const CSDLAudioRender&) = delete;
    CSDLAudioRender& operator=(const CSDLAudioRender&) = delete;

private:
    static void trampoline(void* userData, uint8_t* buffer, int length);
    bool openDevice(int64_t layout, int32_t channels, int32_t rate);
    void closeDevice();
    void resetFields();

    void* m_owner = nullptr;
    std::wstring m_deviceName;
    AudioPullCallback m_callback = nullptr;
    void* m_userData = nullptr;
    uint32_t m_deviceId = 0;
    int64_t m_requestedLayout = 0;
    int32_t m_requestedChannels = 0;
    int32_t m_requestedRate = 0;
    bool m_opened = false;
    std::atomic<int32_t> m_volume{100};
    std::atomic<int32_t> m_muted{0};
    // The format the device was opened with (signed 16-bit interleaved).
    int32_t m_sampleRate = 0;
    int32_t m_channels = 0;
    int64_t m_channelLayout = 0;
    int32_t m_frameBytes = 0;
    int32_t m_bytesPerSecond = 0;
    uint32_t m_deviceBufferSize = 0;
};
