// The file's side services for the host: live thumbnails (drawn and read
// back on the render thread, copied out on the host's thread), the
// statistics text and the measured render rate.
#include "playback/CFileRender.h"

#include "comlite/OvBstr.h"
#include "engine/CRenderItem.h"
#include "engine/OvEngineClock.h"
#include "engine/OvPointRectMath.h"
#include "engine/PlayerCoreLog.h"
#include "sources/CBaseInputSource.h"

#include <QString>
#include <cstdarg>
#include <cstring>
#include <cwchar>

namespace {

PointRect rectOfSize(int32_t width, int32_t height)
{
    PointRect r{};
    r.pt[1].x = r.pt[3].x = float(width);
    r.pt[2].y = r.pt[3].y = float(height);
    return r;
}

void appendLine(std::wstring* text, const wchar_t* format, ...)
{
    wchar_t line[512];
    va_list args;
    va_start(args, format);
    const int n = std::vswprintf(line, sizeof line / sizeof line[0], format, args);
    va_end(args);
    if (n > 0)
        text->append(line, size_t(n));
}

} // namespace

// ---- thumbnails ----------------------------------------------------------------------------

HRESULT CFileRender::EnableRealThumbnail(int32_t enable)
{
    if (!onRenderThread())
        return postToRenderThread("CFileRender::EnableRealThumbnail", 0,
                                  [this, enable] { m_thumbnailsEnabled.store(enable != 0); });
    m_thumbnailsEnabled.store(enable != 0);
    return S_OK;
}

HRESULT CFileRender::SetRealThumbnailSize(int32_t width, int32_t height)
{
    auto store = [this, width, height] {
        m_thumbnailWidth = width;
        m_thumbnailHeight = height;
    };
    if (!onRenderThread())
        return postToRenderThread("CFileRender::SetRealThumbnailSize", 0, store);
    store();
    return S_OK;
}

HRESULT CFileRender::GetRealThumbnail(uint8_t* buffer, int32_t size)
{
    std::lock_guard<std::mutex> lock(m_thumbnailMutex);
    if (m_thumbnails.empty() || !buffer)
        return 1;
    const std::vector<uint8_t>& oldest = m_thumbnails.front();
    if (size < 0 || size_t(size) < oldest.size()) {
        qCWarning(lcPlayerCore, "File: a thumbnail of %zu bytes does not fit the %d bytes given; it stays queued",
                  oldest.size(), size);
        return 1;
    }
    std::memcpy(buffer, oldest.data(), oldest.size());
    m_thumbnails.pop_front();
    return 0;
}

size_t CFileRender::QueuedThumbnails() const
{
    std::lock_guard<std::mutex> lock(m_thumbnailMutex);
    return m_thumbnails.size();
}

bool CFileRender::thumbnailWanted(int32_t* width, int32_t* height) const
{
    *width = m_thumbnailWidth;
    *height = m_thumbnailHeight;
    return m_thumbnailsEnabled.load() && *width > 0 && *height > 0 && videoWidth() > 0 && m_renderer
        && isOpened() && nothingPending() && QueuedThumbnails() < kMaxQueuedThumbnails;
}

bool CFileRender::RenderRealThumbnail()
{
    int32_t width = 0, height = 0;
    if (!thumbnailWanted(&width, &height))
        return false;
    std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 4);
    if (!drawThumbnail(width, height, &pixels))
        return false;
    std::lock_guard<std::mutex> lock(m_thumbnailMutex);
    m_thumbnails.push_back(std::move(pixels));
    return true;
}

// Draws the file's current picture over a render target of the thumbnail
// size and reads it back; the renderer's state is left as it was found.
bool CFileRender::drawThumbnail(int32_t width, int32_t height, std::vector<uint8_t>* pixels)
{
    if (m_thumbnailTarget != 0 && (m_thumbnailTargetWidth != width || m_thumbnailTargetHeight != height)) {
        m_renderer->ReleaseTexture(m_thumbnailTarget);
        m_thumbnailTarget = 0;
    }
    if (m_thumbnailTarget == 0) {
        if (!m_renderer->CreateTexture(width, height, 1, 1, &m_thumbnailTarget)) {
            qCWarning(lcPlayerCore, "File: no %dx%d render target for thumbnails", width, height);
            m_thumbnailTarget = 0;
            return false;
        }
        m_thumbnailTargetWidth = width;
        m_thumbnailTargetHeight = height;
    }
    const PointRect whole = rectOfSize(width, height);
    if (!m_thumbnailItem)
        m_thumbnailItem = new CRenderItem(m_renderer);
    const PointRect wholeSource{};
    m_thumbnailItem->SetSource(nullptr, &wholeSource, nullptr, &whole);
    m_thumbnailItem->Update();

    int32_t kind = 0, mode = 0;
    RenderObjectId previous = 0;
    RenderCamera camera{};
    RenderViewport viewport{};
    m_renderer->GetRenderTarget(&kind, &previous);
    m_renderer->GetCamera(&camera);
    m_renderer->GetViewport(&viewport);
    m_renderer->GetDrawMode(&mode);

    const RenderCamera thumbnailCamera = OvPointRectMath::CameraForPointRect(whole);
    const RenderViewport thumbnailViewport{0, 0, width, height};
    m_renderer->SetRenderTarget(RENDER_TARGET_TEXTURE, m_thumbnailTarget);
    m_renderer->SetCamera(&thumbnailCamera);
    m_renderer->SetViewport(&thumbnailViewport);
    m_renderer->SetDrawMode(DRAW_MODE_3D);
    m_renderer->Clear(0xFF000000u);
    VideoDrawRecord record;
    m_thumbnailItem->BuildDrawProperties(&record.properties);
    VideoDrawInputs in;
    in.position = m_elapsed - (m_playProperty.playMode == 0 ? m_loopBase : 0);
    in.visible = true;
    in.watermark = false;
    in.item = m_thumbnailItem;
    in.passes = &m_itemPasses[m_thumbnailItem];
    in.loadState = m_loadState.load();
    m_videoRender.Draw(in, &record);

    m_renderer->SetRenderTarget(kind, previous);
    m_renderer->SetCamera(&camera);
    m_renderer->SetViewport(&viewport);
    m_renderer->SetDrawMode(mode);

    int32_t size = int32_t(pixels->size());
    if (!m_renderer->DownloadTexture(m_thumbnailTarget)
        || !m_renderer->ReadTexture(m_thumbnailTarget, nullptr, pixels->data(), COLOR_DATA_BGRA, &size)) {
        qCWarning(lcPlayerCore, "File: the thumbnail could not be read back");
        return false;
    }
    return true;
}

void CFileRender::releaseThumbnails()
{
    if (m_thumbnailItem) {
        auto passes = m_itemPasses.find(m_thumbnailItem);
        if (passes != m_itemPasses.end()) {
            m_videoRender.ReleasePasses(&passes->second);
            m_itemPasses.erase(passes);
        }
        m_thumbnailItem->Release();
        m_thumbnailItem = nullptr;
    }
    if (m_thumbnailTarget != 0 && m_renderer)
        m_renderer->ReleaseTexture(m_thumbnailTarget);
    m_thumbnailTarget = 0;
    std::lock_guard<std::mutex> lock(m_thumbnailMutex);
    m_thumbnails.clear();
}

// ---- statistics ----------------------------------------------------------------------------

HRESULT CFileRender::GetStatistics(BSTR* text)
{
    if (!text)
        return E_POINTER;
    *text = nullptr;
    const int32_t load = m_loadState.load();
    if (load != FILE_LOAD_OPENED && load != FILE_LOAD_FAILED)
        return E_FAIL;
    // Taken once; the render thread rebuilds it at its next update of an item.
    if (m_statisticsTaken.exchange(true))
        return E_FAIL;
    std::lock_guard<std::mutex> lock(m_statisticsMutex);
    *text = SysAllocStringLen(m_statisticsText.c_str(), UINT(m_statisticsText.size()));
    return *text ? S_OK : E_OUTOFMEMORY;
}

void CFileRender::rebuildStatistics()
{
    std::wstring text = statisticsText();
    {
        std::lock_guard<std::mutex> lock(m_statisticsMutex);
        m_statisticsText.swap(text);
    }
    m_statisticsTaken.store(false);
}

std::wstring CFileRender::statisticsText()
{
    const PLAY_PROPERTY& p = m_playProperty;
    std::wstring t;
    t.reserve(8192);
    appendLine(&t, L"%-15ls = %lld\r\n\r\n", L"RenderTimes", static_cast<long long>(m_renderCount));
    appendLine(&t, L"%-15ls = %d/%d(ms)\r\n", L"Start/Render", m_maxUpdateTime, m_maxDrawTime);
    appendLine(&t, L"%-15ls = %0.3f\r\n", L"FileFPS", double(m_measuredFps.load()));
    appendLine(&t, L"%-15ls = %lld\r\n", L"AsyncRefCount", static_cast<long long>(m_pendingOperations.load()));
    appendLine(&t, L"%-15ls = (%lld_%lld-%lld_%lld)\r\n", L"PlayProperty", static_cast<long long>(p.offsettime),
               static_cast<long long>(p.starttime), static_cast<long long>(p.endtime),
               static_cast<long long>(p.playtime));
    appendLine(&t, L"%-15ls = %s\r\n", L"PlayStatus", PlayerStateName(m_playState.load()));
    if (p.playMode != 0)
        appendLine(&t, L"%-15ls = (Times:%lld_Now:%ld)\r\n", L"PlayLoop", static_cast<long long>(p.playCount),
                   long(m_loopIndex));
    else
        appendLine(&t, L"%-15ls = (Loop:%d_Now:%ld)\r\n", L"PlayLoop", 1, long(m_loopIndex));
    appendLine(&t, L"%-15ls = %lld\r\n", L"TrueDuration", static_cast<long long>(m_trueDuration));
    appendLine(&t, L"%-15ls = %lld\r\n", L"SeekPos", static_cast<long long>(m_seekPosition));
    appendLine(&t, L"%-15ls = %d/%d\r\n", L"Loaded/Seeked", m_loaded ? 1 : 0, IsSeekDone() ? 1 : 0);
    // A file whose data never came is let through after the load time-out;
    // the host can tell it apart from a loaded one here.
    if (m_loadTimedOut)
        appendLine(&t, L"%-15ls = %d\r\n", L"LoadTimedOut", 1);
    appendLine(&t, L"%-15ls = %lld\r\n", L"PgsClock", static_cast<long long>(programClockValue(m_itemTimeNow)));
    appendLine(&t, L"%-15ls = %lld\r\n", L"PtsClock", static_cast<long long>(mediaClockValue()));
    appendLine(&t, L"%-15ls = %lld(ms)\r\n\r\n", L"MaxEffectTime", static_cast<long long>(m_maxEffectTime));
    if (!m_source || !m_decodeEnabled.load())
        return t;
    t += m_source->GetStatistics();
    t += L"\r\n";
    int32_t videoBytes = -1, audioBytes = -1;
    m_source->GetBufferedBytes(&videoBytes, &audioBytes);
    if (m_hasVideoOutput.load()) {
        if (videoBytes != -1)
            appendLine(&t, L"%-15ls = %d(byte)\r\n", L"DemuxData", videoBytes);
        t += m_videoRender.GetStatistics();
        if (!m_hasAudioOutput.load())
            return t;
        appendLine(&t, L"%-15ls = %lld(ms)\r\n", L"A-V",
                   static_cast<long long>(m_audioRender.AudioPosition() - m_videoRender.GetCurrentPts()));
    }
    if (m_hasAudioOutput.load())
        t += m_audioRender.GetStatistics(audioBytes);
    return t;
}

void CFileRender::noteWindowMax(std::chrono::steady_clock::time_point* windowStart, int32_t* windowMax, int32_t ms)
{
    const auto now = std::chrono::steady_clock::now();
    if (now - *windowStart >= std::chrono::milliseconds(1000)) {
        *windowStart = now;
        *windowMax = 0;
    }
    *windowMax = std::max(*windowMax, ms);
}

// ---- render rate ---------------------------------------------------------------------------

HRESULT CFileRender::UpdateRenderRate()
{
    // The engine's frame clock: frames shown per second of the outputs' time.
    const int64_t tick = GetEngineClock();
    if (!isOpened()) {
        m_framesShown = 0;
        m_lastRateTick = -1;
        return S_OK;
    }
    if (m_lastRateTick >= 0 && tick > m_lastRateTick) {
        const double fps = double(m_framesShown) * 1000.0 / double(tick - m_lastRateTick) + 0.5;
        m_measuredFps.store(float(int64_t(fps)));
    } else {
        m_measuredFps.store(0.0f);
    }
    m_framesShown = 0;
    m_lastRateTick = tick;
    return S_OK;
}
