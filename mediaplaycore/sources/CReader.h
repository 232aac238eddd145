#pragma once
// The demultiplexer of the stream player: opens one media name with FFmpeg,
// picks the video and audio streams, opens the decoders on them and, on its
// thread "Reader", reads packets into the decoders' input queues until the
// input ends, looping when asked and honouring seeks and audio switches.
// Blocking FFmpeg calls are cut short on abort or after the name's time-out.
#include "engine/CThread.h"
#include "sources/ContinueReadSignal.h"
#include "sources/MediaNameGrammar.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

struct AVFormatContext;
struct AVInputFormat;
struct AVStream;
struct FILE_INFO;
class CAudioDecoder;
class CaptureClock;
class CaptureSoundInput;
class CQueue;
class CVideoDecoder;

class CReader : public CThread {
public:
    static constexpr uint64_t kDefaultByteLimit = 10 * 1024 * 1024;
    static constexpr uint64_t kMinimumByteLimit = 2 * 1024 * 1024;
    static constexpr int kPacketsPerStream = 50;

    CReader();
    ~CReader() override;

    void SetVideoDecoder(CVideoDecoder* decoder);
    void SetAudioDecoder(CAudioDecoder* decoder);
    void SetQueues(CQueue* video, CQueue* audio, CQueue* subtitle);
    bool Open(const std::wstring& name);
    void Start();
    void Seek(int64_t positionMs);
    void Abort();
    void Close();
    // -1 for an index that is not an audio stream of the input.
    int32_t SelectAudioStream(int32_t index);
    void GetBufferedBytes(int32_t* videoBytes, int32_t* audioBytes);
    bool IsBufferReady();
    virtual bool IsEndOfStream();
    virtual bool IsStarved();
    bool GetVideoFormat(int32_t* pixelFormat, int32_t* width, int32_t* height, float* pixelAspect);
    bool GetAudioFormat(int32_t* sampleFormat, int64_t* channelLayout, int32_t* channels, int32_t* sampleRate);
    bool GetFileInfo(FILE_INFO* info);

    void SetLoopCount(int32_t count) { m_loopCount.store(count); }
    int32_t LoopCount() const { return m_loopCount.load(); }
    int32_t State() const { return m_state.load(); }
    // Duration of the input in microseconds; AV_NOPTS_VALUE when unknown or not open.
    int64_t Duration() const;
    int AudioStreamIndex() const { return m_audioIndex.load(); }
    int VideoStreamIndex() const { return m_videoIndex.load(); }
    uint64_t ByteLimit() const { return m_byteLimit; }
    bool SeeksByBytes() const { return m_seekByBytes == 1; }
    // Nominal frame rate of the first video stream, truncated; false without video.
    bool NominalFrameRate(int32_t* rate);
    // Used by the interrupt callback.
    bool ShouldInterrupt() const;

protected:
    int ThreadProc() override;

private:
    bool openInput(const std::string& name);
    bool prepareNamedInput(const std::string& name, MediaNamePrefix prefix, const AVInputFormat** format,
                           std::string* handedName, NameOptions* options);
    bool prepareDeviceInput(const std::string& name, const AVInputFormat** format, std::string* handedName,
                            NameOptions* options);
    // Opens the sound device named beside a capture's picture; the picture
    // goes on alone (logged) when it cannot.
    void openCaptureSound(const char* formatName, const std::string& deviceName);
    void closeCaptureSound();
    // The index of a video stream whose size can be shown, else -1 (logged).
    int showableVideo(int index) const;
    void chooseStreams();
    void chooseCaptureSound();
    void resetFields();
    void beginOperation();
    void endOperation();
    void pushToOpenStreams(int32_t endCode, bool endMarker, bool flush, int32_t controlValue, int64_t position);
    void applyAudioSwitch();
    void applySeek();
    bool readOnePacket();
    void handleReadFailure(int result);
    bool streamNeedsPackets(AVStream* stream, CQueue* queue) const;

    std::atomic<bool> m_abort{false};
    std::atomic<int64_t> m_operationStartMs{0};  // monotonic; 0 when no blocking call runs
    std::string m_name;
    ContinueReadSignal m_continueRead;
    AVFormatContext* m_format = nullptr;
    // A capture with sound: the sound's own input, and the clock both share.
    std::unique_ptr<CaptureClock> m_captureClock;
    std::unique_ptr<CaptureSoundInput> m_captureSound;
    std::string m_soundFormatName;  // set while preparing a DEVICE name with sound
    std::string m_soundDeviceName;
    // Written by the open thread (and the read loop for audio switches) while
    // the read loop and the queries read them.
    std::atomic<int> m_videoIndex{-1};
    std::atomic<AVStream*> m_videoStream{nullptr};
    std::atomic<int> m_audioIndex{-1};
    std::atomic<AVStream*> m_audioStream{nullptr};
    CVideoDecoder* m_videoDecoder = nullptr;
    CAudioDecoder* m_audioDecoder = nullptr;
    CQueue* m_videoQueue = nullptr;
    CQueue* m_audioQueue = nullptr;
    CQueue* m_subtitleQueue = nullptr;
    int m_seekByBytes = -1;
    std::atomic<bool> m_seekRequest{false};
    // The input cannot move (no duration or size to aim at): the seek only
    // resynchronises the consumers where the input is.
    std::atomic<bool> m_seekInPlace{false};
    std::atomic<int64_t> m_seekTarget{0};
    std::atomic<int> m_seekFlags{0};
    std::atomic<bool> m_endOfInput{false};
    std::atomic<int32_t> m_loopCount{1};
    uint64_t m_byteLimit = kDefaultByteLimit;
    std::atomic<int32_t> m_state{0};
    std::atomic<int> m_timeoutSeconds{5};
    std::atomic<bool> m_audioSwitchRequest{false};
    std::atomic<int> m_requestedAudioIndex{-1};
};
