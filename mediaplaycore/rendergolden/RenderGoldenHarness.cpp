#include "rendergolden/RenderGoldenHarness.h"

extern "C" {
#include <libavutil/pixfmt.h>
}

#include <cstring>

RenderObjectId RenderGoldenHarness::target(int width, int height, uint32_t clear)
{
    RenderObjectId id = 0;
    if (!m_renderer->CreateTexture(width, height, 1, 1, &id))
        return 0;
    if (!m_renderer->SetRenderTarget(RENDER_TARGET_TEXTURE, id) || !m_renderer->Clear(clear))
        return 0;
    return id;
}

bool RenderGoldenHarness::setTarget(RenderObjectId id)
{
    return m_renderer->SetRenderTarget(RENDER_TARGET_TEXTURE, id);
}

RenderObjectId RenderGoldenHarness::picture(int width, int height, const std::vector<uint32_t>& pixels)
{
    GoldenFrame f = makeFrame(AV_PIX_FMT_BGRA, width, height);
    if (!f || pixels.size() < size_t(width) * height)
        return 0;
    for (int y = 0; y < height; ++y)
        std::memcpy(f->data[0] + y * f->linesize[0], pixels.data() + size_t(y) * width, size_t(width) * 4);
    return frame(*f);
}

RenderObjectId RenderGoldenHarness::frame(const AVFrame& source)
{
    RenderObjectId id = 0;
    if (!m_renderer->CreateTexture(source.width, source.height, 0, 0, &id))
        return 0;
    GoldenFrame copy(av_frame_clone(&source));
    if (!copy || m_renderer->UpdateTexture(copy.get(), 0, nullptr, id) != 0) {
        m_renderer->ReleaseTexture(id);
        return 0;
    }
    return id;
}

std::vector<uint32_t> RenderGoldenHarness::pixels(RenderObjectId id, int* width, int* height)
{
    int32_t w = 0, h = 0;
    if (!m_renderer->GetTextureSize(id, &w, &h) || !m_renderer->DownloadTexture(id))
        return {};
    std::vector<uint32_t> out(size_t(w) * h);
    int32_t size = int32_t(out.size() * 4);
    if (!m_renderer->ReadTexture(id, nullptr, out.data(), COLOR_DATA_BGRA, &size))
        return {};
    if (width)
        *width = w;
    if (height)
        *height = h;
    return out;
}

bool RenderGoldenHarness::draw(RenderObjectId texture, const PointRect& dest, const std::string& effect,
                               const std::string& technique, const DrawProperties* properties,
                               std::map<int, EffectParamText> params, const PointRect* source)
{
    DrawRequest request;
    request.effect = effect;
    request.technique = technique;
    request.properties = properties;
    request.params = std::move(params);
    const PointRect whole{};
    return m_renderer->DrawTexture(texture, source ? source : &whole, &dest, &request);
}

PointRect RenderGoldenHarness::quad(double x0, double y0, double x1, double y1)
{
    PointRect q;
    q.pt[0] = {x0, y0};
    q.pt[1] = {x1, y0};
    q.pt[2] = {x0, y1};
    q.pt[3] = {x1, y1};
    return q;
}

DrawProperties RenderGoldenHarness::defaultProperties()
{
    DrawProperties p{};
    p.videoProperty.alpha = 1.0f;
    p.alphaChannel = 1;
    return p;
}

GoldenFrame RenderGoldenHarness::makeFrame(int format, int width, int height)
{
    GoldenFrame f(av_frame_alloc());
    if (!f)
        return nullptr;
    f->format = format;
    f->width = width;
    f->height = height;
    if (av_frame_get_buffer(f.get(), 0) != 0)
        return nullptr;
    return f;
}
