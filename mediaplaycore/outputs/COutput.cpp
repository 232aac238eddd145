// The output's settings, its queues with the render engine and its thread.
#include "outputs/COutput.h"

#include "engine/OvRefHold.h"

#include "outputs/FFMediaEncoder.h"
#include "outputs/FFMuxer.h"
#include "outputs/OutputsLog.h"

extern "C" {
#include <libavcodec/avcodec.h>
}
#include "sources/MediaUtils.h"

#include <QString>

#include <algorithm>
#include <chrono>

namespace {
std::string narrowText(const wchar_t* text)
{
    return text ? QString::fromWCharArray(text).toStdString() : std::string();
}

constexpr auto kFrameWait = std::chrono::milliseconds(20);
} // namespace

COutput::COutput(std::shared_ptr<IVideoRender> renderer, CAudioMixer* mixer)
    : CBaseObject(L"Output"), m_renderer(std::move(renderer)), m_mixer(mixer)
{
}

COutput::~COutput()
{
    m_stopThread.store(true);
    m_readyChanged.notify_all();
    Wait();
    if (m_started.exchange(false))
        unbindMixer(m_running);
    teardownPipeline();
    m_pending.ReleaseRefs();
    m_active.ReleaseRefs();
    std::lock_guard<std::mutex> ready(m_readyLock);
    std::lock_guard<std::mutex> free(m_freeLock);
    if (m_renderer) {
        for (const auto& frame : m_ready)
            m_renderer->ReleaseTexture(frame.first);
        for (RenderObjectId texture : m_free)
            m_renderer->ReleaseTexture(texture);
    }
}

HRESULT COutput::QueryInterface(REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    if (riid == IID_IUnknown) {
        *ppv = static_cast<IOrvaneOutput*>(this);
        AddRef();
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

// ---- settings ----------------------------------------------------------------------------

HRESULT COutput::writePending(const std::function<void(OutputParams&)>& change)
{
    return WriteLocked([&] { change(m_pending); });
}

HRESULT COutput::SetVideoInput(IOrvaneRenderObject** inputs, const PointRect* placements, const PointRect*,
                               int32_t count)
{
    if (!inputs || !placements || count < 0 || count > OutputParams::kMaxInputs)
        return E_FAIL;
    return writePending([&](OutputParams& p) {
        for (int32_t i = 0; i < p.videoInputCount; ++i) {
            if (p.videoInputs[i])
                p.videoInputs[i]->Release();
            p.videoInputs[i] = nullptr;
        }
        for (int32_t i = 0; i < count; ++i) {
            p.videoInputs[i] = inputs[i];
            if (inputs[i])
                inputs[i]->AddRef();
            p.placements[i] = placements[i];
        }
        p.videoInputCount = count;
    });
}

HRESULT COutput::SetAudioInput(IOrvaneMedia* media)
{
    const HRESULT written = writePending([&](OutputParams& p) {
        if (media)
            media->AddRef();
        if (p.audioInput)
            p.audioInput->Release();
        p.audioInput = media;
    });
    std::lock_guard<std::mutex> lock(m_pipelineLock);
    if (written == S_OK && !m_audioEntries.empty())
        bindAudioSource(m_audioEntries.front().get(), media);
    return written;
}

HRESULT COutput::SetReferFile(IOrvaneMedia* media)
{
    return writePending([&](OutputParams& p) {
        if (media)
            media->AddRef();
        if (p.referenceFile)
            p.referenceFile->Release();
        p.referenceFile = media;
    });
}

HRESULT COutput::SetEncodeDuration(int32_t ms)
{
    return writePending([&](OutputParams& p) { p.encodeDuration = ms; });
}

HRESULT COutput::setVideoParams(int32_t codec, int32_t width, int32_t height, double fps, int32_t bitRate,
                                int32_t quality)
{
    if (width > OutputParams::kMaxSize || height > OutputParams::kMaxSize || width < 0 || height < 0)
        return E_FAIL;
    width &= ~1;
    height &= ~1;
    if (m_started.load()) {
        // The running encoder and read-back buffer are sized once per start.
        const OutputParams active = ActiveParams();
        if (active.width != width || active.height != height) {
            qCWarning(lcOutputs, "the output size cannot change while the output runs; stop it first");
            return E_FAIL;
        }
    }
    return writePending([&](OutputParams& p) {
        p.videoCodec = codec;
        p.width = width;
        p.height = height;
        p.frameRate = fps;
        p.videoBitRate = bitRate;
        p.quality = quality;
    });
}

HRESULT COutput::SetVideoEncodeParam(int32_t codec, int32_t width, int32_t height, double fps, int32_t bitRate)
{
    return setVideoParams(codec, width, height, fps, bitRate, 0);
}

HRESULT COutput::SetVideoEncodeParamEx(int32_t codec, int32_t width, int32_t height, double fps, int32_t bitRate,
                                       int32_t quality)
{
    return setVideoParams(codec, width, height, fps, bitRate, quality);
}

HRESULT COutput::SetAudioEncodeParam(int32_t value, int32_t channels, int32_t bits, int32_t rate, int32_t bitRate)
{
    if (bitRate < OutputParams::kMinAudioBitRate || bitRate > OutputParams::kMaxAudioBitRate) {
        qCWarning(lcOutputs, "audio bit rate %d is outside %d..%d (units of 1,024 bit/s)", bitRate,
                  OutputParams::kMinAudioBitRate, OutputParams::kMaxAudioBitRate);
        return E_FAIL;
    }
    if (rate <= 0)
        return E_FAIL;
    return writePending([&](OutputParams& p) {
        p.audioValue = value;
        p.channels = channels <= 0 ? 2 : channels;
        p.bitsPerSample = bits;
        p.sampleRate = rate;
        p.audioBitRate = bitRate;
    });
}

HRESULT COutput::SetAudioEncodeCodec(int32_t codec)
{
    return writePending([&](OutputParams& p) { p.audioCodec = codec; });
}

HRESULT COutput::SetMuxFormat(const wchar_t* format)
{
    const std::string text = narrowText(format);
    return writePending([&](OutputParams& p) { p.muxFormat = text; });
}

HRESULT COutput::SetOutputUrl(const wchar_t* url)
{
    const std::string text = narrowText(url);
    return writePending([&](OutputParams& p) { p.url = text; });
}

HRESULT COutput::SetAudioCaptureDeviceIndex(int32_t index)
{
    return writePending([&](OutputParams& p) { p.audioDevice = index; });
}

HRESULT COutput::SetListenMode(int32_t listen)
{
    return writePending([&](OutputParams& p) { p.listen = listen != 0; });
}

HRESULT COutput::GetListenUrl(const wchar_t* host, BSTR* url)
{
    if (!url)
        return E_POINTER;
    if (m_listenUrl.empty()) {
        const int32_t port = findFreeTcpPort();
        if (port <= 0)
            return E_FAIL;
        m_listenUrl = "tcp://" + narrowText(host) + ":" + std::to_string(port);
    }
    *url = SysAllocString(QString::fromStdString(m_listenUrl).toStdWString().c_str());
    return *url ? S_OK : E_OUTOFMEMORY;
}

bool COutput::Update()
{
    if (!TryBeginRead())
        return false;
    {
        std::lock_guard<std::mutex> lock(m_activeLock);
        m_active.ReleaseRefs();
        m_active = m_pending;
        m_active.AddRefs();
    }
    EndRead();
    return true;
}

OutputParams COutput::ActiveParams() const
{
    std::lock_guard<std::mutex> lock(m_activeLock);
    return m_active;
}

// ---- render engine side ----------------------------------------------------------------

void COutput::GetEncodeParams(std::shared_ptr<IOrvaneMedia>* reference, int64_t* durationMs, double* frameRate)
{
    std::lock_guard<std::mutex> lock(m_activeLock);
    if (reference)
        *reference = OvHoldRef(m_active.referenceFile);
    if (durationMs)
        *durationMs = m_active.encodeDuration;
    if (frameRate)
        *frameRate = m_active.frameRate;
}

void COutput::GetPictureSize(int32_t* width, int32_t* height)
{
    std::lock_guard<std::mutex> lock(m_activeLock);
    if (width)
        *width = m_active.width;
    if (height)
        *height = m_active.height;
}

std::vector<OUTPUT_REGION> COutput::Regions()
{
    std::lock_guard<std::mutex> lock(m_activeLock);
    std::vector<OUTPUT_REGION> regions;
    for (int32_t i = 0; i < m_active.videoInputCount; ++i)
        regions.push_back({OvHoldRef(m_active.videoInputs[i]), m_active.placements[i], m_active.placements[i]});
    return regions;
}

int32_t COutput::QueuedPictures()
{
    std::lock_guard<std::mutex> lock(m_readyLock);
    return static_cast<int32_t>(m_ready.size());
}

RenderObjectId COutput::TakeRecycledTexture()
{
    std::lock_guard<std::mutex> lock(m_freeLock);
    if (m_free.empty())
        return 0;
    const RenderObjectId texture = m_free.front();
    m_free.pop_front();
    return texture;
}

void COutput::PushPicture(RenderObjectId texture, int64_t timeMs)
{
    {
        std::lock_guard<std::mutex> lock(m_readyLock);
        m_ready.emplace_back(texture, timeMs);
    }
    m_readyChanged.notify_one();
}

// ---- start, stop and the output's thread -------------------------------------------------

bool COutput::isRtmpUrl(const std::string& url)
{
    return url.size() >= 4 && QString::fromStdString(url.substr(0, 4)).compare("rtmp", Qt::CaseInsensitive) == 0;
}

HRESULT COutput::Start()
{
    std::lock_guard<std::mutex> lock(m_startStopLock);
    if (m_started.load()) {
        qCWarning(lcOutputs, "the output is already running; stop it before starting it again");
        return E_FAIL;
    }
    Update();
    const OutputParams params = ActiveParams();
    if (openPipeline(params) != 0) {
        teardownPipeline();
        return E_FAIL;
    }
    m_running = params;
    // A pushed stream runs until stopped.
    if (params.url.compare(0, 4, "rtmp") == 0)
        m_running.encodeDuration = -1;
    bindMixer(params);
    m_stopThread.store(false);
    if (!IsRunning() && !CThread::Start("Output")) {
        unbindMixer(params);
        teardownPipeline();
        return E_FAIL;
    }
    m_started.store(true);
    return S_OK;
}

HRESULT COutput::Stop()
{
    std::lock_guard<std::mutex> lock(m_startStopLock);
    const bool wasStarted = m_started.exchange(false);
    m_stopThread.store(true);
    m_readyChanged.notify_all();
    // A muxer waiting for a client, or blocked writing to one, lets go first:
    // the output's thread may be waiting behind it.
    if (m_muxer)
        m_muxer->Interrupt();
    Wait();
    if (wasStarted)
        unbindMixer(m_running);
    teardownPipeline();
    return S_OK;
}

bool COutput::takeFrame(std::pair<RenderObjectId, int64_t>* frame)
{
    std::unique_lock<std::mutex> lock(m_readyLock);
    if (m_ready.empty())
        m_readyChanged.wait_for(lock, kFrameWait, [this] { return !m_ready.empty() || m_stopThread.load(); });
    if (m_ready.empty())
        return false;
    *frame = m_ready.front();
    m_ready.pop_front();
    return true;
}

int COutput::ThreadProc()
{
    while (!m_stopThread.load()) {
        std::pair<RenderObjectId, int64_t> frame;
        if (takeFrame(&frame)) {
            int32_t w = 0, h = 0;
            m_renderer->GetTextureSize(frame.first, &w, &h);
            if (!encodeMapped(frame, w, h))
                encodeCopied(frame, w, h);
            ++m_picturesHandled;
        }
        Update();
    }
    return 0;
}

void COutput::recycle(RenderObjectId texture)
{
    std::lock_guard<std::mutex> lock(m_freeLock);
    m_free.push_back(texture);
}

bool COutput::encodeMapped(const std::pair<RenderObjectId, int64_t>& frame, int32_t w, int32_t h)
{
    const uint8_t* bits = nullptr;
    int32_t pitch = 0, mappedWidth = 0, mappedHeight = 0;
    if (!m_renderer->MapReadBack(frame.first, &bits, &pitch, &mappedWidth, &mappedHeight))
        return false;
    // The downloaded memory itself is converted for the encoder: no copy of
    // the picture. The texture goes back to the pool once it is read.
    const bool fits = mappedWidth == w && mappedHeight == h && w > 0 && h > 0 && pitch >= w * 4;
    if (fits)
        encodeIfFitting(bits, pitch, w, h, frame.second);
    m_renderer->UnmapReadBack(frame.first);
    if (fits)
        recycle(frame.first);
    return fits;
}

void COutput::encodeCopied(const std::pair<RenderObjectId, int64_t>& frame, int32_t w, int32_t h)
{
    const size_t size = static_cast<size_t>(std::max(0, w)) * static_cast<size_t>(std::max(0, h)) * 4;
    if (m_readBack.size() != size)
        m_readBack.assign(size, 0);
    int32_t bytes = static_cast<int32_t>(size);
    const bool read = size > 0
        && m_renderer->ReadTexture(frame.first, nullptr, m_readBack.data(), COLOR_DATA_BGRA, &bytes);
    recycle(frame.first);
    if (read)
        encodeIfFitting(m_readBack.data(), w * 4, w, h, frame.second);
}

void COutput::encodeIfFitting(const uint8_t* bgra, int32_t pitch, int32_t w, int32_t h, int64_t sourceTime)
{
    if (!m_videoEntry)
        return;
    const AVCodecContext* context = m_videoEntry->encoder->Context();
    if (context && w == context->width && h == context->height)
        encodeVideo(bgra, pitch, sourceTime);
    else
        qCWarning(lcOutputs, "a %dx%d picture does not fit the encoder; dropped", w, h);
}
