#pragma once
// Captures a set of render objects into a stream of frames for an NDI or Spout
// output: the composition queues captured textures, the output's sending
// thread reads them back.
#include "engine/CBaseObject.h"
#include "engine/CCriticalData.h"
#include "interfaces/IOrvaneRenderObject.h"
#include "interfaces/IVideoRender.h"

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

struct CAPTURE_SETTINGS {
    static constexpr int kMaxInputs = 32;
    int32_t enabled = 0;
    IOrvaneRenderObject* inputs[kMaxInputs] = {};  // each set input is referenced
    PointRect sourceRects[kMaxInputs] = {};
    PointRect destRects[kMaxInputs] = {};
    int32_t inputCount = 0;
    int32_t textureWidth = 0;
    int32_t textureHeight = 0;
    int32_t captureFPS = 1;
    IOrvaneRenderObject* ptsReferFile = nullptr;  // referenced
};

class CRenderTargetCapture : public CCriticalData, public CBaseObject {
public:
    explicit CRenderTargetCapture(std::shared_ptr<IVideoRender> renderer);

    ULONG AddRef() { return AddRefObject(); }

    HRESULT SetCaptureFPS(int32_t fps);
    HRESULT SetCaptureInput(IOrvaneRenderObject** inputs, const PointRect* sourceRects,
                            const PointRect* destRects, uint32_t count);
    HRESULT SetEnable(int32_t enable);
    HRESULT SetPtsReferFile(IOrvaneRenderObject* file);
    HRESULT SetTargetTextureSize(int32_t width, int32_t height);

    // Engine side.
    bool Update() override;
    // Copy of the committed record; the copy holds no references of its own.
    CAPTURE_SETTINGS CommittedCopy() const { return m_committed; }
    int64_t LastCaptureTime() const { return m_lastCaptureTime; }
    void SetLastCaptureTime(int64_t ms) { m_lastCaptureTime = ms; }
    // True when a capture is due at frameClock (1000 / captureFPS ms since the last).
    bool IsCaptureDue(int64_t frameClock) const;
    size_t QueuedFrameCount() const;
    void PushFrame(RenderObjectId texture, int64_t pts);
    RenderObjectId TakeRecycledTexture();

    // Sending thread: reads the oldest queued frame as BGRA into buffer.
    bool ReadFrame(uint8_t* buffer, int32_t* bufferSize, int64_t* pts, int32_t* width,
                   int32_t* height);
    // Sending thread: hands the oldest queued frame to `send` as BGRA rows of
    // `stride` bytes, read in place from the renderer's read-back memory
    // where it keeps one (else copied into `scratch` first); false when no
    // frame was sent.
    using FrameSink = std::function<void(const uint8_t* pixels, int32_t width, int32_t height, int32_t stride)>;
    bool SendFrame(const FrameSink& send, std::vector<uint8_t>* scratch, int64_t* pts);

private:
    ~CRenderTargetCapture() override;

    struct QueuedFrame {
        RenderObjectId texture;
        int64_t pts;
    };

    // The oldest queued frame, taken off the queue, with its time and its
    // texture's size; false when none, or when it has no texture.
    bool takeFrame(QueuedFrame* frame, int64_t* pts, int32_t* width, int32_t* height);
    static void releaseRecord(CAPTURE_SETTINGS* record);
    static void addRefRecord(CAPTURE_SETTINGS* record);
    void recycle(RenderObjectId texture);

    CAPTURE_SETTINGS m_committed;
    CAPTURE_SETTINGS m_pending;
    std::shared_ptr<IVideoRender> m_renderer;
    int64_t m_lastCaptureTime = 0;
    mutable std::mutex m_frameMutex;
    std::deque<QueuedFrame> m_frames;
    std::mutex m_recycleMutex;
    std::deque<RenderObjectId> m_recycled;
};
