#pragma once
// An encoding output: the render engine draws the chosen canvases into a
// texture at the output's size and rate and queues it; the output's thread
// reads it back, converts and encodes it (H.264 or H.265), the audio mixer
// hands it the mixed sound (AAC or MP3), and one muxer records an MP4 file,
// pushes RTMP or serves MPEG-TS over TCP, as the URL says.
#include "engine/CBaseObject.h"
#include "engine/CCriticalData.h"
#include "engine/CThread.h"
#include "interfaces/IOrvaneOutput.h"
#include "interfaces/IOrvaneOutputFeed.h"
#include "interfaces/IVideoRender.h"
#include "outputs/OutputParams.h"
#include "playback/IOutputEncodeTarget.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

struct AVBufferPool;
struct AVFrame;
class CAudioMixer;
class FFMediaEncoder;
class FFMuxer;

struct OutputEncodeEntry {
    int64_t firstSourceTime = IOutputEncodeTarget::kNoTime;
    int64_t lastSourceTime = IOutputEncodeTarget::kNoTime;
    int64_t frameDuration = 0;
    std::atomic<int64_t> lastEncodeTime{IOutputEncodeTarget::kNoTime};
    std::unique_ptr<FFMediaEncoder> encoder;
    IOrvaneMedia* boundSource = nullptr;  // audio entry only; referenced
};

class COutput final : public IOrvaneOutput,
                      public IOrvaneOutputFeed,
                      public IOutputEncodeTarget,
                      public CCriticalData,
                      public CBaseObject,
                      private CThread {
public:
    // A TCP URL plus "?listen=1" must fit this many characters.
    static constexpr size_t kMaxListenUrl = 63;
    static constexpr int32_t kQueueLimit = 2;

    COutput(std::shared_ptr<IVideoRender> renderer, CAudioMixer* mixer);

    // IUnknown
    HRESULT QueryInterface(REFIID riid, void** ppv) override;
    ULONG AddRef() override { return AddRefObject(); }
    ULONG Release() override { return CBaseObject::Release(); }

    // IOrvaneOutput
    HRESULT SetVideoInput(IOrvaneRenderObject** inputs, const PointRect* placements, const PointRect* second,
                          int32_t count) override;
    HRESULT SetAudioInput(IOrvaneMedia* media) override;
    HRESULT SetReferFile(IOrvaneMedia* media) override;
    HRESULT SetEncodeDuration(int32_t ms) override;
    HRESULT SetVideoEncodeParam(int32_t codec, int32_t width, int32_t height, double fps, int32_t bitRate) override;
    HRESULT SetVideoEncodeParamEx(int32_t codec, int32_t width, int32_t height, double fps, int32_t bitRate,
                                  int32_t quality) override;
    HRESULT SetAudioEncodeParam(int32_t value, int32_t channels, int32_t bits, int32_t rate,
                                int32_t bitRate) override;
    HRESULT SetAudioEncodeCodec(int32_t codec) override;
    HRESULT SetMuxFormat(const wchar_t* format) override;
    HRESULT SetOutputUrl(const wchar_t* url) override;
    HRESULT GetListenUrl(const wchar_t* host, BSTR* url) override;
    HRESULT SetAudioCaptureDeviceIndex(int32_t index) override;
    HRESULT SetListenMode(int32_t listen) override;
    HRESULT Start() override;
    HRESULT Stop() override;

    // IOrvaneOutputFeed (render thread)
    void ApplyPendingSettings() override { Update(); }
    void GetEncodeParams(std::shared_ptr<IOrvaneMedia>* reference, int64_t* durationMs, double* frameRate) override;
    int64_t FrameTime() override { return m_lastFeedTime.load(); }
    void SetFrameTime(int64_t ms) override { m_lastFeedTime.store(ms); }
    bool IsStarted() override { return m_started.load(); }
    void GetPictureSize(int32_t* width, int32_t* height) override;
    std::vector<OUTPUT_REGION> Regions() override;
    int32_t QueuedPictures() override;
    RenderObjectId TakeRecycledTexture() override;
    void PushPicture(RenderObjectId texture, int64_t timeMs) override;

    // IOutputEncodeTarget (the mixer's threads)
    int32_t EncodeAudio(OutputEncodeEntry* entry, void* unused, CMediaSample* sample) override;
    int64_t GetLastVideoTime() override;

    // CCriticalData: takes the pending settings over; true when it did.
    bool Update() override;

    // The audio entry the mixer is handed (null without sound).
    OutputEncodeEntry* AudioEntry() const { return m_audioEntries.empty() ? nullptr : m_audioEntries.front().get(); }
    // The settings in force (a copy without references of its own).
    OutputParams ActiveParams() const;
    // What the muxer has written and the encoders produced, for tests and statistics.
    int64_t MuxedPackets() const;
    int64_t VideoFramesEncoded() const;
    // Pictures the output's thread has finished with (encoded or dropped).
    int64_t PicturesHandled() const { return m_picturesHandled.load(); }

private:
    ~COutput() override;
    int ThreadProc() override;

    HRESULT writePending(const std::function<void(OutputParams&)>& change);
    HRESULT setVideoParams(int32_t codec, int32_t width, int32_t height, double fps, int32_t bitRate,
                           int32_t quality);
    int openPipeline(const OutputParams& params);
    int openMuxer(const OutputParams& params);
    int openVideoEntry(const OutputParams& params);
    int openAudioEntry(const OutputParams& params);
    void bindMixer(const OutputParams& params);
    void unbindMixer(const OutputParams& params);
    void teardownPipeline();
    void bindAudioSource(OutputEncodeEntry* entry, IOrvaneMedia* media);
    bool takeFrame(std::pair<RenderObjectId, int64_t>* frame);
    // Read from the renderer's downloaded memory in place, when it keeps
    // one of the picture's size; false to read a copy instead.
    bool encodeMapped(const std::pair<RenderObjectId, int64_t>& frame, int32_t w, int32_t h);
    void encodeCopied(const std::pair<RenderObjectId, int64_t>& frame, int32_t w, int32_t h);
    void encodeIfFitting(const uint8_t* bgra, int32_t pitch, int32_t w, int32_t h, int64_t sourceTime);
    void encodeVideo(const uint8_t* bgra, int32_t pitch, int64_t sourceTime);
    void recycle(RenderObjectId texture);
    bool takePooledPicture(int width, int height);
    static bool isRtmpUrl(const std::string& url);

    std::shared_ptr<IVideoRender> m_renderer;
    CAudioMixer* m_mixer;

    OutputParams m_pending;
    mutable std::mutex m_activeLock;  // the active record, between the render and output threads
    OutputParams m_active;

    std::mutex m_readyLock;
    std::condition_variable m_readyChanged;
    std::deque<std::pair<RenderObjectId, int64_t>> m_ready;
    std::mutex m_freeLock;
    std::deque<RenderObjectId> m_free;

    std::vector<uint8_t> m_readBack;
    AVFrame* m_videoScratch = nullptr;
    AVBufferPool* m_videoPool = nullptr;  // the encoder's input pictures
    int m_videoPoolBytes = 0;
    AVFrame* m_audioScratch = nullptr;
    std::unique_ptr<FFMuxer> m_muxer;
    std::unique_ptr<OutputEncodeEntry> m_videoEntry;
    std::vector<std::unique_ptr<OutputEncodeEntry>> m_audioEntries;
    int64_t m_videoTimeOffset = 0;
    std::string m_listenUrl;
    std::atomic<int64_t> m_lastFeedTime{0};
    std::atomic<int64_t> m_picturesHandled{0};
    std::atomic<bool> m_started{false};
    std::atomic<bool> m_stopThread{false};
    std::mutex m_pipelineLock;
    std::mutex m_startStopLock;
    // The URL and audio device the running pipeline was opened with.
    OutputParams m_running;
};
