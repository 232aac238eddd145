#include "engine/OvPreviewFeeder.h"

#include "engine/CRenderTarget.h"
#include "engine/OvMediaRenderFactory.h"
#include "engine/PlayerCoreLog.h"

#include <chrono>
#include <thread>

namespace {
constexpr uint32_t kOpaqueBlack = 0xff000000u;
constexpr int kIdleSleepMs = 100;
constexpr float kIntervalMs = 1000.0f / OvPreviewFeeder::kRate;
} // namespace

OvPreviewFeeder::OvPreviewFeeder(std::shared_ptr<IVideoRender> renderer) : m_renderer(std::move(renderer)) {}

OvPreviewFeeder::~OvPreviewFeeder()
{
    Shutdown();
}

int32_t OvPreviewFeeder::AddStream(const std::string& host, std::string* url)
{
    {
        std::lock_guard<std::mutex> lock(m_managerLock);
        if (!m_manager) {
            const auto& create = OvMediaRenderFactory::instance().createPreviewManager;
            if (!create) {
                qCWarning(lcPlayerCore, "preview streams are not available in this build");
                return 1;
            }
            m_manager = create(kWidth, kHeight);
            if (!m_manager)
                return 1;
        }
        if (m_manager->AddOutput(host, url) != 0)
            return -1;
    }
    startWorker();
    return 0;
}

void OvPreviewFeeder::RemoveStream(const std::string& url)
{
    bool none = false;
    {
        std::lock_guard<std::mutex> lock(m_managerLock);
        if (!m_manager)
            return;
        m_manager->RemoveOutput(url);
        none = m_manager->GetOutputCount() == 0;
    }
    if (none)
        stopWorker();
}

int32_t OvPreviewFeeder::StreamCount()
{
    std::lock_guard<std::mutex> lock(m_managerLock);
    return m_manager ? m_manager->GetOutputCount() : 0;
}

void OvPreviewFeeder::startWorker()
{
    if (IsRunning())
        return;
    m_stop.store(false);
    Start("MobileCaptureWorker");
}

void OvPreviewFeeder::stopWorker()
{
    m_stop.store(true);
    Wait();
}

void OvPreviewFeeder::Shutdown()
{
    stopWorker();
    std::lock_guard<std::mutex> queue(m_queueLock);
    std::lock_guard<std::mutex> back(m_backLock);
    if (m_renderer) {
        for (const auto& picture : m_queue)
            m_renderer->ReleaseTexture(picture.first);
        for (RenderObjectId texture : m_handedBack)
            m_renderer->ReleaseTexture(texture);
    }
    m_queue.clear();
    m_handedBack.clear();
}

// A picture of each marked window at 15 per second of wall-clock time; the
// time handed on is the wall-clock time accumulated since the first picture.
void OvPreviewFeeder::Feed(const std::vector<CRenderTarget*>& windows, uint32_t wallClockMs)
{
    if (!IsRunning() || !m_renderer)
        return;
    for (CRenderTarget* window : windows) {
        if (!window || !window->Committed().captureToMobile)
            continue;
        {
            std::lock_guard<std::mutex> lock(m_queueLock);
            if (m_queue.size() > kQueueLimit)
                continue;
        }
        if (m_captured) {
            int64_t elapsed = static_cast<int64_t>(wallClockMs) - m_lastCapture;
            if (wallClockMs < m_lastCapture)
                elapsed += 0x7fffffff;
            if (elapsed < kIntervalMs)
                continue;
            m_accumulated += elapsed;
        }
        m_captured = true;
        m_lastCapture = wallClockMs;
        RenderObjectId texture = 0;
        {
            std::lock_guard<std::mutex> lock(m_backLock);
            if (!m_handedBack.empty()) {
                texture = m_handedBack.front();
                m_handedBack.pop_front();
            }
        }
        if (!texture && !m_renderer->CreateTexture(kWidth, kHeight, 1, 1, &texture))
            continue;
        if (!window->TargetTexture() || !m_renderer->CaptureDisplayTarget(window->TargetTexture(), texture)) {
            m_renderer->SetRenderTarget(RENDER_TARGET_TEXTURE, texture);
            m_renderer->Clear(kOpaqueBlack);
        }
        m_renderer->DownloadTexture(texture);
        std::lock_guard<std::mutex> lock(m_queueLock);
        m_queue.emplace_back(texture, m_accumulated);
    }
}

int OvPreviewFeeder::ThreadProc()
{
    std::vector<uint8_t> pixels;
    while (!m_stop.load()) {
        std::pair<RenderObjectId, int64_t> picture{0, 0};
        {
            std::lock_guard<std::mutex> lock(m_queueLock);
            if (!m_queue.empty()) {
                picture = m_queue.front();
                m_queue.pop_front();
            }
        }
        if (!picture.first) {
            for (int waited = 0; waited < kIdleSleepMs && !m_stop.load(); waited += 10)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            continue;
        }
        int32_t w = 0, h = 0;
        m_renderer->GetTextureSize(picture.first, &w, &h);
        // Room for any colour layout; RGB fills the first three quarters.
        pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
        int32_t size = static_cast<int32_t>(pixels.size());
        if (m_renderer->ReadTexture(picture.first, nullptr, pixels.data(), COLOR_DATA_RGB, &size))
            PushPicture(pixels.data(), w, h, picture.second);
        std::lock_guard<std::mutex> lock(m_backLock);
        m_handedBack.push_back(picture.first);
    }
    return 0;
}

bool OvPreviewFeeder::PushPicture(const uint8_t* rgb, int32_t width, int32_t height, int64_t timeMs)
{
    if (!rgb || width != kWidth || height != kHeight)
        return false;
    std::lock_guard<std::mutex> lock(m_managerLock);
    if (!m_manager)
        return false;
    m_manager->PushFrame(rgb, timeMs);
    ++m_sent;
    return true;
}
