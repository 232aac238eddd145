#include "engine/CRenderTargetCapture.h"

#include <algorithm>
#include <climits>

CRenderTargetCapture::CRenderTargetCapture(std::shared_ptr<IVideoRender> renderer)
    : CBaseObject(L"RenderTargetCapture"), m_renderer(std::move(renderer))
{
}

CRenderTargetCapture::~CRenderTargetCapture()
{
    releaseRecord(&m_committed);
    releaseRecord(&m_pending);
    if (!m_renderer)
        return;
    for (const QueuedFrame& f : m_frames)
        if (f.texture)
            m_renderer->ReleaseTexture(f.texture);
    for (RenderObjectId id : m_recycled)
        if (id)
            m_renderer->ReleaseTexture(id);
}

void CRenderTargetCapture::releaseRecord(CAPTURE_SETTINGS* record)
{
    for (int i = 0; i < record->inputCount; ++i) {
        if (record->inputs[i])
            record->inputs[i]->Release();
        record->inputs[i] = nullptr;
    }
    record->inputCount = 0;
    if (record->ptsReferFile)
        record->ptsReferFile->Release();
    record->ptsReferFile = nullptr;
}

void CRenderTargetCapture::addRefRecord(CAPTURE_SETTINGS* record)
{
    for (int i = 0; i < record->inputCount; ++i)
        if (record->inputs[i])
            record->inputs[i]->AddRef();
    if (record->ptsReferFile)
        record->ptsReferFile->AddRef();
}

HRESULT CRenderTargetCapture::SetCaptureFPS(int32_t fps)
{
    return WriteLocked([&] { m_pending.captureFPS = fps; });
}

HRESULT CRenderTargetCapture::SetCaptureInput(IOrvaneRenderObject** inputs, const PointRect* sourceRects,
                                              const PointRect* destRects, uint32_t count)
{
    if (!inputs || !sourceRects || count > CAPTURE_SETTINGS::kMaxInputs)
        return E_FAIL;
    if (count > 0 && !destRects)
        return E_FAIL;
    for (uint32_t i = 0; i < count; ++i)
        if (!inputs[i])
            return E_FAIL;
    return WriteLocked([&] {
        for (uint32_t i = 0; i < count; ++i)
            inputs[i]->AddRef();
        for (int i = 0; i < m_pending.inputCount; ++i)
            m_pending.inputs[i]->Release();
        for (int i = 0; i < CAPTURE_SETTINGS::kMaxInputs; ++i) {
            const bool used = static_cast<uint32_t>(i) < count;
            m_pending.inputs[i] = used ? inputs[i] : nullptr;
            m_pending.sourceRects[i] = used ? sourceRects[i] : PointRect{};
            m_pending.destRects[i] = used ? destRects[i] : PointRect{};
        }
        m_pending.inputCount = static_cast<int32_t>(count);
    });
}

HRESULT CRenderTargetCapture::SetEnable(int32_t enable)
{
    return WriteLocked([&] { m_pending.enabled = enable; });
}

HRESULT CRenderTargetCapture::SetPtsReferFile(IOrvaneRenderObject* file)
{
    return WriteLocked([&] {
        if (file)
            file->AddRef();
        if (m_pending.ptsReferFile)
            m_pending.ptsReferFile->Release();
        m_pending.ptsReferFile = file;
    });
}

HRESULT CRenderTargetCapture::SetTargetTextureSize(int32_t width, int32_t height)
{
    return WriteLocked([&] {
        m_pending.textureWidth = width;
        m_pending.textureHeight = height;
    });
}

bool CRenderTargetCapture::Update()
{
    if (!TryBeginRead())
        return false;
    CAPTURE_SETTINGS next = m_pending;
    addRefRecord(&next);
    releaseRecord(&m_committed);
    m_committed = next;
    EndRead();
    return true;
}

bool CRenderTargetCapture::IsCaptureDue(int64_t frameClock) const
{
    const int32_t fps = m_committed.captureFPS > 0 ? m_committed.captureFPS : 1;
    return frameClock - m_lastCaptureTime >= 1000 / fps;
}

size_t CRenderTargetCapture::QueuedFrameCount() const
{
    std::lock_guard<std::mutex> lock(m_frameMutex);
    return m_frames.size();
}

void CRenderTargetCapture::PushFrame(RenderObjectId texture, int64_t pts)
{
    std::lock_guard<std::mutex> lock(m_frameMutex);
    m_frames.push_back({texture, pts});
}

RenderObjectId CRenderTargetCapture::TakeRecycledTexture()
{
    std::lock_guard<std::mutex> lock(m_recycleMutex);
    if (m_recycled.empty())
        return 0;
    const RenderObjectId id = m_recycled.front();
    m_recycled.pop_front();
    return id;
}

void CRenderTargetCapture::recycle(RenderObjectId texture)
{
    std::lock_guard<std::mutex> lock(m_recycleMutex);
    m_recycled.push_back(texture);
}

bool CRenderTargetCapture::takeFrame(QueuedFrame* frame, int64_t* pts, int32_t* width, int32_t* height)
{
    {
        std::lock_guard<std::mutex> lock(m_frameMutex);
        if (m_frames.empty())
            return false;
        *frame = m_frames.front();
        m_frames.pop_front();
    }
    if (pts)
        *pts = frame->pts;
    if (!frame->texture)
        return false;
    *width = 0;
    *height = 0;
    m_renderer->GetTextureSize(frame->texture, width, height);
    return true;
}

bool CRenderTargetCapture::ReadFrame(uint8_t* buffer, int32_t* bufferSize, int64_t* pts,
                                     int32_t* width, int32_t* height)
{
    if (!buffer || !bufferSize || !m_renderer)
        return false;
    QueuedFrame frame;
    int32_t w = 0, h = 0;
    if (!takeFrame(&frame, pts, &w, &h))
        return false;
    if (width)
        *width = w;
    if (height)
        *height = h;
    const int64_t needed = static_cast<int64_t>(w) * h * 4;
    bool read = false;
    if (w > 0 && h > 0 && *bufferSize >= needed) {
        const int32_t zeroRect[4] = {0, 0, 0, 0};
        read = m_renderer->ReadTexture(frame.texture, zeroRect, buffer, COLOR_DATA_BGRA, bufferSize);
    }
    recycle(frame.texture);
    return read;
}

bool CRenderTargetCapture::SendFrame(const FrameSink& send, std::vector<uint8_t>* scratch, int64_t* pts)
{
    if (!send || !scratch || !m_renderer)
        return false;
    QueuedFrame frame;
    int32_t w = 0, h = 0;
    if (!takeFrame(&frame, pts, &w, &h))
        return false;
    const uint8_t* bits = nullptr;
    int32_t pitch = 0, mappedWidth = 0, mappedHeight = 0;
    bool sent = false;
    if (m_renderer->MapReadBack(frame.texture, &bits, &pitch, &mappedWidth, &mappedHeight)) {
        // The downloaded memory itself: the sender's copy is the only one.
        sent = mappedWidth == w && mappedHeight == h && w > 0 && h > 0 && pitch >= w * 4;
        if (sent)
            send(bits, w, h, pitch);
        m_renderer->UnmapReadBack(frame.texture);
    } else if (w > 0 && h > 0) {
        const size_t needed = static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
        if (scratch->size() < needed)
            scratch->resize(needed);
        int32_t size = static_cast<int32_t>(std::min<size_t>(scratch->size(), INT32_MAX));
        const int32_t zeroRect[4] = {0, 0, 0, 0};
        sent = m_renderer->ReadTexture(frame.texture, zeroRect, scratch->data(), COLOR_DATA_BGRA, &size);
        if (sent)
            send(scratch->data(), w, h, w * 4);
    }
    recycle(frame.texture);
    return sent;
}
