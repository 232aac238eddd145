// Textures and frame upload of the Direct3D renderer.
#include "render/CD3DRenderEx.h"

#include "render/D3DRenderModule.h"

#include "d3d9/D3D9PixelConvert.h"
#include "d3d9/D3D9PixelKernels.h"
#include "d3d9/D3D9ThreadPool.h"
#include "d3d9/D3DX.h"
#include "d3d9/IDirect3DDevice9.h"

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/pixfmt.h>
}

#include <QString>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>

namespace {

// Pixel formats the HAP decoders deliver (codec tags Hap1, Hap5, HapY, others).
constexpr int kHapDxt1 = 65734;
constexpr int kHapDxt5 = 65735;
constexpr int kHapYCoCg = 65736;
constexpr int kHapOtherA = 65737;
constexpr int kHapOtherB = 65738;

int evenDown(int v) { return v & ~1; }

// Source row for output row r: with an interlaced frame both rows of a pair
// take the row of the field (odd rows for a non-zero field flag).
int fieldRow(int r, bool interlaced, int field, int rows)
{
    if (!interlaced)
        return r;
    const int row = (r & ~1) + (field != 0 ? 1 : 0);
    return std::min(row, rows - 1);
}

struct LockedPlane {
    IDirect3DTexture9* texture = nullptr;
    D3DLOCKED_RECT locked;
    int width = 0;
    int height = 0;
    int bytesPerTexel = 0;
    bool lock(IDirect3DTexture9* t, const D3D9Rect* rect, uint32_t flags)
    {
        texture = t;
        if (t->LockRect(0, &locked, rect, flags) != S_OK)
            return false;
        D3DSURFACE_DESC desc;
        t->GetLevelDesc(0, &desc);
        width = rect ? rect->width() : int(desc.Width);
        height = rect ? rect->height() : int(desc.Height);
        bytesPerTexel = IDirect3DSurface9::bytesPerTexel(desc.Format);
        return true;
    }
    uint8_t* row(int y) const { return static_cast<uint8_t*>(locked.pBits) + size_t(y) * locked.Pitch; }
    size_t rowBytes() const { return size_t(width) * bytesPerTexel; }
    ~LockedPlane()
    {
        if (texture)
            texture->UnlockRect(0);
    }
};

// Copies rows of bytes into a locked plane, each cut to the plane's row.
void copyRows(const LockedPlane& plane, const uint8_t* source, int sourcePitch, int rows, size_t bytes,
              bool interlaced, int field, int sourceRows, size_t destOffset = 0)
{
    rows = std::min(rows, plane.height);
    if (destOffset >= plane.rowBytes())
        return;
    bytes = std::min(bytes, plane.rowBytes() - destOffset);
    D3D9ThreadPool::instance().runRows(rows, [&](int first, int end) {
        for (int r = first; r < end; ++r) {
            const int s = fieldRow(r, interlaced, field, sourceRows);
            std::memcpy(plane.row(r) + destOffset, source + ptrdiff_t(s) * sourcePitch, bytes);
        }
    }, 32);
}

// Rows of one plane to copy: rows of bytes from every sourceStep-th source
// row, each cut to the destination's rows and row bytes.
struct PlaneRows {
    uint8_t* dest;
    int destPitch, destRows, destBytes;
    const uint8_t* source;
    int sourcePitch, rows, bytes, sourceStep = 1;
};

// Copies the planes of one frame in one pass of bands on the device's
// threads (frame planes are megabytes); each band takes the same share of
// every plane's rows.
void copyPlanes(const std::vector<PlaneRows>& list)
{
    std::vector<PlaneRows> planes;
    int tallest = 0;
    for (PlaneRows p : list) {
        p.rows = std::min(p.rows, p.destRows);
        p.bytes = std::min(p.bytes, p.destBytes);
        if (p.rows <= 0 || p.bytes <= 0)
            continue;
        tallest = std::max(tallest, p.rows);
        planes.push_back(p);
    }
    D3D9ThreadPool::instance().runRows(tallest, [&](int first, int end) {
        for (const PlaneRows& p : planes) {
            const int from = int(int64_t(first) * p.rows / tallest), to = int(int64_t(end) * p.rows / tallest);
            for (int r = from; r < to; ++r)
                std::memcpy(p.dest + size_t(r) * p.destPitch, p.source + ptrdiff_t(r) * p.sourceStep * p.sourcePitch,
                            size_t(p.bytes));
        }
    }, 32);
}

// Converts a video frame row for row into a 32-bit target of its size, in
// bands on the device's threads, with the matrix the device converts video
// surfaces with. The layout is that of the staging surface the frame would
// otherwise be copied into: YV12 (4:2:0 or 4:2:2 planes, chroma rows of
// even index), NV12, YUY2 or UYVY.
void convertFrameRows(const AVFrame* f, D3DFORMAT layout, int chromaStep, IDirect3DSurface9* target, int width,
                      int height)
{
    uint8_t* const out = target->bits();
    const int32_t pitch = target->pitch();
    const D3D9PixelKernels& kernels = D3D9PixelKernels::active();
    D3D9ThreadPool::instance().runRows(height, [&](int first, int end) {
        for (int y = first; y < end; ++y) {
            uint32_t* row = reinterpret_cast<uint32_t*>(out + size_t(y) * pitch);
            const uint8_t* luma = f->data[0] + ptrdiff_t(y) * f->linesize[0];
            const ptrdiff_t chromaRow = ptrdiff_t(y / 2) * chromaStep;
            if (layout == D3DFMT_YV12)
                kernels.planarYuvToBgra(row, luma, f->data[1] + chromaRow * f->linesize[1],
                                        f->data[2] + chromaRow * f->linesize[2], width);
            else if (layout == D3DFMT_NV12)
                kernels.semiPlanarYuvToBgra(row, luma, f->data[1] + chromaRow * f->linesize[1], width);
            else
                D3D9PixelConvert::packedYuvRowToBgra(luma, layout == D3DFMT_YUY2, 0, uint32_t(width), row);
        }
    }, 16);
    target->touch();
}

// Planar video the size of its texture is not converted here: the texture
// holds a reference to the frame, draws read its planes and convert only
// what they show, and the first other read of the pixels converts them.
// False when the frame's planes cannot be read that way.
bool holdPlanarPicture(const AVFrame* f, int chromaStep, IDirect3DSurface9* target, int width, int height)
{
    auto picture = std::make_shared<D3D9PlanarPicture>();
    AVFrame* reference = av_frame_clone(f);
    if (!reference)
        return false;
    picture->owner = std::shared_ptr<const void>(reference, [](const void* p) {
        AVFrame* frame = static_cast<AVFrame*>(const_cast<void*>(p));
        av_frame_free(&frame);
    });
    for (int k = 0; k < 3; ++k) {
        picture->plane[k] = reference->data[k];
        picture->pitch[k] = reference->linesize[k];
    }
    picture->width = width;
    picture->height = height;
    picture->chromaRowStep = chromaStep;
    return target->holdPicture(std::move(picture));
}

void copyPlaneRows(uint8_t* dest, int destPitch, int destRows, int destBytes, const uint8_t* source, int sourcePitch,
                   int rows, int bytes, int sourceStep = 1)
{
    copyPlanes({PlaneRows{dest, destPitch, destRows, destBytes, source, sourcePitch, rows, bytes, sourceStep}});
}

bool isYuv420(int f) { return f == AV_PIX_FMT_YUV420P || f == AV_PIX_FMT_YUVJ420P; }
bool isYuv422(int f) { return f == AV_PIX_FMT_YUV422P || f == AV_PIX_FMT_YUVJ422P; }
bool isYuv444(int f) { return f == AV_PIX_FMT_YUV444P || f == AV_PIX_FMT_YUVJ444P; }

}

D3DTextureRecord* CD3DRenderEx::texture(RenderObjectId id)
{
    auto it = m_textures.find(id);
    return it == m_textures.end() ? nullptr : &it->second;
}

bool CD3DRenderEx::onRenderThread() const
{
    return m_renderThreadId != 0 && D3DCurrentThreadId() == m_renderThreadId;
}

size_t CD3DRenderEx::textureCount()
{
    const std::unique_lock<std::mutex> lock = lockForReader();
    return m_textures.size();
}

std::unique_lock<std::mutex> CD3DRenderEx::lockForReader()
{
    return onRenderThread() ? std::unique_lock<std::mutex>() : std::unique_lock<std::mutex>(m_tableMutex);
}

OvComPtr<IDirect3DSurface9> CD3DRenderEx::pinnedReadBack(RenderObjectId id)
{
    const std::unique_lock<std::mutex> lock = lockForReader();
    const D3DTextureRecord* record = texture(id);
    if (!record || !record->readBack || record->readBack->format() != D3DFMT_A8R8G8B8)
        return {};
    record->readBack->AddRef();
    return OvComPtr<IDirect3DSurface9>::adopt(record->readBack);
}

void CD3DRenderEx::replaceReadBack(D3DTextureRecord& record, IDirect3DSurface9* with, bool tableHeld)
{
    IDirect3DSurface9* before = record.readBack;
    if (before == with)
        return;
    if (tableHeld) {
        record.readBack = with;
    } else {
        std::lock_guard<std::mutex> lock(m_tableMutex);
        record.readBack = with;
    }
    if (before)
        before->Release();
}

RenderObjectId CD3DRenderEx::addTexture(D3DTextureRecord&& record)
{
    std::lock_guard<std::mutex> lock(m_tableMutex);
    const RenderObjectId id = ++m_textureCounter;
    m_textures.emplace(id, std::move(record));
    return id;
}

void CD3DRenderEx::drainDeferredReleases()
{
    std::vector<RenderObjectId> queued;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        queued.swap(m_deferredReleases);
    }
    for (RenderObjectId id : queued)
        releaseTextureNow(id);
}

bool CD3DRenderEx::CreateTexture(int32_t width, int32_t height, int32_t kind, int32_t createNow, RenderObjectId* id)
{
    if (!m_device || !id)
        return false;
    if (m_renderThreadId != 0 && D3DCurrentThreadId() == m_renderThreadId)
        drainDeferredReleases();
    D3DTextureRecord record;
    record.requestedWidth = width;
    record.requestedHeight = height;
    record.width = std::clamp(width, 1, D3DRenderModule::maxTextureWidth());
    record.height = std::clamp(height, 1, D3DRenderModule::maxTextureHeight());
    record.kind = kind;
    record.contentCode = createNow;
    if (createNow == 1) {
        const uint32_t usage = kind == TEXTURE_KIND_RENDER_TARGET ? D3DUSAGE_RENDERTARGET : 0;
        if (m_device->CreateTexture(uint32_t(record.width), uint32_t(record.height), 1, usage, D3DFMT_A8R8G8B8,
                                    D3DPOOL_DEFAULT, &record.planes[0], nullptr) != S_OK)
            return false;
    }
    *id = addTexture(std::move(record));
    return true;
}

bool CD3DRenderEx::CreateTextureFromResource(int32_t width, int32_t height, void* module, int32_t resource,
                                             RenderObjectId* id)
{
    if (!m_device || !id)
        return false;
    D3DTextureRecord record;
    if (D3DXCreateTextureFromResourceEx(m_device, module, resource, uint32_t(width), uint32_t(height), D3DX_DEFAULT, 0,
                                        D3DFMT_UNKNOWN, D3DPOOL_DEFAULT, D3DX_DEFAULT, D3DX_DEFAULT, 0xFF000000u,
                                        nullptr, &record.planes[0]) != S_OK)
        return false;
    record.width = record.requestedWidth = width;
    record.height = record.requestedHeight = height;
    record.kind = TEXTURE_KIND_RESOURCE;
    record.contentCode = CONTENT_BGRA;
    record.module = module;
    record.resource = resource;
    *id = addTexture(std::move(record));
    return true;
}

bool CD3DRenderEx::CreateTextureFromFile(int32_t width, int32_t height, const wchar_t* path, RenderObjectId* id)
{
    if (!m_device || !id || !path)
        return false;
    D3DTextureRecord record;
    if (D3DXCreateTextureFromFileEx(m_device, QString::fromWCharArray(path), uint32_t(width), uint32_t(height),
                                    D3DX_DEFAULT, 0, D3DFMT_UNKNOWN, D3DPOOL_DEFAULT, D3DX_DEFAULT, D3DX_DEFAULT,
                                    0xFF000000u, nullptr, &record.planes[0]) != S_OK)
        return false;
    record.width = record.requestedWidth = width;
    record.height = record.requestedHeight = height;
    record.kind = TEXTURE_KIND_FILE;
    record.contentCode = CONTENT_BGRA;
    record.path = path;
    *id = addTexture(std::move(record));
    return true;
}

bool CD3DRenderEx::ReleaseTexture(RenderObjectId id)
{
    if (m_renderThreadId != 0 && D3DCurrentThreadId() != m_renderThreadId) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_deferredReleases.push_back(id);
        return true;
    }
    releaseTextureNow(id);
    return true;
}

void CD3DRenderEx::releaseTextureNow(RenderObjectId id)
{
    auto it = m_textures.find(id);
    if (it == m_textures.end())
        return;
    D3DTextureRecord& record = it->second;
    for (IUnknown*& p : record.interop)
        if (p) {
            p->Release();
            p = nullptr;
        }
    av_frame_free(&record.frame);
    std::lock_guard<std::mutex> lock(m_tableMutex);
    record.releaseSurfaces();
    m_textures.erase(it);
}

bool CD3DRenderEx::GetTextureSize(RenderObjectId id, int32_t* width, int32_t* height)
{
    const std::unique_lock<std::mutex> lock = lockForReader();
    const D3DTextureRecord* record = texture(id);
    if (!record)
        return false;
    if (width)
        *width = record->width;
    if (height)
        *height = record->height;
    return true;
}

int32_t CD3DRenderEx::GetTextureFormat(RenderObjectId id)
{
    const std::unique_lock<std::mutex> lock = lockForReader();
    const D3DTextureRecord* record = texture(id);
    return record ? record->contentCode : 0;
}

void* CD3DRenderEx::GetNativeTexture(RenderObjectId id)
{
    D3DTextureRecord* record = texture(id);
    return record ? static_cast<void*>(&record->planes[0]) : nullptr;
}

bool CD3DRenderEx::ensurePlane(D3DTextureRecord& record, int plane, uint32_t width, uint32_t height, uint32_t usage,
                               D3DFORMAT format)
{
    IDirect3DTexture9*& slot = record.planes[plane];
    if (slot) {
        D3DSURFACE_DESC desc;
        slot->GetLevelDesc(0, &desc);
        // A plane of another format cannot take this upload: make it anew.
        if (desc.Format == format && desc.Width == width && desc.Height == height)
            return true;
        slot->Release();
        slot = nullptr;
    }
    return m_device->CreateTexture(std::max(1u, width), std::max(1u, height), 1, usage, format, D3DPOOL_DEFAULT, &slot,
                                   nullptr) == S_OK;
}

bool CD3DRenderEx::ensureStaging(D3DTextureRecord& record, uint32_t width, uint32_t height, D3DFORMAT format)
{
    if (record.staging) {
        if (record.staging->format() == format)
            return true;
        record.staging->Release();
        record.staging = nullptr;
    }
    return m_device->CreateOffscreenPlainSurface(std::max(2u, width), std::max(2u, height), format, D3DPOOL_DEFAULT,
                                                 &record.staging, nullptr) == S_OK;
}

bool CD3DRenderEx::convertSurface(D3DTextureRecord& record, IDirect3DSurface9* source, int32_t width, int32_t height)
{
    IDirect3DSurface9* target = record.planes[0] ? record.planes[0]->level0() : nullptr;
    if (!target)
        return false;
    width = std::min(evenDown(width), int32_t(source->width()));
    height = std::min(evenDown(height), int32_t(source->height()));
    if (width <= 0 || height <= 0)
        return false;
    const AVFrame* frame = record.frame;
    if (record.videoProcessor != 0 && frame && frame->interlaced_frame) {
        auto it = m_processors.find(record.videoProcessor);
        if (it == m_processors.end() || !it->second.processor)
            return false;
        const TextureUploadParams& p = record.upload;
        DXVA2_VideoProcessBltParams blt;
        blt.TargetFrame = (p.pts + (p.field != 0 ? 0 : p.duration / 2)) * 10000;
        blt.TargetRect = {0, 0, record.width, record.height};
        blt.BackgroundAlpha = 0xFFFF;
        blt.DestFormat = DXVA2_SampleFieldInterleavedOddFirst;
        blt.Alpha = 1.0f;
        DXVA2_VideoSample sample;
        sample.Start = p.pts * 10000;
        sample.End = (p.pts + p.duration) * 10000;
        sample.SampleFormat = DXVA2_SampleFieldInterleavedOddFirst;
        sample.SrcSurface = source;
        sample.SrcRect = {0, 0, width, height};
        sample.DstRect = {0, 0, int32_t(target->width()), int32_t(target->height())};
        return it->second.processor->VideoProcessBlt(target, &blt, &sample, 1) == S_OK;
    }
    const D3D9Rect sourceRect{0, 0, width, height};
    return m_device->StretchRect(source, &sourceRect, target, nullptr, D3DTEXF_LINEAR) == S_OK;
}

int32_t CD3DRenderEx::UpdateTexture(AVFrame* frame, RenderObjectId videoProcessor, const TextureUploadParams* params,
                                    RenderObjectId id)
{
    if (!frame || !m_device || id == 0)
        return -1;
    D3DTextureRecord* record = texture(id);
    if (!record)
        return -1;
    record->videoProcessor = videoProcessor;
    if (params)
        record->upload = *params;
    if (frame->sample_aspect_ratio.num != 0 && frame->sample_aspect_ratio.den != 0)
        record->pixelAspect = float(frame->sample_aspect_ratio.num) / float(frame->sample_aspect_ratio.den);
    if (videoProcessor != 0 && frame->interlaced_frame && m_processors.count(videoProcessor) == 0)
        return -1;
    if (frame->format == AV_PIX_FMT_DXVA2_VLD)
        return uploadSurfaceFrame(*record, frame);
    if (frame->format == AV_PIX_FMT_CUDA)
        return 1;  // frames of graphics-card decoders do not exist on this platform
    if (!record->frame && !(record->frame = av_frame_alloc()))
        return -1;
    av_frame_unref(record->frame);
    av_frame_move_ref(record->frame, frame);
    const int32_t result = uploadStoredFrame(*record, false);
    // A refused layout hands the frame back, so the caller can convert it.
    if (result == 1 || (result == 0 && record->frame->interlaced_frame))
        av_frame_move_ref(frame, record->frame);
    return result;
}

// A frame that carries one of this device's surfaces (the Direct3D picture
// decoder's): the surface, fitted to the largest texture, is drawn over the
// whole texture. The frame stays the caller's. Without a surface of ours it is
// a format we cannot take.
int32_t CD3DRenderEx::uploadSurfaceFrame(D3DTextureRecord& r, const AVFrame* frame)
{
    auto* object = reinterpret_cast<IUnknown*>(frame->data[3]);
    auto* surface = object ? dynamic_cast<IDirect3DSurface9*>(object) : nullptr;
    if (!surface)
        return 1;
    if (!ensurePlane(r, 0, uint32_t(r.width), uint32_t(r.height), D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8))
        return -1;
    if (m_device->StretchRect(surface, nullptr, r.planes[0]->level0(), nullptr, D3DTEXF_LINEAR) != S_OK)
        return -1;
    r.contentCode = CONTENT_BGRA;
    return 0;
}

int32_t CD3DRenderEx::uploadStoredFrame(D3DTextureRecord& r, bool tableHeld)
{
    AVFrame* f = r.frame;
    if (!f || f->width <= 0 || f->height <= 0)
        return -1;
    const int format = f->format;
    const int w = f->width, h = f->height;
    const int ew = evenDown(w), eh = evenDown(h);
    const int W = r.width, H = r.height;
    const bool interlaced = f->interlaced_frame != 0;
    const int field = r.upload.field;
    const bool threePlanes = D3DRenderModule::threePlaneUpload();
    auto releaseUnless = [&](std::initializer_list<int> codes) {
        if (std::find(codes.begin(), codes.end(), r.contentCode) != codes.end())
            return;
        replaceReadBack(r, nullptr, tableHeld);
        r.releaseSurfaces();
    };
    // Video converted into plane 0 (BGRA): straight from the frame when the
    // conversion is row for row (the frame's even size is the texture's, no
    // video processor), else copied into the staging surface of the layout
    // and converted with StretchRect or the video processor.
    auto convertVideo = [&](D3DFORMAT layout, int chromaStep,
                            const std::function<std::vector<PlaneRows>(IDirect3DSurface9*)>& planesOf) {
        if (ew <= 0 || eh <= 0 || !ensurePlane(r, 0, uint32_t(W), uint32_t(H), D3DUSAGE_RENDERTARGET, D3DFMT_X8R8G8B8))
            return false;
        if (!(r.videoProcessor != 0 && interlaced) && ew == W && eh == H) {
            if (layout != D3DFMT_YV12 || !holdPlanarPicture(f, chromaStep, r.planes[0]->level0(), ew, eh))
                convertFrameRows(f, layout, chromaStep, r.planes[0]->level0(), ew, eh);
            return true;
        }
        if (!ensureStaging(r, uint32_t(ew), uint32_t(eh), layout))
            return false;
        IDirect3DSurface9* s = r.staging;
        D3DLOCKED_RECT locked;
        if (s->LockRect(&locked, nullptr, D3DLOCK_DISCARD) != S_OK)
            return false;
        copyPlanes(planesOf(s));
        s->UnlockRect();
        return convertSurface(r, s, ew, eh);
    };

    if (isYuv420(format) || isYuv422(format)) {
        if (!f->data[0] || !f->data[1] || !f->data[2])
            return -1;
        const int chromaStep = isYuv422(format) ? 2 : 1;
        if (!threePlanes) {
            releaseUnless({CONTENT_BGRA});
            const bool converted = convertVideo(D3DFMT_YV12, chromaStep, [&](IDirect3DSurface9* s) {
                const int rows = int(s->height()), bytes = int(s->width());
                return std::vector<PlaneRows>{
                    {s->planeBits(0), s->planePitch(0), rows, bytes, f->data[0], f->linesize[0], eh, ew},
                    {s->planeBits(1), s->planePitch(1), (rows + 1) / 2, (bytes + 1) / 2, f->data[2], f->linesize[2],
                     eh / 2, ew / 2, chromaStep},
                    {s->planeBits(2), s->planePitch(2), (rows + 1) / 2, (bytes + 1) / 2, f->data[1], f->linesize[1],
                     eh / 2, ew / 2, chromaStep}};
            });
            if (!converted)
                return -1;
            r.contentCode = CONTENT_BGRA;
            return 0;
        }
        releaseUnless({CONTENT_YUV420_PLANES});
        if (!ensurePlane(r, 0, uint32_t(W), uint32_t(H), D3DUSAGE_DYNAMIC, D3DFMT_L8)
            || !ensurePlane(r, 1, uint32_t(W / 2), uint32_t(H / 2), D3DUSAGE_DYNAMIC, D3DFMT_L8)
            || !ensurePlane(r, 2, uint32_t(W / 2), uint32_t(H / 2), D3DUSAGE_DYNAMIC, D3DFMT_L8))
            return -1;
        {
            LockedPlane y, u, v;
            if (!y.lock(r.planes[0], nullptr, D3DLOCK_DISCARD) || !u.lock(r.planes[1], nullptr, D3DLOCK_DISCARD)
                || !v.lock(r.planes[2], nullptr, D3DLOCK_DISCARD))
                return -1;
            copyRows(y, f->data[0], f->linesize[0], eh, size_t(ew), interlaced, field, h);
            copyPlaneRows(u.row(0), u.locked.Pitch, u.height, int(u.rowBytes()), f->data[1], f->linesize[1], h / 2,
                          w / 2, chromaStep);
            copyPlaneRows(v.row(0), v.locked.Pitch, v.height, int(v.rowBytes()), f->data[2], f->linesize[2], h / 2,
                          w / 2, chromaStep);
        }
        r.contentCode = CONTENT_YUV420_PLANES;
        return 0;
    }

    if (format == AV_PIX_FMT_YUYV422 || format == AV_PIX_FMT_UYVY422) {
        if (!f->data[0])
            return -1;
        const bool yuyv = format == AV_PIX_FMT_YUYV422;
        if (!threePlanes) {
            releaseUnless({CONTENT_BGRA});
            const bool converted = convertVideo(yuyv ? D3DFMT_YUY2 : D3DFMT_UYVY, 1, [&](IDirect3DSurface9* s) {
                return std::vector<PlaneRows>{
                    {s->bits(), s->pitch(), int(s->height()), int(s->width()) * 2, f->data[0], f->linesize[0], eh, 2 * ew}};
            });
            if (!converted)
                return -1;
            r.contentCode = CONTENT_BGRA;
            return 0;
        }
        releaseUnless({CONTENT_YUYV, CONTENT_UYVY});
        if (!ensurePlane(r, 0, uint32_t(W), uint32_t(H), D3DUSAGE_DYNAMIC, D3DFMT_A8R8G8B8))
            return -1;
        {
            LockedPlane p;
            if (!p.lock(r.planes[0], nullptr, D3DLOCK_DISCARD))
                return -1;
            copyRows(p, f->data[0], f->linesize[0], eh, size_t(2 * ew), interlaced, field, h);
        }
        r.contentCode = yuyv ? CONTENT_YUYV : CONTENT_UYVY;
        return 0;
    }

    if (format == AV_PIX_FMT_NV12) {
        if (!f->data[0] || !f->data[1] || ew <= 0 || eh <= 0)
            return -1;
        const bool converted = convertVideo(D3DFMT_NV12, 1, [&](IDirect3DSurface9* s) {
            return std::vector<PlaneRows>{
                {s->planeBits(0), s->planePitch(0), int(s->height()), int(s->width()), f->data[0], f->linesize[0], eh,
                 ew},
                {s->planeBits(1), s->planePitch(1), (int(s->height()) + 1) / 2, int(s->width()), f->data[1],
                 f->linesize[1], eh / 2, ew}};
        });
        if (!converted)
            return -1;
        r.contentCode = CONTENT_BGRA;
        return 0;
    }

    if (format == AV_PIX_FMT_RGB24 || format == AV_PIX_FMT_BGR24 || format == AV_PIX_FMT_RGBA
        || format == AV_PIX_FMT_BGRA) {
        if (!f->data[0])
            return -1;
        const bool fourBytes = format == AV_PIX_FMT_RGBA || format == AV_PIX_FMT_BGRA;
        const int bpp = fourBytes ? 4 : 3;
        if (!ensurePlane(r, 0, uint32_t(W), uint32_t(H), D3DUSAGE_DYNAMIC, D3DFMT_A8R8G8B8))
            return -1;
        const bool patch = fourBytes && f->crop_right != 0 && f->crop_bottom != 0;
        LockedPlane p;
        if (patch) {
            // A patch of a larger picture at (crop_left, crop_top), cut to the texture.
            const int64_t left = int64_t(f->crop_left), top = int64_t(f->crop_top);
            if (left >= W || top >= H)
                return -1;
            D3D9Rect rect{int32_t(left), int32_t(top), int32_t(std::min<int64_t>(W, left + w)),
                          int32_t(std::min<int64_t>(H, top + h))};
            if (!p.lock(r.planes[0], &rect, 0))
                return -1;
        } else if (!p.lock(r.planes[0], nullptr, D3DLOCK_DISCARD)) {
            return -1;
        }
        copyRows(p, f->data[0], f->linesize[0], std::min(h, p.height), size_t(std::min(w, p.width)) * bpp, interlaced,
                 field, h);
        r.contentCode = format == AV_PIX_FMT_RGB24 ? CONTENT_RGB24
            : format == AV_PIX_FMT_BGR24           ? CONTENT_BGR24
            : format == AV_PIX_FMT_RGBA            ? CONTENT_RGBA
                                                   : CONTENT_BGRA;
        return 0;
    }

    if (isYuv444(format)) {
        if (!f->data[0] || !f->data[1] || !f->data[2])
            return -1;
        if (!ensurePlane(r, 0, uint32_t(W), uint32_t(H), D3DUSAGE_DYNAMIC, D3DFMT_A8R8G8B8))
            return -1;
        {
            LockedPlane p;
            if (!p.lock(r.planes[0], nullptr, D3DLOCK_DISCARD))
                return -1;
            // Y, U and V rows side by side, each one texture width apart.
            const size_t bytes = size_t(std::min(w, W));
            copyRows(p, f->data[0], f->linesize[0], h, bytes, interlaced, field, h, 0);
            copyRows(p, f->data[1], f->linesize[1], h, bytes, interlaced, field, h, size_t(W));
            copyRows(p, f->data[2], f->linesize[2], h, bytes, interlaced, field, h, size_t(2 * W));
        }
        r.contentCode = CONTENT_YUV444;
        return 0;
    }

    if (format == kHapDxt1 || format == kHapDxt5 || format == kHapYCoCg || format == kHapOtherA
        || format == kHapOtherB) {
        r.contentCode = format == kHapYCoCg ? CONTENT_HAP_YCOCG : CONTENT_DXT;
        if (format == kHapOtherA || format == kHapOtherB || !f->data[0])
            return -1;
        const bool dxt1 = format == kHapDxt1;
        const D3DFORMAT dxt = dxt1 ? D3DFMT_DXT1 : D3DFMT_DXT5;
        if (!r.planes[0]) {
            r.width = (r.width + 7) & ~7;
            r.height = (r.height + 7) & ~7;
            if (m_device->CreateTexture(uint32_t(r.width), uint32_t(r.height), 1, 0, dxt, D3DPOOL_DEFAULT, &r.planes[0],
                                        nullptr) != S_OK)
                return -1;
        } else if (r.planes[0]->level0()->format() != dxt) {
            return -1;
        }
        // The frame holds whole 4x4 blocks for its own size: read only those.
        const int blocksWide = (w + 3) / 4, blocksHigh = (h + 3) / 4;
        const uint32_t pitch = uint32_t(blocksWide) * (dxt1 ? 8u : 16u);
        if (f->buf[0] && f->buf[0]->size < size_t(pitch) * blocksHigh)
            return -1;
        const D3D9Rect source{0, 0, std::min(blocksWide * 4, r.width), std::min(blocksHigh * 4, r.height)};
        if (D3DXLoadSurfaceFromMemory(r.planes[0]->level0(), &source, f->data[0], dxt, pitch, &source, D3DX_DEFAULT, 0)
            != S_OK)
            return -1;
        return 0;
    }

    if (format == AV_PIX_FMT_NONE) {
        if (!f->data[0])
            return -1;
        if (!r.readBack || r.readBack->format() != D3DFMT_G32R32F) {
            OvComPtr<IDirect3DSurface9> made;
            const bool ok = m_device->CreateOffscreenPlainSurface(uint32_t(w), uint32_t(h), D3DFMT_G32R32F,
                                                                  D3DPOOL_SYSTEMMEM, made.put(), nullptr) == S_OK;
            replaceReadBack(r, made.detach(), tableHeld);
            if (!ok)
                return -1;
        }
        if (!r.staging || r.staging->format() != D3DFMT_G32R32F) {
            if (r.staging)
                r.staging->Release();
            r.staging = nullptr;
            if (m_device->CreateOffscreenPlainSurface(uint32_t(w), uint32_t(h), D3DFMT_G32R32F, D3DPOOL_DEFAULT,
                                                      &r.staging, nullptr) != S_OK)
                return -1;
        }
        if (!ensurePlane(r, 0, uint32_t(W), uint32_t(H), D3DUSAGE_RENDERTARGET, D3DFMT_G32R32F))
            return -1;
        IDirect3DSurface9* system = r.readBack;
        const int rows = std::min(h, int(system->height()));
        const int cols = std::min(w, int(system->width()));
        copyPlaneRows(system->bits(), system->pitch(), int(system->height()), int(system->width()) * 8, f->data[0],
                      f->linesize[0], rows, cols * 8);
        if (m_device->UpdateSurface(system, nullptr, r.staging, nullptr) != S_OK)
            return -1;
        const D3D9Rect source{0, 0, cols, rows};
        if (m_device->StretchRect(r.staging, &source, r.planes[0]->level0(), nullptr, D3DTEXF_LINEAR) != S_OK)
            return -1;
        r.contentCode = CONTENT_FLOAT_MAP;
        return 0;
    }
    return 1;
}

bool CD3DRenderEx::recreateTexture(D3DTextureRecord& record)
{
    if (record.frame && record.frame->data[0])
        return uploadStoredFrame(record, true) == 0;
    if (record.kind == TEXTURE_KIND_RESOURCE)
        return D3DXCreateTextureFromResourceEx(m_device, record.module, record.resource, uint32_t(record.width),
                                               uint32_t(record.height), D3DX_DEFAULT, 0, D3DFMT_UNKNOWN, D3DPOOL_DEFAULT,
                                               D3DX_DEFAULT, D3DX_DEFAULT, 0xFF000000u, nullptr, &record.planes[0])
            == S_OK;
    if (record.kind == TEXTURE_KIND_FILE)
        return D3DXCreateTextureFromFileEx(m_device, QString::fromStdWString(record.path), uint32_t(record.width),
                                           uint32_t(record.height), D3DX_DEFAULT, 0, D3DFMT_UNKNOWN, D3DPOOL_DEFAULT,
                                           D3DX_DEFAULT, D3DX_DEFAULT, 0xFF000000u, nullptr, &record.planes[0])
            == S_OK;
    return m_device->CreateTexture(uint32_t(record.width), uint32_t(record.height), 1, D3DUSAGE_RENDERTARGET,
                                   D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &record.planes[0], nullptr)
        == S_OK;
}

bool CD3DRenderEx::createVideoProcessor(VideoProcessor& vp)
{
    if (!m_processorService)
        return false;
    DXVA2_VideoDesc desc;
    desc.SampleWidth = uint32_t(std::max(0, vp.desc.width));
    desc.SampleHeight = uint32_t(std::max(0, vp.desc.height));
    desc.Format = vp.desc.kind == 3 ? D3DFMT_YV12 : D3DFMT_NV12;
    return m_processorService->CreateVideoProcessor(&desc, D3DFMT_X8R8G8B8, 0, &vp.processor) == S_OK;
}

bool CD3DRenderEx::CreateVideoProcessor(const VideoProcessorDesc* desc, RenderObjectId* id)
{
    if (!m_device || !m_processorService || !id || !desc)
        return false;
    if (desc->kind != 3 && desc->kind != 7 && desc->kind != 8)
        return false;
    VideoProcessor vp;
    vp.desc = *desc;
    if (!createVideoProcessor(vp))
        return false;
    *id = ++m_processorCounter;
    m_processors.emplace(*id, vp);
    return true;
}

bool CD3DRenderEx::ReleaseVideoProcessor(RenderObjectId id)
{
    auto it = m_processors.find(id);
    if (it == m_processors.end())
        return true;
    if (it->second.processor)
        it->second.processor->Release();
    m_processors.erase(it);
    return true;
}
