#pragma once
// Full-HD pictures and quads the renderer benchmarks draw.
extern "C" {
#include <libavutil/frame.h>
#include <libavutil/pixfmt.h>
}

#include "interfaces/IVideoRender.h"
#include "interfaces/RenderTypes.h"

#include <cstdint>

namespace BenchFrames {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

inline PointRect fullFrame()
{
    PointRect q;
    q.pt[0] = {0, 0};
    q.pt[1] = {double(kWidth), 0};
    q.pt[2] = {0, double(kHeight)};
    q.pt[3] = {double(kWidth), double(kHeight)};
    return q;
}

// A clear colour no frame before had. The software device shows a frame it
// composed again when the same draws read unchanged pictures, so a bench that
// repeats one frame clears with this to have every frame composed. The colour
// changes the pixels, not the work.
inline uint32_t freshClearColour()
{
    static uint32_t frames = 0;
    return 0xFF000000u | (++frames & 0xFFFFFFu);
}

// A frame (full HD unless sized) of a diagonal pattern in every plane,
// alpha included, so that every layer is blended and none takes the opaque
// or transparent shortcuts; seeds give different frames. The caller frees it.
inline AVFrame* patternFrame(AVPixelFormat format, int seed = 0, int width = kWidth, int height = kHeight)
{
    AVFrame* f = av_frame_alloc();
    f->format = format;
    f->width = width;
    f->height = height;
    av_frame_get_buffer(f, 0);
    for (int plane = 0; plane < 4 && f->data[plane]; ++plane) {
        const int rows = (plane == 0 || format != AV_PIX_FMT_YUV420P) ? height : height / 2;
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < f->linesize[plane]; ++x)
                f->data[plane][y * f->linesize[plane] + x] = uint8_t((x * 7 + y * 3 + plane * 50 + seed * 31) & 255);
    }
    return f;
}

// A full-HD texture of the renderer holding a copy of the frame.
inline RenderObjectId uploadFullFrame(IVideoRender* renderer, const AVFrame* frame)
{
    RenderObjectId id = 0;
    renderer->CreateTexture(kWidth, kHeight, 0, 0, &id);
    AVFrame* copy = av_frame_clone(frame);
    renderer->UpdateTexture(copy, 0, nullptr, id);
    av_frame_free(&copy);
    return id;
}

// The item properties of the composition scene: opaque with its own alpha,
// and with the effect a colour adjustment and a soft edge (the middle stage
// of the main program).
inline DrawProperties compositionProperties(bool effect)
{
    DrawProperties p{};
    p.videoProperty.alpha = 1.0f;
    p.alphaChannel = 1;
    if (effect) {
        p.videoProperty.brightness = 0.1f;
        p.videoProperty.feather = 0.05f;
    }
    return p;
}

} // namespace BenchFrames
