// Settings of the engine root, freezing, the clock slots, capture of pictures
// into files, encoding and the built-in pictures.
#include "engine/CProgramListRender.h"
#include "engine/OvMediaRenderFactory.h"

#include "engine/CPlayStatusEvent.h"
#include "engine/OvBuiltInPictures.h"
#include "engine/CProgramRender.h"
#include "engine/CRenderItem.h"
#include "engine/CRenderTarget.h"
#include "engine/OvCaptureWriter.h"
#include "engine/OvEngineClock.h"
#include "engine/OvEngineSwitches.h"
#include "engine/OvPointRectMath.h"
#include "engine/OvProcessClock.h"
#include "engine/OvRefHold.h"
#include "engine/OvRendererFactory.h"
#include "engine/OvThreadId.h"
#include "engine/PTPClock.h"
#include "engine/PlayerCoreLog.h"
#include "interfaces/IOrvaneOutputFeed.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QStandardPaths>

#include <algorithm>
#include <cmath>
#include <thread>

struct CProgramListRender::CaptureRequest {
    std::vector<IOrvaneRenderObject*> objects;  // one reference each
    std::vector<PointRect> rects;
    uint32_t width = 0;
    uint32_t height = 0;
    std::wstring path;
    std::shared_ptr<OvCaptureCompletion> completion;

    // A request that goes without being written (nothing to draw, the
    // engine stopped) tells its caller so at once.
    ~CaptureRequest()
    {
        for (IOrvaneRenderObject* object : objects)
            object->Release();
        if (completion)
            completion->Signal(false);
    }
};

namespace {
constexpr int kCaptureWaitMs = 5000;
constexpr uint32_t kMaxCaptureObjects = 32;
constexpr int32_t kFallbackTextureSize = 8192;
constexpr uint32_t kCaptureClearColor = 0xff161616u;
constexpr int kVerticalSyncTries = 10;

} // namespace

// ---- stored settings --------------------------------------------------------------------

HRESULT CProgramListRender::SetFPS(int32_t fps)
{
    m_outputFrameRate.store(static_cast<float>(fps));
    return S_OK;
}

HRESULT CProgramListRender::SetOutputFrameRate(float fps)
{
    if (std::fabs(fps) < 0.01f) {
        ADAPTER_INFO info{};
        if (SUCCEEDED(GetAdapterInfo(m_adapterIndex.load(), &info)) && info.refreshRate > 0)
            m_outputFrameRate.store(static_cast<float>(info.refreshRate));
        SysFreeString(info.description);
        SysFreeString(info.deviceId);
        return S_OK;
    }
    m_outputFrameRate.store(fps);
    return S_OK;
}

HRESULT CProgramListRender::SetDropFrame(int32_t enable)
{
    OvEngineSwitches::SetDropFrame(enable != 0);
    return S_OK;
}

HRESULT CProgramListRender::SetAdaptFileFPS(int32_t enable)
{
    m_adaptFileRate.store(enable);
    return S_OK;
}

HRESULT CProgramListRender::SetCoreWriteLog(int32_t enable)
{
    m_writeClockLog.store(enable != 0);
    return S_OK;
}

HRESULT CProgramListRender::SetPerformConnect(const char* address, int32_t port)
{
    std::lock_guard<std::mutex> lock(m_beaconLock);
    m_beaconAddress = address ? address : "";
    m_beaconPort = static_cast<uint16_t>(port & 0xffff);
    return S_OK;
}

HRESULT CProgramListRender::EnableSysMonitor(int32_t enable)
{
    m_beaconEnabled.store(enable);
    return S_OK;
}

HRESULT CProgramListRender::SetSyncRole(int32_t role)
{
    m_syncRole.store(role);
    return S_OK;
}

HRESULT CProgramListRender::SetCorrectClock(int32_t enable)
{
    m_correctClock.store(enable != 0);
    return S_OK;
}

HRESULT CProgramListRender::RequestRefresh()
{
    m_refreshRequested.store(true);
    return S_OK;
}

HRESULT CProgramListRender::GetRenderFPS(int32_t* fps)
{
    if (!fps)
        return E_FAIL;
    *fps = static_cast<int32_t>(std::lround(m_statistics.GlobalFps()));
    return S_OK;
}

HRESULT CProgramListRender::SetRenderEngine(int32_t kind)
{
    m_renderKind.store(kind);
    return S_OK;
}

HRESULT CProgramListRender::SetEngineValue(int32_t value)
{
    m_engineValue.store(value);
    return S_OK;
}

HRESULT CProgramListRender::EnableDecode(int32_t enable)
{
    if (!m_running.load())
        return E_FAIL;
    return dispatch("CProgramListRender::EnableDecode", false, [this, enable] {
        for (IOrvaneProgram* p : m_programs)
            static_cast<CProgramRender*>(p)->EnableDecode(enable != 0);
        return S_OK;
    });
}

HRESULT CProgramListRender::EnableRender(int32_t enable)
{
    if (!m_running.load())
        return E_FAIL;
    return dispatch("CProgramListRender::EnableRender", false, [this, enable] {
        for (IOrvaneProgram* p : m_programs)
            static_cast<CProgramRender*>(p)->EnableRender(enable != 0);
        return S_OK;
    });
}

HRESULT CProgramListRender::EnableThreeTexDrawYUV(int32_t enable)
{
    // Also before the engine runs: the task then waits in the queue.
    auto apply = [enable] {
        if (const auto& set = OvRendererFactory::instance().setThreePlaneUpload)
            set(enable != 0);
        return S_OK;
    };
    if (OnRenderThread())
        return apply();
    m_tasks->post([apply] { apply(); }, "CProgramListRender::EnableThreeTexDrawYUV", 0, false);
    return S_OK;
}

HRESULT CProgramListRender::GetAntiAliasMax(int32_t* level)
{
    if (!m_running.load())
        return E_FAIL;
    return dispatch("CProgramListRender::GetAntiAliasMax", true, [this, level] {
        if (!level || !m_renderer)
            return E_FAIL;
        return m_renderer->GetAntiAliasMax(level) ? S_OK : E_FAIL;
    });
}

HRESULT CProgramListRender::SetAntiAlias(int32_t level)
{
    if (!m_running.load())
        return E_FAIL;
    return dispatch("CProgramListRender::SetAntiAlias", false, [this, level] {
        if (!m_renderer || !m_renderer->SetAntiAlias(level))
            return E_FAIL;
        ReleaseAllRendererObjects();
        return S_OK;
    });
}

HRESULT CProgramListRender::GetAntiAlias(int32_t* level)
{
    if (!level || !m_renderer)
        return E_FAIL;
    return m_renderer->GetAntiAlias(level) ? S_OK : E_FAIL;
}

HRESULT CProgramListRender::SetVerticalSync(int32_t enable)
{
    if (!m_running.load() || enable == m_verticalSync.load()) {
        m_verticalSync.store(enable);
        return S_OK;
    }
    return dispatch("CProgramListRender::SetVerticalSync", true, [this, enable] { return setVerticalSyncNow(enable); });
}

HRESULT CProgramListRender::setVerticalSyncNow(int32_t enable)
{
    for (IFileRender* media : m_media)
        media->OnDeviceLost();
    for (IOrvaneProgram* p : m_programs)
        static_cast<CProgramRender*>(p)->ReleaseDeviceResources();
    releaseOutputTextures();
    m_verticalSync.store(enable);
    if (!m_renderer)
        return S_OK;
    m_renderer->SetVerticalSync(enable);
    for (int attempt = 0; attempt < kVerticalSyncTries && !m_stop.load(); ++attempt) {
        const int32_t state = m_renderer->TestDevice();
        if (state == DEVICE_NONE)
            return S_OK;
        if ((state == DEVICE_READY || state == DEVICE_RESETTABLE) && m_renderer->ResetDevice()) {
            for (IFileRender* media : m_media)
                media->OnDeviceReset();
            return S_OK;
        }
        m_timing->Sleep(1);
    }
    return E_FAIL;
}

// ---- freeze and hibernation ----------------------------------------------------------------

// A freeze taken while the last one is still thawing holds its changes too:
// they are taken with this batch's at the next thaw. A frame that is taking
// item changes when the freeze comes finishes taking them before the batch
// writes, so that no frame takes part of the batch.
HRESULT CProgramListRender::FreezeRender()
{
    uint8_t state = m_freezeState.load();
    do {
        if ((state & kFrozen) != 0)
            return E_FAIL;
    } while (!m_freezeState.compare_exchange_weak(state, static_cast<uint8_t>(kFrozen | (state & kCollecting))));
    // The render thread itself never waits for its own collection. Another
    // thread waits while the frame takes item changes, which never waits for
    // a writer: an item being written is stepped over (TryBeginRead) and
    // taken in a later frame, so a caller holding an item's write open is not
    // what its own wait waits for.
    if (OvCurrentThreadId() == RenderThreadId())
        return S_OK;
    while ((m_freezeState.load() & kCollecting) != 0)
        std::this_thread::yield();
    return S_OK;
}

HRESULT CProgramListRender::UnfreezeRender()
{
    uint8_t state = m_freezeState.load();
    do {
        if ((state & kFrozen) == 0)
            return E_FAIL;
    } while (!m_freezeState.compare_exchange_weak(state, kThawing));
    return S_OK;
}

HRESULT CProgramListRender::StartHibernation()
{
    PlayerCoreLog::debugLog("CProgramListRender::StartHibernation");
    return S_OK;
}

HRESULT CProgramListRender::CancelHibernation()
{
    PlayerCoreLog::debugLog("CProgramListRender::CancelHibernation");
    return S_OK;
}

// ---- clock slots -------------------------------------------------------------------------

HRESULT CProgramListRender::SetClockRunMode(int32_t mode, const char* address, int32_t port)
{
    // Like every engine operation, refused until the render thread runs: a
    // queued call would wait for a thread that may never come.
    if (!m_running.load())
        return E_FAIL;
    const std::string text = address ? address : "";
    auto apply = [this, mode, text, port] {
        if (PTPClock* clock = GetNetworkClock())
            clock->SetRunMode(mode, text, port & 0xffff);
        if (mode == PTPClock::MODE_SLAVE)
            m_networkSyncPending.store(true);
        return S_OK;
    };
    if (OnRenderThread())
        return apply();
    m_tasks->post([apply] { apply(); }, "CProgramListRender::SetClockRunMode", 0, false);
    return S_OK;
}

HRESULT CProgramListRender::SetBakClock(int64_t baseTime)
{
    if (m_syncRole.load() == 0)
        return E_FAIL;
    m_clockCorrector.SetBaseTime(baseTime);
    char line[96];
    std::snprintf(line, sizeof line, "修改备机基准时钟：%lld\n", static_cast<long long>(baseTime));
    clockLog(line);
    return S_OK;
}

HRESULT CProgramListRender::GetBakClock(int64_t* baseTime)
{
    if (!baseTime)
        return E_FAIL;
    *baseTime = m_clockCorrector.BaseTime();
    return S_OK;
}

HRESULT CProgramListRender::GetNextFrameTime(uint16_t count, int64_t* time)
{
    if (!time)
        return E_FAIL;
    // Rates below 1 count as 1, so that no division by zero can happen.
    const int64_t rate = std::max<int64_t>(1, static_cast<int64_t>(m_outputFrameRate.load()));
    const int64_t interval = 1000 / rate;
    const int64_t base = m_publishedFrameClock.load();
    int64_t k = count;
    if (GetEngineClock() - base >= interval / 2)
        ++k;
    *time = base + k * interval + interval / 2;
    return S_OK;
}

// ---- built-in pictures and the transparent picture ---------------------------------------------

void CProgramListRender::loadBuiltInPictures()
{
    if (!m_renderer)
        return;
    OvBuiltInPictures::RegisterWithRenderer();
    for (const OvBuiltInPictures::Entry& picture : OvBuiltInPictures::Table()) {
        RenderObjectId id = 0;
        if (m_renderer->CreateTextureFromResource(picture.width, picture.height, nullptr, picture.resource, &id))
            m_builtIns[picture.resource] = id;
    }
    m_audioPicture = BuiltInPicture(213);
    m_watermarkPicture = BuiltInPicture(217);
    m_failurePicture = BuiltInPicture(218);
}

RenderObjectId CProgramListRender::BuiltInPicture(int32_t resource) const
{
    auto it = m_builtIns.find(resource);
    return it == m_builtIns.end() ? 0 : it->second;
}

void CProgramListRender::prepareTransparentPicture()
{
    // A picture shipped beside the program is used as it is.
    const QString shipped = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("thumbnail/TransPic.png"));
    if (QFileInfo::exists(shipped)) {
        OvEngineSwitches::SetTransparentPicturePath(shipped.toStdWString());
        return;
    }
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    const QString folder = QDir(cache).filePath(QStringLiteral("Orvane thumbnail"));
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(QStringLiteral("TransPic.png"));
    if (!QFileInfo::exists(path)) {
        QImage picture(1920, 1080, QImage::Format_ARGB32);
        picture.fill(Qt::transparent);
        if (!picture.save(path, "PNG"))
            PlayerCoreLog::errorLog("The transparent picture %s cannot be written", path.toUtf8().constData());
    }
    OvEngineSwitches::SetTransparentPicturePath(path.toStdWString());
}

// ---- capture --------------------------------------------------------------------------------

std::shared_ptr<CProgramListRender::CaptureRequest> CProgramListRender::makeCaptureRequest(
    IOrvaneRenderObject** objects, const PointRect* rects, uint32_t count, uint32_t width, uint32_t height,
    const wchar_t* path) const
{
    if (!m_running.load() || !objects || count == 0)
        return nullptr;
    const QFileInfo target(QString::fromWCharArray(path ? path : L""));
    const QFileInfo folder(target.absolutePath());
    if (!rects || count > kMaxCaptureObjects || !path || (folder.exists() && !folder.isDir()))
        return nullptr;
    for (uint32_t i = 0; i < count; ++i) {
        if (!objects[i])
            return nullptr;
    }
    auto request = std::make_shared<CaptureRequest>();
    for (uint32_t i = 0; i < count; ++i) {
        objects[i]->AddRef();
        request->objects.push_back(objects[i]);
        request->rects.push_back(rects[i]);
    }
    request->width = width;
    request->height = height;
    request->path = path;
    return request;
}

void CProgramListRender::queueCapture(std::shared_ptr<CaptureRequest> request)
{
    if (OnRenderThread()) {
        m_captureRequests.push_back(std::move(request));
        return;
    }
    // Not waited for: the request's completion tells the outcome, also when
    // the queue is dropped before it ran.
    m_tasks->postCall(
        [this, request = std::move(request)] {
            m_captureRequests.push_back(request);
            return S_OK;
        },
        "CProgramListRender::Capture", 0);
}

HRESULT CProgramListRender::Capture(IOrvaneRenderObject** objects, const PointRect* rects, uint32_t count,
                                    uint32_t width, uint32_t height, const wchar_t* path)
{
    std::shared_ptr<CaptureRequest> request = makeCaptureRequest(objects, rects, count, width, height, path);
    if (!request)
        return E_FAIL;
    if (OnRenderThread()) {
        queueCapture(std::move(request));
        return S_OK;
    }
    const auto completion = std::make_shared<OvCaptureCompletion>();
    request->completion = completion;
    queueCapture(std::move(request));
    return completion->Wait(kCaptureWaitMs) ? S_OK : E_FAIL;
}

HRESULT CProgramListRender::CaptureAsync(IOrvaneRenderObject** objects, const PointRect* rects, uint32_t count,
                                         uint32_t width, uint32_t height, const wchar_t* path,
                                         std::function<void(HRESULT)> done)
{
    std::shared_ptr<CaptureRequest> request = makeCaptureRequest(objects, rects, count, width, height, path);
    if (!request || !done)
        return E_FAIL;
    request->completion = std::make_shared<OvCaptureCompletion>(
        [done = std::move(done)](bool written) { done(written ? S_OK : E_FAIL); });
    queueCapture(std::move(request));
    return S_OK;
}

void CProgramListRender::serveCaptureRequests()
{
    std::vector<std::shared_ptr<CaptureRequest>> requests;
    requests.swap(m_captureRequests);
    if (!m_renderer)
        return;
    int32_t maxWidth = 0, maxHeight = 0;
    if (!m_renderer->GetMaxTextureSize(&maxWidth, &maxHeight) || maxWidth <= 0 || maxHeight <= 0)
        maxWidth = maxHeight = kFallbackTextureSize;
    for (const auto& request : requests) {
        IOrvaneRenderObject* first = request->objects.front();
        int32_t w = static_cast<int32_t>(request->width), h = static_cast<int32_t>(request->height);
        RenderObjectId texture = 0;
        auto* media = dynamic_cast<IOrvaneMedia*>(first);
        auto* target = dynamic_cast<CRenderTarget*>(first);
        auto prepare = [&](int32_t width, int32_t height) {
            if (!m_renderer->CreateTexture(width, height, 1, 1, &texture))
                return false;
            m_renderer->SetRenderTarget(RENDER_TARGET_TEXTURE, texture);
            const RenderViewport viewport{0, 0, width, height};
            m_renderer->SetViewport(&viewport);
            m_renderer->Clear(kCaptureClearColor);
            return true;
        };
        if (media) {
            int32_t videoWidth = 0, videoHeight = 0, aspect = 0;
            media->GetVideoSize(&videoWidth, &videoHeight, &aspect);
            if (w == 0 || h == 0) {
                w = videoWidth;
                h = videoHeight;
            }
            w = std::min(w, maxWidth);
            h = std::min(h, maxHeight);
            auto* file = dynamic_cast<IFileRender*>(first);
            if (w <= 0 || h <= 0 || !file || !prepare(w, h))
                continue;
            const PointRect whole = OvPointRectMath::Rectangle(0, 0, videoWidth, videoHeight);
            const RenderCamera camera = OvPointRectMath::CameraForPointRect(whole);
            m_renderer->SetCamera(&camera);
            auto* item = new CRenderItem(m_renderer);
            item->AddRef();
            item->SetSource(first, &whole, nullptr, &whole);
            item->Update();
            file->Draw(item, -1, nullptr, nullptr);
            item->Release();
        } else if (target && target->BindKind() == TARGET_CANVAS) {
            const PointRect& r0 = request->rects.front();
            if (w == 0 || h == 0) {
                w = static_cast<int32_t>(r0.pt[1].x - r0.pt[0].x);
                h = static_cast<int32_t>(r0.pt[2].y - r0.pt[0].y);
            }
            w = std::min(w, maxWidth);
            h = std::min(h, maxHeight);
            if (w <= 0 || h <= 0 || !prepare(w, h))
                continue;
            m_renderer->SetDrawMode(DRAW_MODE_3D);
            for (size_t i = 0; i < request->objects.size(); ++i) {
                auto* canvas = dynamic_cast<CRenderTarget*>(request->objects[i]);
                if (!canvas)
                    continue;
                const RenderCamera camera = OvPointRectMath::CameraForPointRect(request->rects[i]);
                m_renderer->SetCamera(&camera);
                DrawItemsOntoCanvas(canvas, request->rects[i], true);
                DrawProgramsOntoTarget(canvas, &request->rects[i], true);
            }
        } else if (target && target->BindKind() == TARGET_WINDOW && target->TargetTexture()) {
            if (w == 0 || h == 0)
                windowSize(target, &w, &h);
            if (w <= 0 || h <= 0 || !m_renderer->CreateTexture(w, h, 1, 1, &texture))
                continue;
            m_renderer->CaptureDisplayTarget(target->TargetTexture(), texture);
        } else {
            continue;  // nothing is written; the caller gives up after its wait
        }
        std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4);
        int32_t size = static_cast<int32_t>(pixels.size());
        m_renderer->DownloadTexture(texture);
        const bool read = m_renderer->ReadTexture(texture, nullptr, pixels.data(), COLOR_DATA_BGRA, &size);
        m_renderer->ReleaseTexture(texture);
        if (!read) {
            PlayerCoreLog::errorLog("Capture: the picture could not be read back");
            continue;
        }
        // The writer tells the outcome now, not the request as it goes.
        OvCaptureWriter::Start(std::move(pixels), w, h, COLOR_DATA_BGRA, request->path,
                               std::move(request->completion));
    }
}

// ---- encoding ----------------------------------------------------------------------------------

HRESULT CProgramListRender::StartEncode(int32_t mode)
{
    if (!m_running.load())
        return E_FAIL;
    return dispatch("CProgramListRender::StartEncode", true, [this, mode] { return startEncodeNow(mode); });
}

HRESULT CProgramListRender::CancelEncode()
{
    if (!m_running.load())
        return E_FAIL;
    return dispatch("CProgramListRender::CancelEncode", true, [this] { return cancelEncodeNow(); });
}

HRESULT CProgramListRender::startEncodeNow(int32_t mode)
{
    if (m_outputs.size() != 1)
        return E_FAIL;
    IOrvaneOutput* output = m_outputs.front();
    auto* feed = dynamic_cast<IOrvaneOutputFeed*>(output);
    if (!feed)
        return E_FAIL;
    feed->ApplyPendingSettings();
    std::shared_ptr<IOrvaneMedia> reference;
    int64_t duration = 0;
    double rate = 25.0;
    feed->GetEncodeParams(&reference, &duration, &rate);
    if (!reference && duration == 0)
        return E_FAIL;
    m_encoding.store(true);
    m_encodeMode.store(mode);
    m_encodeFrameRate = rate;
    m_encodeReference = reference;
    m_encodeDuration = duration;
    if (auto* file = dynamic_cast<IFileRender*>(reference.get())) {
        int64_t length = 0;
        if (SUCCEEDED(file->GetPlayLength(&length)))
            m_encodeDuration = length;
    }
    const HRESULT started = output->Start();
    if (started != S_OK) {
        m_encoding.store(false);
        return started;
    }
    if (mode == ENCODE_TYPE_OFFLINE) {
        feed->SetFrameTime(0);
        m_encodeFramesStepped = 0;
        m_frameClock = 0;
        SetEngineClock(0);
    } else {
        m_encodeStartTime = m_frameClock;
    }
    for (IOrvaneProgram* p : m_programs)
        static_cast<CProgramRender*>(p)->StartEncode(mode, m_encodeDuration);
    const auto& startMixer = OvMediaRenderFactory::instance().startMixerEncode;
    if (CAudioMixer* mixer = m_audioMixer.load(); mixer && startMixer)
        startMixer(mixer, mode, m_encodeDuration);
    return S_OK;
}

HRESULT CProgramListRender::cancelEncodeNow()
{
    endEncoding(false);
    return S_OK;
}

void CProgramListRender::endEncoding(bool sendEvent)
{
    if (sendEvent)
        CPlayStatusEvent::post(STATUS_ENCODE_ENDED, STATUS_KIND_ENCODING, 0, 0);
    m_encoding.store(false);
    // The mixer stops feeding first, so that the output's sound ends with its pictures.
    const auto& endMixer = OvMediaRenderFactory::instance().endMixerEncode;
    if (CAudioMixer* mixer = m_audioMixer.load(); mixer && endMixer)
        endMixer(mixer, m_encodeMode.load());
    if (m_outputs.size() == 1)
        m_outputs.front()->Stop();
    for (IOrvaneProgram* p : m_programs)
        static_cast<CProgramRender*>(p)->CancelEncode();
    m_encodeReference = nullptr;
}

void CProgramListRender::encodeProgressStep()
{
    auto* feed = m_outputs.size() == 1 ? dynamic_cast<IOrvaneOutputFeed*>(m_outputs.front()) : nullptr;
    const bool stepped = m_encodeMode.load() == ENCODE_TYPE_OFFLINE;
    int64_t progress = 0;
    if (m_encodeReference) {
        int32_t state = 0;
        m_encodeReference->GetPlayStatus(&state);
        if (state == PS_PLAY_COMPLETE) {
            endEncoding(true);
            return;
        }
        int64_t position = 0, duration = 0;
        m_encodeReference->GetCurrentPosition(&position);
        m_encodeReference->GetDuration(&duration);
        progress = duration > 0 ? position * 100 / duration : 0;
    } else {
        const int64_t elapsed = stepped ? (feed ? feed->FrameTime() : 0) : m_frameClock - m_encodeStartTime;
        if (m_encodeDuration > 0 && m_encodeDuration < elapsed) {
            endEncoding(true);
            return;
        }
        progress = m_encodeDuration > 0 ? elapsed * 100 / m_encodeDuration : 0;
    }
    CPlayStatusEvent::post(STATUS_ENCODE_PROGRESS, STATUS_KIND_ENCODING, progress, 0);
    if (stepped && feed) {
        // A stepped clock, independent of real time: one frame of the encode rate
        // per frame, each at its exact time (frame n at n x 1000 / rate ms, rounded)
        // so that 30 frames at 30 fps make a second, not 990 ms.
        const double rate = std::max(1.0, m_encodeFrameRate);
        ++m_encodeFramesStepped;
        const int64_t next = std::llround(static_cast<double>(m_encodeFramesStepped) * 1000.0 / rate);
        feed->SetFrameTime(next);
        m_frameClock = next;
        m_publishedFrameClock.store(next);
        SetEngineClock(next);
    }
}
