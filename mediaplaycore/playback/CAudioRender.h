#pragma once
// The sound half of one playing media item. It takes decoded frames out of
// the source's audio queue, converts them into the format of the output
// stream it feeds (signed 16-bit interleaved, the stream's rate, the source's
// channels) and hands the bytes out when the mixer asks. On the way it keeps
// to the file's play window, playback speed and media clock (late sound is
// skipped, early sound held back) and follows the queue's seek markers.
//
// Control values are written by the file's threads and read whole by the
// mixer; FillBuffer and the other mixer operations run on one thread at a
// time, under the lock of the output stream the file is bound to.
#include "playback/AudioFrameConverter.h"
#include "playback/AudioParams.h"
#include "sources/CObjectLogger.h"

#include <atomic>
#include <cstdint>
#include <limits>
#include <mutex>
#include <string>

class CClock;
class CQueue;
class IAudioRenderOwner;
struct AVFrame;

class CAudioRender {
public:
    static constexpr int64_t kUnbounded = std::numeric_limits<int64_t>::max();
    // Sound more than this far ahead of the media clock is held back, and
    // late sound (when the queue is long) is cut to this far behind it.
    static constexpr int64_t kClockToleranceMs = 200;
    // A play window cut is made only when a frame reaches further than this past it.
    static constexpr int64_t kWindowToleranceMs = 200;
    // Late sound is dropped only while the queue holds more samples than this.
    static constexpr int32_t kLateQueueDepth = 100;
    // With start alignment, frames that start before the clock plus this are dropped.
    static constexpr int64_t kStartAlignmentMs = 40;

    CAudioRender();
    ~CAudioRender();

    // Set-up by the file, in this order: owner, queue, Open, media clock.
    void SetOwner(IAudioRenderOwner* owner) { m_owner = owner; }
    void SetQueue(CQueue* queue) { m_queue = queue; }
    void SetMediaClock(CClock* clock) { m_mediaClock = clock; }
    bool Open(int32_t sampleFormat, int64_t channelLayout, int32_t channels, int32_t sampleRate);
    void Play();
    void Pause();
    void Seek(int64_t ms);
    void ResetParams(bool seeking);
    void Close();

    void SetPlayWindow(int64_t startMs, int64_t endMs);
    void SetSpeed(double speed) { m_speed.store(speed); }
    void SetVolume(int32_t volume) { m_volume.store(volume); }
    int32_t GetVolume() const { return m_volume.load(); }
    void SetMute(bool mute) { m_muted.store(mute ? 1 : 0); }
    bool IsMuted() const { return m_muted.load() != 0; }
    void SetDropLate(bool drop) { m_dropLate.store(drop); }

    bool IsEndOfStream() const { return m_endOfStream.load(); }
    int32_t GetEndCode() const { return m_endCode.load(); }
    bool HasQueuedAudio() const;
    bool IsSeekDone() const { return !m_seeking.load(); }
    int64_t GetLatestEnd() const { return m_latestEnd.load(); }
    int32_t PlayState() const { return m_playState.load(); }
    // Media clock minus the position of the sound handed out so far; 0 without a clock.
    int64_t GetAudioLag();
    int64_t AudioPosition() const { return m_audioPosition.load(); }
    std::wstring GetStatistics(int32_t demuxedBytes);

    // ---- mixer side (one thread at a time, under the stream's lock) ----
    bool IsActive() const;
    bool GetSourceFormat(int32_t* sampleFormat, int64_t* channelLayout, int32_t* channels, int32_t* sampleRate) const;
    void SetTargetFormat(int32_t sampleFormat, int64_t channelLayout, int32_t channels, int32_t sampleRate);
    // Fills length bytes of the target format; whatever cannot be given stays
    // silent. Never waits: an empty queue ends the fill. Answers the bytes delivered.
    uint32_t FillBuffer(uint8_t* destination, uint32_t length, bool* endOfStream);
    void SetDevice(const std::wstring& name, int32_t index);
    void SetChannelMapText(const std::wstring& text);
    void SetMixerDrop(bool drop) { m_mixerDrop.store(drop); }
    bool MixerDrop() const { return m_mixerDrop.load(); }
    std::wstring DeviceName() const;
    int32_t DeviceIndex() const { return m_deviceIndex.load(); }
    std::wstring ChannelMapText() const;

    // Counters of the statistics.
    int32_t ConvertedFrames() const { return m_framesConverted.load(); }
    int32_t Breaks() const { return m_breaks.load(); }
    int32_t Drops() const { return m_drops.load(); }
    int32_t Nones() const { return m_nones.load(); }

    const CObjectLogger& ObjectLog() const { return m_log; }

    CAudioRender(const CAudioRender&) = delete;
    CAudioRender& operator=(const CAudioRender&) = delete;

private:
    enum FrameVerdict { FRAME_KEPT, FRAME_DROPPED };

    void reset();
    void recomputeStartAlignment();
    void takeFrame(int64_t clock, bool* starved);
    void takeControlMarker(int64_t clock);
    void takeEndMarker(int32_t endCode);
    FrameVerdict judgeFrame(int64_t clock);
    void dropHeldFrame();
    uint32_t convertFrame(AVFrame* frame);
    void reconvertUnread();
    void emptyBuffer();
    uint32_t unreadBytes() const { return m_filled - m_readPosition; }
    uint32_t bytesFor(int64_t ms) const;
    int64_t readClock();

    CObjectLogger m_log;
    IAudioRenderOwner* m_owner = nullptr;
    CQueue* m_queue = nullptr;
    CClock* m_mediaClock = nullptr;

    std::atomic<int32_t> m_playState{0};
    std::atomic<int64_t> m_windowStart{0};
    std::atomic<int64_t> m_windowEnd{kUnbounded};
    std::atomic<int32_t> m_volume{100};
    std::atomic<int32_t> m_muted{0};
    std::atomic<bool> m_dropLate{true};
    std::atomic<bool> m_seeking{false};
    std::atomic<bool> m_endOfStream{false};
    std::atomic<int64_t> m_seekPosition{0};
    std::atomic<int64_t> m_audioPosition{0};
    std::atomic<int64_t> m_latestEnd{0};
    std::atomic<int32_t> m_endCode{0};
    std::atomic<double> m_speed{1.0};
    std::atomic<bool> m_startAlignment{true};
    std::atomic<bool> m_mixerDrop{false};
    std::atomic<int32_t> m_deviceIndex{0};

    std::atomic<int32_t> m_framesConverted{0};
    std::atomic<int32_t> m_breaks{0};
    std::atomic<int32_t> m_drops{0};
    std::atomic<int32_t> m_nones{0};

    // Source and target formats.
    AudioParams m_source;
    AudioParams m_target;  // written by the mixer while no fill of this render runs

    // The converted frame now held (fill thread only).
    std::atomic<int64_t> m_frameStart{0};
    std::atomic<int64_t> m_frameDuration{0};
    int64_t m_pendingStart = 0;
    double m_audioClock = 0;  // seconds; NaN without a value
    uint32_t m_remainingMs = 0;
    AudioFrameConverter m_converter;
    uint32_t m_filled = 0;
    uint32_t m_readPosition = 0;

    mutable std::mutex m_textLock;  // device name and channel-map text, read by the statistics
    std::wstring m_deviceName;
    std::wstring m_channelMapText;
};
