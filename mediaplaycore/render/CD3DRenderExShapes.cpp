// Shapes, text, read-back and pictures of the Direct3D renderer.
#include "render/CD3DRenderEx.h"

#include "render/D3DRenderModule.h"

#include "interfaces/RenderQuadFit.h"

#include "d3d9/D3DX.h"
#include "d3d9/ID3DXFont.h"
#include "d3d9/ID3DXLine.h"
#include "d3d9/IDirect3DDevice9.h"
#include "d3d9/IDirect3DSwapChain9.h"
#include "d3d9/IDirect3DVertexBuffer9.h"

#include <QString>

#include <cfenv>
#include <cmath>
#include <cstring>
#include <functional>

namespace {

struct ShapeVertex2D {
    float x, y, z, rhw;
    uint32_t color;
    float u, v, u2, v2;
};
struct ShapeVertex3D {
    float x, y, z;
    uint32_t color;
    float u, v;
};

float roundedCoordinate(double v)
{
    return float(std::floor(v + 0.5));
}

// Fits w x h into W x H keeping the aspect; halves round to even.
void fitIntoMaximum(uint32_t w, uint32_t h, uint32_t W, uint32_t H, uint32_t* outW, uint32_t* outH)
{
    if (w <= W && h <= H) {
        *outW = w;
        *outH = h;
        return;
    }
    double fh = std::min<double>(h, H);
    double fw = fh * double(w) / double(h);
    if (fw > W) {
        fw = W;
        fh = W / (double(w) / double(h));
    }
    std::fesetround(FE_TONEAREST);
    *outW = uint32_t(std::max(1.0, std::nearbyint(fw)));
    *outH = uint32_t(std::max(1.0, std::nearbyint(fh)));
}

}

bool CD3DRenderEx::FillRects(const FillRect* rects, int32_t count, uint32_t argb)
{
    if (!m_device || !rects || count < 0)
        return false;
    for (int32_t i = 0; i < count; ++i) {
        const D3D9Rect r{rects[i].x1, rects[i].y1, rects[i].x2, rects[i].y2};
        m_device->Clear(1, &r, D3DCLEAR_TARGET, argb, 1.0f, 0);
    }
    return true;
}

bool CD3DRenderEx::DrawShape(const PointRect* quad, const ShapeStyle* style)
{
    if (!m_device || !quad || !style)
        return false;
    if (style->mode == 3 || style->mode == 4) {
        D3DLoadedEffect* main = effectByName(L"main");
        if (!main)
            return false;
        const int order[4] = {0, 1, 3, 2};
        const bool twoD = m_drawMode == DRAW_MODE_2D;
        if (twoD) {
            ShapeVertex2D* v = nullptr;
            if (!m_buffer2D || m_buffer2D->Lock(0, 4 * sizeof(ShapeVertex2D), reinterpret_cast<void**>(&v), D3DLOCK_DISCARD) != S_OK)
                return false;
            for (int i = 0; i < 4; ++i) {
                const DPOINT& p = quad->pt[order[i]];
                const float x = float(std::floor(p.x + 0.5) - 0.5), y = float(std::floor(p.y + 0.5) - 0.5);
                v[i] = {x, y, 0, 1, style->color, 0, 0, x, y};
            }
            m_buffer2D->Unlock();
            m_device->SetStreamSource(0, m_buffer2D, 0, sizeof(ShapeVertex2D));
            m_device->SetFVF(D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX2);
        } else {
            ShapeVertex3D* v = nullptr;
            if (!m_quadBuffer || m_quadBuffer->Lock(0, 4 * sizeof(ShapeVertex3D), reinterpret_cast<void**>(&v), D3DLOCK_DISCARD) != S_OK)
                return false;
            for (int i = 0; i < 4; ++i) {
                const DPOINT& p = quad->pt[order[i]];
                v[i] = {float(std::floor(p.x + 0.5) - 0.5), float(std::floor(p.y + 0.5) - 0.5), 0, style->color, 0, 0};
            }
            m_quadBuffer->Unlock();
            m_device->SetStreamSource(0, m_quadBuffer, 0, sizeof(ShapeVertex3D));
            m_device->SetFVF(D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1);
        }
        setTechnique(main, twoD ? "VertexColor_2D_Tech" : "VertexColor_3D_Tech");
        EnableAlphaBlend(2);
        runEffect(main, D3DPT_TRIANGLEFAN, 2, false);
        return true;
    }
    if (style->mode != 1 && style->mode != 2)
        return true;
    DPOINT path[5];
    RenderQuadFit::outlinePath(*quad, path);
    D3DXVECTOR2 points[5];
    for (int i = 0; i < 5; ++i)
        points[i] = {roundedCoordinate(path[i].x), roundedCoordinate(path[i].y)};
    ID3DXLine* line = style->mode == 2 ? m_dottedLine : m_solidLine;
    if (!line)
        return false;
    EnableAlphaBlend(2);
    const bool scene = m_device->BeginScene() == S_OK;
    line->SetWidth(float(style->width));
    line->Begin();
    line->Draw(points, 5, style->color);
    line->End();
    if (scene)
        m_device->EndScene();
    return true;
}

bool CD3DRenderEx::DrawPolygon(const PointList* points, const LineStyle* style)
{
    if (!m_device || !points || !style || !m_solidLine)
        return false;
    if (m_points.size() < points->size() * 2)
        m_points.resize(points->size() * 2);
    std::vector<D3DXVECTOR2> line;
    line.reserve(points->size());
    for (const DPOINT& p : *points)
        line.push_back({roundedCoordinate(p.x), roundedCoordinate(p.y)});
    const bool scene = m_device->BeginScene() == S_OK;
    m_solidLine->SetWidth(float(style->width));
    m_solidLine->Begin();
    if (line.size() >= 2)
        m_solidLine->Draw(line.data(), uint32_t(line.size()), style->color);
    m_solidLine->End();
    if (scene)
        m_device->EndScene();
    return true;
}

bool CD3DRenderEx::CreateFont(const wchar_t* face, int32_t height, int32_t bold, RenderObjectId* id)
{
    if (!m_device || !id)
        return false;
    Font font;
    font.face = face ? face : L"";
    font.height = height;
    if (D3DXCreateFontW(m_device, height, 0, (bold & 0xFF) ? 800 : 0, 1, false, 1, 0, 0, 0, font.face.c_str(),
                        &font.font) != S_OK)
        return false;
    *id = ++m_fontCounter;
    m_fonts.emplace(*id, std::move(font));
    return true;
}

bool CD3DRenderEx::ReleaseFont(RenderObjectId id)
{
    if (id == 0)
        return false;
    auto it = m_fonts.find(id);
    if (it == m_fonts.end())
        return true;
    if (it->second.font)
        it->second.font->Release();
    m_fonts.erase(it);
    return true;
}

bool CD3DRenderEx::DrawText(RenderObjectId fontId, const wchar_t* text, const TextPlacement* placement)
{
    if (!m_device || fontId == 0 || !text || !placement)
        return false;
    auto it = m_fonts.find(fontId);
    if (it == m_fonts.end() || !it->second.font)
        return false;
    const uint32_t horizontal = placement->hAlign == 1 ? DT_LEFT : (placement->hAlign == 2 ? DT_RIGHT : DT_CENTER);
    const uint32_t vertical = placement->vAlign == 4 ? DT_TOP : (placement->vAlign == 5 ? DT_BOTTOM : DT_VCENTER);
    const D3D9Rect rect{int32_t(placement->area.pt[0].x), int32_t(placement->area.pt[0].y),
                        int32_t(placement->area.pt[3].x), int32_t(placement->area.pt[3].y)};
    const bool scene = m_device->BeginScene() == S_OK;
    it->second.font->DrawTextW(nullptr, text, -1, &rect, horizontal | vertical, placement->color);
    if (scene)
        m_device->EndScene();
    return true;
}

bool CD3DRenderEx::SaveTextureToFile(RenderObjectId id, int32_t format, const PointRect* area, const wchar_t* path)
{
    if (!m_device || id == 0 || !path)
        return false;
    D3DTextureRecord* record = texture(id);
    if (!record || !record->planes[0])
        return false;
    D3DXIMAGE_FILEFORMAT fileFormat;
    if (format == 0)
        fileFormat = D3DXIFF_BMP;
    else if (format == 1)
        fileFormat = D3DXIFF_JPG;
    else
        return false;  // nothing written is not success
    D3D9Rect rect;
    const D3D9Rect* source = nullptr;
    if (area) {
        rect = {int32_t(area->pt[0].x), int32_t(area->pt[0].y), int32_t(area->pt[3].x), int32_t(area->pt[3].y)};
        source = &rect;
    }
    return D3DXSaveSurfaceToFile(QString::fromWCharArray(path), fileFormat, record->planes[0]->level0(), nullptr, source)
        == S_OK;
}

bool CD3DRenderEx::copyPair(RenderObjectId sourceId, RenderObjectId destId, D3DTextureRecord** source,
                            D3DTextureRecord** dest)
{
    if (!m_device || sourceId == 0 || destId == 0 || sourceId == destId)
        return false;
    *source = texture(sourceId);
    *dest = texture(destId);
    return *source && (*source)->planes[0] && *dest;
}

bool CD3DRenderEx::CopyTexture(RenderObjectId sourceId, RenderObjectId destId)
{
    D3DTextureRecord *source = nullptr, *dest = nullptr;
    if (!copyPair(sourceId, destId, &source, &dest))
        return false;
    if (!dest->planes[0]
        && m_device->CreateTexture(uint32_t(dest->width), uint32_t(dest->height), 1, D3DUSAGE_RENDERTARGET,
                                   D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &dest->planes[0], nullptr) != S_OK)
        return false;
    if (m_device->StretchRect(source->planes[0]->level0(), nullptr, dest->planes[0]->level0(), nullptr, D3DTEXF_LINEAR)
        != S_OK)
        return false;
    dest->contentCode = source->contentCode;
    return true;
}

bool CD3DRenderEx::CaptureDisplayTarget(RenderObjectId displayTarget, RenderObjectId textureId)
{
    if (!m_device || displayTarget == 0 || textureId == 0)
        return false;
    D3DTextureRecord* record = texture(textureId);
    auto it = m_displayTargets.find(displayTarget);
    if (!record || it == m_displayTargets.end() || !it->second.chain)
        return false;
    IDirect3DSurface9* back = nullptr;
    if (it->second.chain->GetBackBuffer(0, &back) != S_OK)
        return false;
    const double backWidth = back->width(), backHeight = back->height();
    if (!record->planes[0]
        && m_device->CreateTexture(uint32_t(record->width), uint32_t(record->height), 1, D3DUSAGE_RENDERTARGET,
                                   D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &record->planes[0], nullptr) != S_OK) {
        back->Release();
        return false;
    }
    if (!record->staging) {
        record->planes[0]->GetSurfaceLevel(0, &record->staging);
    }
    if (m_device->SetRenderTarget(0, record->staging) == S_OK) {
        m_targetKind = RENDER_TARGET_TEXTURE;
        m_targetId = textureId;
    }
    m_device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
    const double a = backWidth / backHeight;
    D3D9Rect destRect;
    if (a > double(record->width) / double(record->height))
        destRect = {0, 0, record->width, int32_t(record->width / a)};
    else
        destRect = {0, 0, int32_t(record->height * a), record->height};
    const bool ok = m_device->StretchRect(back, nullptr, record->staging, &destRect, D3DTEXF_LINEAR) == S_OK;
    back->Release();
    if (!ok) {
        record->staging->Release();
        record->staging = nullptr;
    }
    return ok;
}

bool CD3DRenderEx::DownloadTexture(RenderObjectId id)
{
    if (!m_device || id == 0)
        return false;
    D3DTextureRecord* record = texture(id);
    if (!record || !record->planes[0])
        return false;
    if (!record->staging)
        record->planes[0]->GetSurfaceLevel(0, &record->staging);
    return downloadInto(*record, record->staging);
}

bool CD3DRenderEx::DownloadTextureInto(RenderObjectId sourceId, RenderObjectId destId)
{
    D3DTextureRecord *source = nullptr, *dest = nullptr;
    if (!copyPair(sourceId, destId, &source, &dest))
        return false;
    IDirect3DSurface9* level = source->planes[0]->level0();
    // A picture of another size or layout is scaled or converted into dest
    // as CopyTexture does.
    if (int32_t(level->width()) != dest->width || int32_t(level->height()) != dest->height
        || IDirect3DSurface9::bytesPerTexel(level->format()) != 4)
        return CopyTexture(sourceId, destId) && DownloadTexture(destId);
    if (!downloadInto(*dest, level))
        return false;
    dest->contentCode = source->contentCode;
    return true;
}

bool CD3DRenderEx::downloadInto(D3DTextureRecord& record, IDirect3DSurface9* from)
{
    IDirect3DSurface9* kept = record.readBack;
    if (kept && kept->width() == from->width() && kept->height() == from->height())
        return m_device->GetRenderTargetData(from, kept) == S_OK;
    // A new picture is filled before a reader on another thread can find it.
    OvComPtr<IDirect3DSurface9> made;
    if (m_device->CreateOffscreenPlainSurface(from->width(), from->height(), D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM,
                                              made.put(), nullptr) != S_OK
        || m_device->GetRenderTargetData(from, made.get()) != S_OK)
        return false;
    replaceReadBack(record, made.detach(), false);
    return true;
}

bool CD3DRenderEx::ReadTexture(RenderObjectId id, const int32_t*, void* buffer, int32_t layout, int32_t* bufferSize)
{
    if (id == 0 || !buffer || !bufferSize)
        return false;
    const OvComPtr<IDirect3DSurface9> pinned = pinnedReadBack(id);
    if (!pinned)
        return false;
    IDirect3DSurface9* s = pinned.get();
    const int bpp = (layout == COLOR_DATA_BGR || layout == COLOR_DATA_RGB) ? 3 : 4;
    const int64_t needed = int64_t(s->width()) * s->height() * bpp;
    if (*bufferSize < 0 || needed > int64_t(*bufferSize))
        return false;
    D3DLOCKED_RECT locked;
    if (s->LockRect(&locked, nullptr, D3DLOCK_READONLY) != S_OK)
        return false;
    auto* out = static_cast<uint8_t*>(buffer);
    const size_t rowBytes = size_t(s->width()) * 4;
    const auto* bits = static_cast<const uint8_t*>(locked.pBits);
    // The surface's own layout goes over in rows (or at once), the others
    // pixel by pixel with the layout chosen once per row: the outputs read
    // every frame of every sender this way.
    if (layout != COLOR_DATA_RGBA && layout != COLOR_DATA_BGR && layout != COLOR_DATA_RGB) {
        if (size_t(locked.Pitch) == rowBytes)
            std::memcpy(out, bits, rowBytes * s->height());
        else
            for (uint32_t y = 0; y < s->height(); ++y)
                std::memcpy(out + size_t(y) * rowBytes, bits + size_t(y) * locked.Pitch, rowBytes);
        s->UnlockRect();
        return true;
    }
    for (uint32_t y = 0; y < s->height(); ++y) {
        const uint8_t* p = bits + size_t(y) * locked.Pitch;  // B G R A
        const uint8_t* end = p + rowBytes;
        switch (layout) {
        case COLOR_DATA_RGBA:
            for (; p != end; p += 4, out += 4)
                out[0] = p[2], out[1] = p[1], out[2] = p[0], out[3] = p[3];
            break;
        case COLOR_DATA_BGR:
            for (; p != end; p += 4, out += 3)
                out[0] = p[0], out[1] = p[1], out[2] = p[2];
            break;
        default:  // COLOR_DATA_RGB
            for (; p != end; p += 4, out += 3)
                out[0] = p[2], out[1] = p[1], out[2] = p[0];
            break;
        }
    }
    s->UnlockRect();
    return true;
}

bool CD3DRenderEx::MapReadBack(RenderObjectId id, const uint8_t** bits, int32_t* pitch, int32_t* width,
                               int32_t* height)
{
    if (id == 0 || !bits || !pitch || !width || !height)
        return false;
    // The mapped picture stays the reader's until it is unmapped, whatever
    // a reset does to the texture meanwhile.
    OvComPtr<IDirect3DSurface9> pinned = pinnedReadBack(id);
    if (!pinned)
        return false;
    IDirect3DSurface9* s = pinned.get();
    D3DLOCKED_RECT locked;
    if (s->LockRect(&locked, nullptr, D3DLOCK_READONLY) != S_OK)
        return false;
    {
        std::lock_guard<std::mutex> lock(m_tableMutex);
        if (!m_mappedReadBacks.emplace(id, std::move(pinned)).second) {
            s->UnlockRect();  // the texture's earlier picture is still mapped
            return false;
        }
    }
    *bits = static_cast<const uint8_t*>(locked.pBits);
    *pitch = locked.Pitch;
    *width = int32_t(s->width());
    *height = int32_t(s->height());
    return true;
}

void CD3DRenderEx::UnmapReadBack(RenderObjectId id)
{
    OvComPtr<IDirect3DSurface9> mapped;
    {
        std::lock_guard<std::mutex> lock(m_tableMutex);
        auto it = m_mappedReadBacks.find(id);
        if (it == m_mappedReadBacks.end())
            return;
        mapped = std::move(it->second);
        m_mappedReadBacks.erase(it);
    }
    mapped->UnlockRect();
}

// A default-pool surface of the picture's size fitted into the maximum
// texture size, filled by load; handed to the caller.
static bool loadFittedSurface(IDirect3DDevice9* device, const D3DXIMAGE_INFO& info,
                              const std::function<HRESULT(IDirect3DSurface9*)>& load, IUnknown** surface)
{
    uint32_t w, h;
    fitIntoMaximum(info.Width, info.Height, uint32_t(D3DRenderModule::maxTextureWidth()),
                   uint32_t(D3DRenderModule::maxTextureHeight()), &w, &h);
    IDirect3DSurface9* s = nullptr;
    if (device->CreateOffscreenPlainSurface(w, h, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &s, nullptr) != S_OK)
        return false;
    if (load(s) != S_OK) {
        s->Release();
        return false;
    }
    *surface = s;
    return true;
}

bool CD3DRenderEx::LoadSurfaceFromFile(const wchar_t* path, IUnknown** surface)
{
    if (!m_device || !path || !surface)
        return false;
    const QString file = QString::fromWCharArray(path);
    D3DXIMAGE_INFO info;
    if (D3DXGetImageInfoFromFile(file, &info) != S_OK)
        return false;
    return loadFittedSurface(m_device, info, [&](IDirect3DSurface9* s) {
        return D3DXLoadSurfaceFromFile(s, nullptr, file, D3DX_DEFAULT, 0);
    }, surface);
}

bool CD3DRenderEx::LoadSurfaceFromMemory(const void* data, int32_t size, IUnknown** surface)
{
    if (!m_device || !data || size <= 0 || !surface)
        return false;
    D3DXIMAGE_INFO info;
    if (D3DXGetImageInfoFromFileInMemory(data, uint32_t(size), &info) != S_OK)
        return false;
    return loadFittedSurface(m_device, info, [&](IDirect3DSurface9* s) {
        return D3DXLoadSurfaceFromFileInMemory(s, nullptr, data, uint32_t(size), D3DX_DEFAULT, 0);
    }, surface);
}

bool CD3DRenderEx::CreateSurfaceFromPixels(const uint32_t* pixels, int32_t width, int32_t height, int32_t,
                                           IUnknown** surface)
{
    if (!m_device || !pixels || !surface || width <= 0 || height <= 0)
        return false;
    IDirect3DDevice9* device = D3DRenderModule::publishedDevice();
    if (!device)
        return false;
    IDirect3DSurface9* system = nullptr;
    IDirect3DSurface9* video = nullptr;
    bool ok = device->CreateOffscreenPlainSurface(uint32_t(width), uint32_t(height), D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM,
                                                  &system, nullptr) == S_OK
        && device->CreateOffscreenPlainSurface(uint32_t(width), uint32_t(height), D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT,
                                               &video, nullptr) == S_OK;
    if (ok) {
        for (int32_t y = 0; y < height; ++y)
            std::memcpy(system->bits() + size_t(y) * system->pitch(), pixels + size_t(y) * width, size_t(width) * 4);
        ok = device->UpdateSurface(system, nullptr, video, nullptr) == S_OK;
    }
    if (system)
        system->Release();
    device->Release();
    if (!ok) {
        if (video)
            video->Release();
        return false;
    }
    *surface = video;
    return true;
}
