#include "sources/D3DImageDecoder.h"

#include "engine/PlayerCoreLog.h"
#include "interfaces/IVideoRender.h"
#include "sources/MediaOpenBounds.h"

#include "d3d9/D3DX.h"

extern "C" {
#include <libavutil/buffer.h>
#include <libavutil/frame.h>
}

#include <QString>

#include <memory>

namespace {
// The frame's buffer owns the surface and keeps the renderer that made it
// alive until the surface is given back.
struct SurfaceOwner {
    std::shared_ptr<IVideoRender> renderer;
    IUnknown* surface = nullptr;
};

void releaseSurface(void* opaque, uint8_t*)
{
    auto* owner = static_cast<SurfaceOwner*>(opaque);
    owner->renderer->ReleaseObject(owner->surface);
    delete owner;
}

AVFrame* surfaceFrame(const std::shared_ptr<IVideoRender>& renderer, IUnknown* surface)
{
    AVFrame* frame = av_frame_alloc();
    auto* owner = new SurfaceOwner{renderer, surface};
    AVBufferRef* buffer = frame ? av_buffer_create(reinterpret_cast<uint8_t*>(surface), 0, releaseSurface, owner,
                                                   AV_BUFFER_FLAG_READONLY)
                                : nullptr;
    if (!buffer) {
        releaseSurface(owner, nullptr);
        av_frame_free(&frame);
        return nullptr;
    }
    frame->buf[0] = buffer;
    frame->data[3] = reinterpret_cast<uint8_t*>(surface);
    return frame;
}
} // namespace

bool D3DImageDecoder::refuse(const char* why)
{
    PlayerCoreLog::debugLog("D3DImageDecoder %s: %s", m_path.c_str(), why);
    m_file.close();
    return false;
}

bool D3DImageDecoder::Open(const char* path)
{
    if (m_opened)
        Close();
    m_path = path ? path : "";
    if (!m_renderer)
        return refuse("no renderer to decode on");
    if (!m_file.open(m_path) || !m_file.hasPictureSize())
        return refuse("not a readable picture file of a decodable size");
    D3DXIMAGE_INFO info;
    if (D3DXGetImageInfoFromFile(QString::fromUtf8(m_path.c_str()), &info) != S_OK)
        return refuse("not a picture");
    const std::string refusal = pictureSizeRefusal(info.Width, info.Height);
    if (!refusal.empty())
        return refuse(refusal.c_str());
    m_width = info.Width;
    m_height = info.Height;
    m_opened = true;
    return true;
}

int32_t D3DImageDecoder::InfoPixelFormat() const
{
    return AV_PIX_FMT_DXVA2_VLD;
}

bool D3DImageDecoder::Load()
{
    if (m_file.hasBuffer())
        return true;
    return m_opened && m_file.readAll() && m_file.bufferSize() > 0;
}

bool D3DImageDecoder::Decode(AVFrame** out)
{
    if (!out || !m_opened || !m_renderer || !m_file.hasBuffer())
        return false;
    IUnknown* surface = nullptr;
    if (!m_renderer->GetImageInfoFromMemory(m_file.data(), static_cast<int32_t>(m_file.bufferSize()), &surface)
        || !surface) {
        PlayerCoreLog::debugLog("D3DImageDecoder %s: the renderer could not make a surface of it", m_path.c_str());
        return false;
    }
    AVFrame* frame = surfaceFrame(m_renderer, surface);
    if (!frame)
        return false;
    frame->format = AV_PIX_FMT_DXVA2_VLD;
    frame->width = static_cast<int>(m_width);
    frame->height = static_cast<int>(m_height);
    frame->pts = m_pts;
    *out = frame;
    return true;
}

void D3DImageDecoder::Close()
{
    m_file.close();
    m_opened = false;
}
