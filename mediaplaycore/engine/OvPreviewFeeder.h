#pragma once
// The engine's side of the preview streams: on the render thread it copies
// the pictures of the windows marked for the preview into small textures at
// 15 per second; its "MobileCaptureWorker" thread reads them back as RGB and
// hands them to the preview-stream manager, which the outputs part provides.
#include "engine/CThread.h"
#include "interfaces/IOutputManager.h"
#include "interfaces/IVideoRender.h"

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

class CRenderTarget;

class OvPreviewFeeder final : private CThread {
public:
    static constexpr int32_t kWidth = 640;
    static constexpr int32_t kHeight = 360;
    static constexpr int32_t kRate = 15;
    static constexpr size_t kQueueLimit = 2;

    explicit OvPreviewFeeder(std::shared_ptr<IVideoRender> renderer);
    ~OvPreviewFeeder() override;

    // A new stream on host: 0 and its URL; 1 when the preview streams are not
    // available; -1 when the stream cannot be made.
    int32_t AddStream(const std::string& host, std::string* url);
    void RemoveStream(const std::string& url);
    int32_t StreamCount();

    // Render thread, every frame: the windows' pictures for the preview.
    void Feed(const std::vector<CRenderTarget*>& windows, uint32_t wallClockMs);
    // Render thread: ends the worker and releases every texture.
    void Shutdown();

    // Hands an RGB picture of the preview size to the streams; false when it
    // has another size or there is no manager.
    bool PushPicture(const uint8_t* rgb, int32_t width, int32_t height, int64_t timeMs);

    // Pictures the worker handed to the manager.
    int64_t PicturesSent() const { return m_sent.load(); }

private:
    int ThreadProc() override;
    void startWorker();
    void stopWorker();

    std::shared_ptr<IVideoRender> m_renderer;
    std::mutex m_managerLock;
    std::unique_ptr<IOutputManager> m_manager;
    std::mutex m_queueLock;
    std::deque<std::pair<RenderObjectId, int64_t>> m_queue;
    std::mutex m_backLock;
    std::deque<RenderObjectId> m_handedBack;
    std::atomic<bool> m_stop{false};
    std::atomic<int64_t> m_sent{0};
    bool m_captured = false;
    uint32_t m_lastCapture = 0;
    int64_t m_accumulated = 0;
};
