#pragma once
// The picture half of one playing media item. It takes decoded frames out of
// the source's video queue, uploads each into a texture of the renderer and
// keeps the uploaded frames, in presentation order, in a short queue of
// texture slots. Once per output frame the render thread asks which frame is
// due (UpdateFrame) and has it drawn. Slot textures are made once per frame
// size and reused; nothing here waits on the render thread.
//
// Threads: UpdateFrame, ExecM2V and the getters the file reads while drawing
// run on the render thread; Play, Pause, Seek, ResetParams, Open and Close run
// on the file's thread or the render thread as the file routes them. The
// render mutex guards only the two slot queues; the play state and the seek
// flags are atomics.
#include "interfaces/IVideoRender.h"
#include "playback/VideoFrameSlot.h"
#include "sources/CMediaSample.h"
#include "sources/CObjectLogger.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>

class CClock;
class CQueue;
class CRenderItem;
struct IOrvaneRenderItem;
struct AVFrame;
struct SwsContext;

struct VideoDebugInfo {
    int64_t currentPts;
    int64_t currentDuration;
    int32_t queueLength;
    int32_t queueCapacity;
    int64_t now;
    int64_t dropped;
    int32_t maxTextureTime;
    std::wstring pixelFormat;
};

// What the file hands to one draw of its frame on one item.
struct VideoDrawInputs {
    int64_t position = -1;  // ms from the item's start; negative when the file has no position
    ItemTimingRecord timing;
    bool visible = true;
    bool watermark = false;
    CRenderItem* item = nullptr;  // its effects run on the frame; null for none
    VideoPassState* passes = nullptr;
    int32_t targetKind = 0;            // kind of the item's render target
    bool offscreenComposing = false;   // the engine composes into an off-screen texture
    int32_t loadState = 0;             // below 0: the file failed
};

// The item's source region and destination (in properties) and the size of
// the texture they refer to.
struct VideoDrawRecord {
    DrawProperties properties{};
    int32_t textureWidth = 0;
    int32_t textureHeight = 0;
};

class CVideoRender {
public:
    // Source kinds of the file's input.
    enum SourceKind : int32_t { kCaptureDevice = 1, kLocalFile = 2, kLiveStream = 3, kNetworkFile = 4 };
    // A media type of 2 marks an active preview mode; 2 and 4 are still pictures.
    static constexpr int32_t kMediaPicture = 2;
    static constexpr int32_t kMediaMemoryImage = 4;
    static constexpr int32_t kMaxCatchUps = 30;

    CVideoRender();
    ~CVideoRender();

    void SetName(const wchar_t* name);
    void SetDecodeQueue(CQueue* queue) { m_decodeQueue = queue; }
    void SetRenderer(std::shared_ptr<IVideoRender> renderer) { m_renderer = std::move(renderer); }
    void SetClock(CClock* clock) { m_clock = clock; }
    void SetOwner(const void* owner) { m_owner = owner; }
    void SetSourceKind(int32_t kind) { m_sourceKind = kind; }
    void SetMediaType(int32_t type) { m_mediaType = type; }
    void SetDuration(int64_t ms)
    {
        if (ms > 0)
            m_duration = ms;
    }
    void SetPreviewMode(int32_t mode) { m_previewMode = mode; }
    void SetShowAudioPicture(bool show) { m_showAudioPicture = show; }
    void SetRenderOption(int32_t fieldMode) { m_pendingFieldMode = fieldMode; }
    void SetAudioOnly(bool on) { m_audioOnly = on; }
    void SetCompleted(bool on) { m_completed = on; }
    // A completed timed file keeps its last picture on screen while its play
    // property's hold word is set (end mode "hold the last frame").
    void SetHoldLastFrame(bool on) { m_holdLastFrame.store(on); }
    void SetVideoEnabled(bool on) { m_videoEnabled = on; }
    void SetRenderEnabled(bool on) { m_renderEnabled = on; }
    void SetDecodeEnabled(bool on) { m_decodeEnabled = on; }
    void SetItem(IOrvaneRenderItem* item) { m_item = item; }
    void SetAudioPicture(RenderObjectId id) { m_audioPicture = id; }
    void SetWatermarkPicture(RenderObjectId id) { m_watermarkPicture = id; }
    void SetBrokenPicture(RenderObjectId id) { m_brokenPicture = id; }
    // The engine's clock correction, shown in the debug lines.
    void SetClockCorrection(int64_t ms) { m_clockCorrection = ms; }

    bool Open(int32_t width, int32_t height, int32_t pixelFormat);
    void Play();
    void Pause();
    void Seek(int64_t position);
    void ResetParams(bool seek);
    void Close();
    bool OnDeviceLost();

    // The upload step: takes at most one sample (plus late ones dropped).
    void ExecM2V(int64_t now, bool force);
    // The frame choice of one output frame; true when frames are available.
    bool UpdateFrame(int64_t now, const ItemTimingRecord& timing, int64_t loopTime, bool keep,
                     bool* newFrame, int64_t framePeriod);

    // Puts the current frame (or the broken-media or audio picture) onto the
    // item's destination, through the item's passes when they are due.
    void Draw(const VideoDrawInputs& in, VideoDrawRecord* record);
    static const char* ConversionTechnique(int32_t layoutCode);
    // Releases an item's pass textures (the item goes or the device was lost).
    void ReleasePasses(VideoPassState* passes);

    bool IsEnded() const;
    bool HasFrames(bool renderQueue);
    // A picture (one frame) whose frame has left the decode queue: uploaded
    // or on screen, it is shown until the file closes.
    bool HoldsPicture();
    // Render thread: the end of the stream was taken from the decode queue.
    bool EndOfStreamTaken() const { return m_endOfStream; }
    // The seek's marker was taken and, for a file drawn on an item, the first
    // frame after it is on screen (or nothing follows it): until then the
    // frame of before the seek is still showing, so the file must not run on
    // as if it had landed.
    bool IsSeekSettled() const
    {
        return m_decoderSeekPending.load() == 0
            && (m_firstFramePending.load() == 0 || m_endOfStream || !uploads() || !m_decodeEnabled);
    }
    int64_t GetShownPts() const { return drawsFile() ? m_drawnPts : m_now; }
    int64_t GetVideoClock() const { return drawsFile() ? m_firstDrawnPosition : m_now; }
    int64_t GetCurrentPts() const { return m_shownPts; }
    int64_t GetClockDrift() const;
    int64_t GetKnownEnd() const { return m_renderEnabled && m_item ? m_knownEnd : m_now; }
    int64_t GetLastDuration() const { return m_lastDuration; }
    int32_t GetEndError() const { return m_endError; }
    int32_t GetWidth() const { return m_width; }
    int32_t GetHeight() const { return m_height; }
    bool IsSixtyFrames() const { return m_sixtyFrames; }
    int32_t PlayState() const { return m_playState.load(); }
    // The frame on screen (texture 0 when none).
    VideoFrameSlot CurrentFrame() const { return m_current ? *m_current : VideoFrameSlot{}; }
    int64_t DroppedFrames() const { return m_dropped; }
    int32_t UploadedFrames() const { return m_uploaded; }
    int32_t SlotCount() const { return m_slotCount; }
    bool IsYuvContent() const { return m_yuvContent; }
    std::wstring GetStatistics();
    bool GetDebugInfo(VideoDebugInfo* info) const;
    const CObjectLogger& Log() const { return m_log; }

    static bool IsDeviceName(const std::wstring& name);
    static bool IsNdiName(const std::wstring& name);

    CVideoRender(const CVideoRender&) = delete;
    CVideoRender& operator=(const CVideoRender&) = delete;

private:
    struct FrameTiming {
        int64_t pts;
        int64_t duration;
    };

    bool drawsFile() const { return m_renderEnabled || m_item; }
    // Frames are uploaded only for a file drawn on an item.
    bool uploads() const { return m_renderEnabled && m_item; }
    bool isTimed() const { return m_sourceKind == kLocalFile || m_sourceKind == kNetworkFile; }
    bool isLive() const { return m_sourceKind == kCaptureDevice || m_sourceKind == kLiveStream; }
    void allocateSlots();
    void releaseSlots();
    void recycleRenderQueue();
    void releaseSlotTexture(VideoFrameSlot* slot);
    static int64_t msSince(std::chrono::steady_clock::time_point start);

    // Upload step pieces (CVideoRenderUpload.cpp).
    void updateQueueWindow();
    SamplePtr takeSample(bool* secondField);
    bool handleControlMarker(SamplePtr* sample, int64_t now);
    void handleEndMarker(const CMediaSample& sample, int64_t now);
    FrameTiming timingOf(const CMediaSample& sample, bool secondField) const;
    void logQueues(const char* what, int64_t now);
    void noteTiming(const FrameTiming& timing);
    bool catchUp(SamplePtr* sample, FrameTiming* timing, int64_t now, bool heldField);
    void enqueueSlot(VideoFrameSlot* slot);
    void logSavedSample(const CMediaSample& saved);
    bool catchUpApplies() const;
    bool prepareSlotTexture(VideoFrameSlot* slot, const AVFrame* frame);
    bool explicitTextureSize(const AVFrame* frame, int32_t* width, int32_t* height) const;
    void trimSlotsTo(int32_t count, VideoFrameSlot* keep);
    bool uploadFrame(AVFrame* frame, VideoFrameSlot* slot, const FrameTiming& timing, bool secondField,
                     bool* holdSample);
    int32_t uploadInterlaced(AVFrame* frame, VideoFrameSlot* slot, const FrameTiming& timing, bool secondField,
                             bool* holdSample);
    int32_t uploadConverted(AVFrame* frame, RenderObjectId texture);

    // Drawing pieces (CVideoRenderDraw.cpp).
    bool drawConditionHolds(const VideoDrawInputs& in) const;
    void drawPicture(RenderObjectId picture, const char* technique, const PointRect& dest);
    void fullDraw(const VideoDrawInputs& in, VideoDrawRecord* record);
    void runPasses(const VideoDrawInputs& in, VideoDrawRecord* record);
    RenderObjectId passTarget(VideoPassState* passes, int32_t width, int32_t height, uint32_t clear, int32_t* outW,
                              int32_t* outH);
    void runEffects(const VideoDrawInputs& in, int32_t width, int32_t height);
    bool effectsRun(const VideoDrawInputs& in) const;
    void stretchLevels(VideoPassState* passes, int32_t width, int32_t height);
    RenderObjectId passSource(const VideoPassState* passes) const;
    bool drawPass(VideoPassState* passes, int32_t w, int32_t h, const DrawRequest& request);
    static void advancePass(VideoPassState* passes);
    void noteDrawTime(std::chrono::steady_clock::time_point started);

    // Frame choice pieces (CVideoRenderFrameChoice.cpp).
    bool chooseNext(int64_t now, int64_t framePeriod, bool* newFrame);
    void showSlot(const VideoFrameSlot& slot, bool* newFrame);

    CObjectLogger m_log;
    bool m_opened = false;
    std::atomic<bool> m_released{false};
    bool m_videoEnabled = true;
    bool m_started = false;
    bool m_endOfStream = false;
    int32_t m_endError = 0;
    bool m_completed = false;
    std::atomic<bool> m_holdLastFrame{false};
    bool m_audioOnly = false;
    bool m_showAudioPicture = true;
    bool m_drawn = false;
    CClock* m_clock = nullptr;
    const void* m_owner = nullptr;
    std::shared_ptr<IVideoRender> m_renderer;
    RenderObjectId m_deinterlacer = 0;
    CQueue* m_decodeQueue = nullptr;
    std::unique_ptr<VideoFrameSlot> m_current;
    std::unique_ptr<VideoHoldSlot> m_hold;
    std::atomic<int32_t> m_playState{0};
    std::atomic<int32_t> m_seekRequested{0};
    std::atomic<int32_t> m_firstFramePending{0};
    std::atomic<int32_t> m_decoderSeekPending{0};
    std::deque<VideoFrameSlot*> m_renderQueue;
    std::deque<VideoFrameSlot*> m_freeQueue;
    mutable std::mutex m_renderMutex;
    int32_t m_width = 0;
    int32_t m_height = 0;
    int32_t m_pixelFormat = -1;
    SwsContext* m_swsContext = nullptr;
    AVFrame* m_converted = nullptr;
    AVFrame* m_conversionBuffer = nullptr;  // owns the converted picture's buffer between frames
    int32_t m_conversionTarget = 0;
    int32_t m_sourceKind = 0;
    int32_t m_mediaType = 0;
    std::wstring m_name;
    std::string m_nameText;  // the name in UTF-8, for the debug lines
    int64_t m_shownPts = 0;
    int64_t m_knownEnd = 0;
    int64_t m_duration = 0;
    int64_t m_endPosition = 0;
    int64_t m_largestPts = 0;
    int64_t m_now = 0;
    int64_t m_drawnPts = 0;
    int64_t m_firstDrawnPosition = 0;
    int64_t m_lastDuration = 0;
    int32_t m_minQueueSize = 0;
    int32_t m_maxTextureTime = 0;
    int32_t m_maxDrawTime = 0;
    int64_t m_dropped = 0;
    int64_t m_catchUps = 0;
    int32_t m_breaks = 0;
    int64_t m_seekTarget = 0;
    std::chrono::steady_clock::time_point m_windowStart;
    int32_t m_runningMinQueue = 2147483647;
    int32_t m_runningMaxTexture = 0;
    std::chrono::steady_clock::time_point m_drawWindowStart;
    int32_t m_lastDrawTime = 0;
    int32_t m_uploaded = 0;
    bool m_yuvContent = false;
    SamplePtr m_heldField;
    std::wstring m_statistics;
    int32_t m_previewMode = 0;
    int32_t m_fieldMode = 0;
    int32_t m_pendingFieldMode = -1;
    // Set by the file thread as it opens a file, read by the render thread's
    // queries, which do not all wait for the open.
    std::atomic<bool> m_renderEnabled{true};
    std::atomic<bool> m_decodeEnabled{true};
    bool m_sixtyFrames = false;
    IOrvaneRenderItem* m_item = nullptr;
    RenderObjectId m_audioPicture = 0;
    RenderObjectId m_watermarkPicture = 0;
    RenderObjectId m_brokenPicture = 0;
    SamplePtr m_savedSample;
    int32_t m_slotCount = 2;
    int64_t m_clockCorrection = 0;
};
