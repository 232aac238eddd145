#pragma once
// The source for media files, network streams and capture-device names: wires
// the reader and one video and one audio decoder together and hands decoded
// frames to the renders through two output queues. It owns no thread itself.
#include "sources/CAudioDecoder.h"
#include "sources/CBaseInputSource.h"
#include "sources/CQueue.h"
#include "sources/CReader.h"
#include "sources/CVideoDecoder.h"

#include <string>

class FFPlayer : public CBaseInputSource {
public:
    static constexpr int32_t kVideoQueueDepth = 5;   // until the video decoder sets its own
    static constexpr int32_t kAudioQueueDepth = 200;

    FFPlayer();
    ~FFPlayer() override;

    // On the open thread; the result of opening the reader.
    bool Open(const wchar_t* name);
    // The first video stream's average rate, truncated; false without video.
    bool NominalFrameRate(int32_t* rate);
    // Decoder threads for the video decoder (0: FFmpeg chooses).
    void SetVideoDecoderThreads(int threads) { m_videoDecoder.SetDecoderThreads(threads); }
    // The threads the video decoder's codec runs on now (0 when not open).
    int VideoDecoderThreadCount() const { return m_videoDecoder.ThreadCount(); }

    bool Reset() override;
    void Uninit() override;
    CBaseInputSource* Clone() override;
    void Abort() override;
    void Close() override;
    void Play() override;
    void Pause() override;
    void Seek(int64_t position) override;
    void Reserved11() override {}
    void Reserved12() override {}
    int64_t GetCurrentPosition() override;
    int64_t GetDuration() override;
    int32_t GetSourceKind() override;
    void GetBufferedBytes(int32_t* videoBytes, int32_t* audioBytes) override;
    bool IsBufferReady() override;
    CQueue* GetVideoQueue() override;
    CQueue* GetAudioQueue() override;
    bool GetVideoFormat(int32_t* pixelFormat, int32_t* width, int32_t* height, float* pixelAspect) override;
    bool GetAudioFormat(int32_t* sampleFormat, int64_t* channelLayout, int32_t* channels,
                        int32_t* sampleRate) override;
    bool GetFileInfo(FILE_INFO* info) override;
    void SetPlayProperty(const PLAY_PROPERTY* property) override;
    void EnableStream(bool video, bool audio) override;
    void OnDeviceLost() override;
    void OnDeviceReset() override;
    void SetLoopCount(int32_t count) override;
    bool IsEndOfStream() override;
    bool IsStarved() override;
    int32_t SetStream(int32_t audioIndex) override;
    int32_t GetStream(int32_t* videoIndex, int32_t* audioIndex) override;
    void StartReadingAhead() override;

    const std::wstring& Name() const { return m_name; }
    std::vector<std::string> VideoDecoderLog() const { return m_videoDecoder.logLines(); }

private:
    // The queues are declared first so that they outlive the decoders that fill them.
    CQueue m_videoQueue;
    CQueue m_audioQueue;
    CReader m_reader;
    CVideoDecoder m_videoDecoder;
    CAudioDecoder m_audioDecoder;
    std::wstring m_name;
    bool m_videoAttached = true;
    bool m_audioAttached = true;
};
