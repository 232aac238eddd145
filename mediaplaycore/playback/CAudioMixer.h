#pragma once
// The engine's one audio mixer. It lists the machine's sound devices, opens
// output streams on them (one SDL sink each) and mixes the sound of every
// playing file into the streams the file is bound to, through a 32 x 32
// channel-weight matrix per file. Files bound nowhere sit in the idle stream,
// which takes their sound at the real-time pace and discards it, so their
// audio position keeps moving. It measures the level of every stream.
//
// Threads: changes to streams, bindings, volumes and weights run on the
// "AudioMixer" thread inside a cycle that holds every stream's lock; each
// sound device mixes its own stream on SDL's audio thread under that
// stream's lock. SDL holds the device's lock around that pull, so the mixer
// thread never starts, pauses or closes a device while it holds the lock of
// that device's stream. Calls from other threads are posted to the mixer thread.
#include "engine/CBaseObject.h"
#include "engine/CPerformFunction.h"
#include "engine/CThread.h"
#include "interfaces/AudioDeviceInfo.h"
#include "interfaces/IOrvaneAudioMixer.h"
#include "playback/AudioMixPass.h"
#include "playback/AudioOutputStream.h"
#include "playback/IOutputEncodeTarget.h"
#include "sources/CObjectLogger.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class CAudioRender;
class IAudioRender;

class CAudioMixer final : public CThread,
                          public IOrvaneAudioMixer,
                          public CPerformFunction,
                          public CBaseObject {
public:
    static constexpr int32_t kDefaultDevice = AudioOutputStream::kDefaultDevice;
    static constexpr int32_t kIdleDevice = AudioOutputStream::kIdleDevice;
    static constexpr int32_t kNoEncodeDevice = -3;
    static constexpr int32_t kMaxStreamChannels = 8;
    // Level-table rows: devices -1 to 14.
    static constexpr int32_t kFirstLevelDevice = -1;
    static constexpr int32_t kLastLevelDevice = 14;
    // A device that has not pulled for longer than this many whole seconds is stalled.
    static constexpr int64_t kStallSeconds = 10;
    static constexpr int64_t kIdlePeriodMs = 40;
    // Longest wait of a frame-stepped pass for one input's late sound.
    static constexpr int32_t kFrameSteppedWaitLimitMs = 1000;
    static constexpr size_t kLogLines = 100;
    // Longest wait of a frame-stepped block for the encoded picture to get ahead of it.
    static constexpr int32_t kVideoWaitLimitMs = 5000;

    enum EncodeType : int32_t { ENCODE_LIVE = 0, ENCODE_FRAME_STEPPED = 1 };

    // Milliseconds of a steady clock; tests may hand in their own.
    using Clock = std::function<int64_t()>;
    explicit CAudioMixer(Clock clock = {});
    ~CAudioMixer() override;

    // IUnknown (the object's reference count)
    HRESULT QueryInterface(REFIID riid, void** ppv) override;
    ULONG AddRef() override { return AddRefObject(); }
    ULONG Release() override { return CBaseObject::Release(); }

    // IOrvaneAudioMixer: 0 success, 1 failure.
    int32_t OutputStreamOpen(int32_t device) override;
    int32_t OutputStreamOpenWithChannels(int32_t device, int32_t channels) override;
    int32_t OutputStreamClose(int32_t device) override;
    int32_t OutputSetVolume(int32_t device, int32_t volume) override;
    int32_t OutputSetMute(int32_t device, int32_t mute) override;
    int32_t InputBindOutputStream(IOrvaneMedia* file, int32_t device, const float (*weights)[32]) override;
    int32_t InputCancelBind(IOrvaneMedia* file) override;
    int32_t GetOutputStreamCount(int32_t* count) override;
    int32_t GetOutputStreamInfo(int32_t device, AUDIO_OUTPUT_STREAM_INFO* info) override;
    int32_t GetDeviceCount(int32_t* count) override;
    int32_t GetDeviceInfo(int32_t device, AudioDeviceInfo* info) override;
    int32_t GetOutputLevels(int32_t device, int16_t* levels) override;

    // Engine operations.
    // Starts the mixer thread and lists the devices; false when the thread cannot start.
    bool Open();
    // Ends the mixer thread, closes streams the host left open and empties the device list.
    void Close();
    bool Play();
    bool InputStreamOpen(IOrvaneMedia* file, CAudioRender* render);
    bool InputStreamClose(IOrvaneMedia* file);
    void StartEncode(int32_t type, int64_t lengthMs);
    void EndEncode(int32_t type);
    bool IsEncoding() const { return m_encoding.load(); }

    // The encode target: one output fed with one device's mix while an encode
    // runs. (null, null) clears it.
    void SetEncode(OutputEncodeEntry* entry, IOutputEncodeTarget* output);
    // False, changing nothing, when no stream with the index is open.
    bool SetEncodeDevice(int32_t device);
    // Stream getters: fed with every block their device pulls, encode or not.
    void AddEncodeStreamGetter(IOutputEncodeTarget* output, OutputEncodeEntry* entry, int32_t device);
    void RemoveEncodeStreamGetter(IOutputEncodeTarget* output, OutputEncodeEntry* entry);
    // Sample frames handed to the encode target since StartEncode (mixer thread).
    int64_t SamplesFed() const { return m_samplesFed; }

    bool isHeld(const char*) override { return false; }

    std::vector<std::string> LogLines() const { return m_log.logLines(); }
    // The sink of the first stream with the index (waits for the mixer thread); null when none.
    IAudioRender* OutputSink(int32_t device);

protected:
    int ThreadProc() override;

private:
    using Weights = std::array<std::array<float, 32>, 32>;

    static void devicePull(void* userData, uint8_t* buffer, int length);

    // Thread rule: at once on the mixer thread, else posted (and waited for).
    int32_t waitOnMixer(const char* name, std::function<int32_t()> op);
    void postToMixer(const char* name, std::function<void()> op);
    bool onMixerThread() const;

    // Mixer-thread cycle.
    void runCycle();
    void lockStreams();
    void unlockStreams();
    void checkStalls();
    void drainStalled(AudioOutputStream& stream);
    void mixFrameStepped();
    void paceIdle();

    // Streams and bindings (mixer thread).
    int32_t openOutputStream(int32_t device, int32_t channels, bool withChannels);
    void registerStream(const std::shared_ptr<AudioOutputStream>& stream, bool stampPull);
    void startNewDevices();
    void closeStream(int32_t device);
    void handOverEncodeFeed(AudioOutputStream& closed);
    void closeAllStreams();
    AudioOutputStream* findStream(int32_t device) const;
    AudioInputBinding* findBinding(IOrvaneMedia* file) const;
    void openInput(IOrvaneMedia* file, CAudioRender* render);
    void bindInput(IOrvaneMedia* file, int32_t device, const Weights& weights);
    int32_t cancelBind(IOrvaneMedia* file);
    int32_t closeInput(IOrvaneMedia* file);
    void moveInto(AudioInputBinding* input, AudioOutputStream* stream);
    void configure(AudioInputBinding* input, bool onIdle);
    void moveToIdle(AudioInputBinding* input);

    // Encode feed, under the stream's lock.
    void feedEncoders(AudioOutputStream& stream, const uint8_t* block, uint32_t bytes);
    void feedTarget(AudioOutputStream& stream, const uint8_t* block, uint32_t bytes);
    void waitForVideo(AudioOutputStream& stream);

    void storeLevels(int32_t device, const int16_t levels[2]);
    bool frameStepped() const { return m_encoding.load() && m_encodeMode.load() == ENCODE_FRAME_STEPPED; }
    AudioMixPass::Options passOptions(bool stepped);
    void logLine(const std::string& text);
    int64_t now() const { return m_clock(); }

    Clock m_clock;
    mutable CObjectLogger m_log;

    std::vector<std::shared_ptr<AudioOutputStream>> m_streams;  // device streams, in lock order
    // Streams registered in the running cycle, whose devices start at its end.
    std::vector<std::shared_ptr<AudioOutputStream>> m_unstartedStreams;
    std::unique_ptr<AudioOutputStream> m_idle;
    std::vector<std::unique_ptr<AudioInputBinding>> m_bindings;
    std::array<std::atomic<int16_t>, 2 * (kLastLevelDevice - kFirstLevelDevice + 1)> m_levels{};

    std::atomic<uint32_t> m_threadId{0};
    std::atomic<bool> m_stop{true};
    // Guards the running flag against calls posted while the thread ends.
    std::mutex m_dispatchLock;
    bool m_running = false;
    // Serialises calls that act directly while no mixer thread runs.
    std::mutex m_offlineLock;
    bool m_sdlAudio = false;

    // Encoding, as far as the mixing follows it.
    std::atomic<bool> m_encoding{false};
    std::atomic<int32_t> m_encodeMode{ENCODE_LIVE};
    int64_t m_encodeLength = 0;
    int64_t m_samplesFed = 0;
    int32_t m_encodeDevice = kNoEncodeDevice;
    int64_t m_encodeTimeStamp = std::numeric_limits<int64_t>::min();
    OutputEncodeEntry* m_encodeEntry = nullptr;
    IOutputEncodeTarget* m_encodeOutput = nullptr;
    struct EncodeStreamGetter {
        int32_t device;
        OutputEncodeEntry* entry;
        IOutputEncodeTarget* output;
        int64_t nextTimeStamp;
    };
    std::vector<EncodeStreamGetter> m_getters;
};
