#include "d3d9/D3D9Rasterizer.h"

#include "d3d9/D3D9PixelKernels.h"
#include "d3d9/D3D9PixelProgram.h"
#include "d3d9/D3D9ThreadPool.h"
#include "d3d9/IDirect3DSurface9.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr int kSubPixel = 16;
constexpr int kChannels = D3D9RasterTriangle::kChannels;

int64_t floorDiv(int64_t a, int64_t b)  // b > 0
{
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}
int64_t ceilDiv(int64_t a, int64_t b)  // b > 0
{
    return -floorDiv(-a, b);
}


void channelValues(const D3D9RasterVertex& v, float out[kChannels])
{
    out[0] = v.u0;
    out[1] = v.v0;
    out[2] = v.u1;
    out[3] = v.v1;
    out[4] = v.color.r;
    out[5] = v.color.g;
    out[6] = v.color.b;
    out[7] = v.color.a;
}

bool setupTriangle(const D3D9RasterVertex& v0, const D3D9RasterVertex& v1, const D3D9RasterVertex& v2,
                   const D3D9Rect& clip, D3D9RasterTriangle* t)
{
    const D3D9RasterVertex* v[3] = {&v0, &v1, &v2};
    int64_t px[3], py[3];
    for (int i = 0; i < 3; ++i) {
        if (!std::isfinite(v[i]->x) || !std::isfinite(v[i]->y))
            return false;
        px[i] = int64_t(std::llround(double(v[i]->x) * kSubPixel));
        py[i] = int64_t(std::llround(double(v[i]->y) * kSubPixel));
    }
    const int64_t area = (px[1] - px[0]) * (py[2] - py[0]) - (px[2] - px[0]) * (py[1] - py[0]);
    if (area == 0)
        return false;
    const int64_t sign = area > 0 ? 1 : -1;
    for (int i = 0; i < 3; ++i) {
        const int j = (i + 1) % 3;
        // E(P) = (P - Vi) x (Vj - Vi), signed so that the inside is positive.
        int64_t a = -(py[j] - py[i]);
        int64_t b = (px[j] - px[i]);
        a *= sign;
        b *= sign;
        t->a[i] = a;
        t->b[i] = b;
        t->c[i] = -(a * px[i] + b * py[i]);
        t->inclusive[i] = a > 0 || (a == 0 && b > 0);
    }
    const int64_t minY = std::min({py[0], py[1], py[2]});
    const int64_t maxY = std::max({py[0], py[1], py[2]});
    t->top = std::max<int64_t>(clip.top, ceilDiv(minY, kSubPixel));
    t->bottom = std::min<int64_t>(clip.bottom - 1, floorDiv(maxY, kSubPixel));
    if (t->top > t->bottom)
        return false;

    // Attribute planes over the snapped positions, in pixels.
    const double x0 = double(px[0]) / kSubPixel, y0 = double(py[0]) / kSubPixel;
    const double dx1 = double(px[1] - px[0]) / kSubPixel, dy1 = double(py[1] - py[0]) / kSubPixel;
    const double dx2 = double(px[2] - px[0]) / kSubPixel, dy2 = double(py[2] - py[0]) / kSubPixel;
    const double det = dx1 * dy2 - dx2 * dy1;
    t->perspective = !(v0.rhw == v1.rhw && v1.rhw == v2.rhw);
    float ch[3][kChannels];
    channelValues(v0, ch[0]);
    channelValues(v1, ch[1]);
    channelValues(v2, ch[2]);
    for (int k = 0; k <= kChannels; ++k) {
        double f[3];
        for (int i = 0; i < 3; ++i) {
            const double w = t->perspective ? double(v[i]->rhw) : 1.0;
            f[i] = k == kChannels ? w : double(ch[i][k]) * w;
        }
        const double gx = ((f[1] - f[0]) * dy2 - (f[2] - f[0]) * dy1) / det;
        const double gy = ((f[2] - f[0]) * dx1 - (f[1] - f[0]) * dx2) / det;
        t->plane[k][0] = f[0] - gx * x0 - gy * y0;
        t->plane[k][1] = gx;
        t->plane[k][2] = gy;
    }
    return true;
}

// The run of pixel centres of row y inside the triangle, clipped.
bool rowSpan(const D3D9RasterTriangle& t, int y, const D3D9Rect& clip, int* x0, int* x1)
{
    int64_t lo = clip.left;
    int64_t hi = clip.right - 1;
    const int64_t py = int64_t(y) * kSubPixel;
    for (int i = 0; i < 3; ++i) {
        const int64_t a = t.a[i] * kSubPixel;
        const int64_t k = t.b[i] * py + t.c[i];
        if (a > 0) {
            lo = std::max(lo, t.inclusive[i] ? ceilDiv(-k, a) : floorDiv(-k, a) + 1);
        } else if (a < 0) {
            hi = std::min(hi, t.inclusive[i] ? floorDiv(k, -a) : ceilDiv(k, -a) - 1);
        } else if (t.inclusive[i] ? k < 0 : k <= 0) {
            return false;
        }
        if (lo > hi)
            return false;
    }
    *x0 = int(lo);
    *x1 = int(hi);
    return true;
}

struct SpanBuffers {
    std::vector<float> u, v, u2, v2, w, channel;
    std::vector<D3D9Color> color, out;
    std::vector<uint32_t> out8;
    void reserve(int n)
    {
        if (int(u.size()) >= n)
            return;
        u.resize(n);
        v.resize(n);
        u2.resize(n);
        v2.resize(n);
        w.resize(n);
        channel.resize(n);
        color.resize(n);
        out.resize(n);
        out8.resize(n);
    }
};

bool is32Bit(D3DFORMAT f)
{
    return f == D3DFMT_A8R8G8B8 || f == D3DFMT_X8R8G8B8;
}

// Writes shaded colours into a row of a 32-bit or float target.
void writeColorRow(uint8_t* rowBytes, D3DFORMAT format, int x, int n, const D3D9Color* src,
                   const D3D9BlendState& blend)
{
    if (format == D3DFMT_G32R32F) {
        float* row = reinterpret_cast<float*>(rowBytes) + 2 * x;
        for (int i = 0; i < n; ++i) {
            row[2 * i] = src[i].r;
            row[2 * i + 1] = src[i].g;
        }
        return;
    }
    uint32_t* row = reinterpret_cast<uint32_t*>(rowBytes) + x;
    if (blend.replaces() || blend.blendsOver()) {
        // Saturate to 8 bits first, then blend in integers.
        uint32_t packed[256];
        for (int start = 0; start < n; start += 256) {
            const int count = std::min(256, n - start);
            D3D9PixelKernels::active().floatToBgra(packed, src + start, count);
            D3D9Rasterizer::blendRow(row + start, packed, count, false, blend);
        }
        return;
    }
    auto factor = [](uint32_t f, float srcAlpha) {
        switch (f) {
        case 1: return 0.0f;
        case 5: return srcAlpha;
        case 6: return 1.0f - srcAlpha;
        default: return 1.0f;
        }
    };
    for (int i = 0; i < n; ++i) {
        D3D9Color s = src[i];
        s.r = std::clamp(s.r, 0.0f, 1.0f);
        s.g = std::clamp(s.g, 0.0f, 1.0f);
        s.b = std::clamp(s.b, 0.0f, 1.0f);
        s.a = std::clamp(s.a, 0.0f, 1.0f);
        if (blend.enabled) {
            const D3D9Color d = D3D9Color::fromArgb(row[i]);
            const float fs = factor(blend.source, s.a);
            const float fd = factor(blend.destination, s.a);
            s = {s.r * fs + d.r * fd, s.g * fs + d.g * fd, s.b * fs + d.b * fd, s.a * fs + d.a * fd};
        }
        row[i] = s.toArgb();
    }
}


// Shades one run of a triangle. For 32-bit rows drawn with replace or over
// the result is the run's BGRA pixels (straight from a picture or in
// scratch, count pixels); otherwise the run is written into the row here
// and the result has no pixels.
D3D9LinearRun shadeTriangleRun(uint8_t* rowBytes, D3DFORMAT format, const D3D9RasterTriangle& t, int y, int x0,
                               int x1, const D3D9PixelProgram& program, const D3D9BlendState& blend, SpanBuffers& buf,
                               uint32_t* scratch, bool streams = false)
{
    const int n = x1 - x0 + 1;
    buf.reserve(n);
    auto start = [&](int k) { return float(t.plane[k][0] + t.plane[k][1] * x0 + t.plane[k][2] * y); };
    auto step = [&](int k) { return float(t.plane[k][1]); };
    D3D9Span span = D3D9Rasterizer::runSpan(t, y, x0, x1);
    const bool bgraTarget = is32Bit(format);
    if (!t.perspective) {
        span.streams = streams;
        if (bgraTarget && !program.usesVertexColor()) {
            const D3D9LinearRun run = program.shadeLinear(span, scratch);
            if (run.pixels)
                return run;
        }
    }
    float* w = buf.w.data();
    if (t.perspective) {
        const float ws = start(kChannels), wd = step(kChannels);
        for (int i = 0; i < n; ++i)
            w[i] = 1.0f / (ws + wd * float(i));
    }
    auto fill = [&](int k, float* out) {
        const float s = start(k), d = step(k);
        if (t.perspective) {
            for (int i = 0; i < n; ++i)
                out[i] = (s + d * float(i)) * w[i];
        } else {
            for (int i = 0; i < n; ++i)
                out[i] = s + d * float(i);
        }
    };
    fill(0, buf.u.data());
    fill(1, buf.v.data());
    fill(2, buf.u2.data());
    fill(3, buf.v2.data());
    span.u = buf.u.data();
    span.v = buf.v.data();
    span.u2 = buf.u2.data();
    span.v2 = buf.v2.data();
    if (program.usesVertexColor()) {
        for (int k = 4; k < 8; ++k) {
            fill(k, buf.channel.data());
            for (int i = 0; i < n; ++i)
                (&buf.color[i].r)[k - 4] = buf.channel[i];
        }
        span.color = buf.color.data();
    }
    if (bgraTarget && program.shadeBgra(span, scratch))
        return {scratch, false};
    program.shade(span, buf.out.data());
    if (bgraTarget && (blend.replaces() || blend.blendsOver())) {
        // Saturated to 8 bits first, then blended in integers.
        D3D9PixelKernels::active().floatToBgra(scratch, buf.out.data(), n);
        return {scratch, false};
    }
    writeColorRow(rowBytes, format, x0, n, buf.out.data(), blend);
    return {};
}

void shadeRow(uint8_t* rowBytes, D3DFORMAT format, const D3D9RasterTriangle& t, int y, int x0, int x1,
              const D3D9PixelProgram& program, const D3D9BlendState& blend, SpanBuffers& buf)
{
    buf.reserve(x1 - x0 + 1);  // before its scratch is handed on
    const D3D9LinearRun run = shadeTriangleRun(rowBytes, format, t, y, x0, x1, program, blend, buf, buf.out8.data());
    if (run.pixels)
        D3D9Rasterizer::blendRow(reinterpret_cast<uint32_t*>(rowBytes) + x0, run.pixels, x1 - x0 + 1, run.opaque,
                                 blend);
}

// Two triangles with the same attribute planes (the halves of a quad drawn
// without perspective) are shaded as one run per row: one call of the
// pixel program and of the row kernels instead of two shorter ones.
bool samePlanes(const D3D9RasterTriangle& a, const D3D9RasterTriangle& b)
{
    if (a.perspective || b.perspective)
        return false;
    for (int k = 0; k <= kChannels; ++k)
        for (int j = 0; j < 3; ++j)
            if (std::fabs(a.plane[k][j] - b.plane[k][j]) > 1e-9 * (1.0 + std::fabs(a.plane[k][j])))
                return false;
    return true;
}

// The runs of the listed triangles on row y; the two halves of a quad that
// meet on the row become one run with the first half's planes.
int trianglesOnRow(const D3D9RasterTriangle* const* list, int count, bool quad, const D3D9Rect& clip, int y,
                   D3D9RowRun* runs)
{
    int found = 0;
    for (int k = 0; k < count; ++k) {
        const D3D9RasterTriangle& t = *list[k];
        D3D9RowRun& run = runs[found];
        if (y >= t.top && y <= t.bottom && rowSpan(t, y, clip, &run.x0, &run.x1)) {
            run.triangle = &t;
            ++found;
        }
    }
    if (quad && found == 2) {
        const D3D9RowRun a = runs[0], b = runs[1];
        if (a.x1 + 1 >= b.x0 && b.x1 + 1 >= a.x0) {
            runs[0] = {std::min(a.x0, b.x0), std::max(a.x1, b.x1), a.triangle};
            return 1;
        }
        if (b.x0 < a.x0)
            std::swap(runs[0], runs[1]);
    }
    return found;
}

// Shades the rows y0 .. y1 of the triangles listed.
void shadeTriangles(uint8_t* bits, int32_t pitch, D3DFORMAT format, const std::vector<D3D9RasterTriangle>& triangles,
                    const std::vector<uint32_t>& list, const D3D9Rect& clip, int y0, int y1,
                    const D3D9PixelProgram& program, const D3D9BlendState& blend)
{
    thread_local SpanBuffers buffers;
    const bool quad = list.size() == 2 && samePlanes(triangles[list[0]], triangles[list[1]]);
    if (quad) {
        const D3D9RasterTriangle* pair[2] = {&triangles[list[0]], &triangles[list[1]]};
        D3D9RowRun runs[2];
        for (int y = std::max(y0, std::min(pair[0]->top, pair[1]->top));
             y <= std::min(y1, std::max(pair[0]->bottom, pair[1]->bottom)); ++y) {
            const int count = trianglesOnRow(pair, 2, true, clip, y, runs);
            for (int r = 0; r < count; ++r)
                shadeRow(bits + size_t(y) * pitch, format, *runs[r].triangle, y, runs[r].x0, runs[r].x1, program,
                         blend, buffers);
        }
        return;
    }
    for (uint32_t index : list) {
        const D3D9RasterTriangle& t = triangles[index];
        const int first = std::max(y0, t.top);
        const int last = std::min(y1, t.bottom);
        for (int y = first; y <= last; ++y) {
            int x0, x1;
            if (rowSpan(t, y, clip, &x0, &x1))
                shadeRow(bits + size_t(y) * pitch, format, t, y, x0, x1, program, blend, buffers);
        }
    }
}

D3D9Rect clampToTarget(const IDirect3DSurface9* target, const D3D9Rect& clipIn)
{
    D3D9Rect clip = clipIn;
    clip.left = std::max(clip.left, 0);
    clip.top = std::max(clip.top, 0);
    clip.right = std::min(clip.right, int32_t(target->width()));
    clip.bottom = std::min(clip.bottom, int32_t(target->height()));
    return clip;
}

}

void D3D9Rasterizer::drawTriangles(IDirect3DSurface9* target, const D3D9Rect& clipIn,
                                   const std::vector<D3D9RasterVertex>& vertices,
                                   const std::vector<uint32_t>& indices, const D3D9PixelProgram& program,
                                   const D3D9BlendState& blend)
{
    if (!target)
        return;
    const D3D9Rect clip = clampToTarget(target, clipIn);
    if (clip.isEmpty())
        return;
    uint8_t* const bits = target->bits();
    const int32_t pitch = target->pitch();
    const D3DFORMAT format = target->format();
    // Set the triangles up in parallel; the buffers are kept between draws.
    // (thread_local names inside the jobs would be the workers' own copies:
    // the jobs reach these through references.)
    thread_local std::vector<D3D9RasterTriangle> keptSetups;
    thread_local std::vector<uint8_t> keptValid;
    std::vector<D3D9RasterTriangle>& setups = keptSetups;
    std::vector<uint8_t>& valid = keptValid;
    const size_t count = indices.size() / 3;
    setups.resize(count);
    valid.assign(count, 0);
    const size_t chunk = 4096;
    D3D9ThreadPool::instance().run(int((count + chunk - 1) / chunk), [&](int c) {
        const size_t end = std::min(count, (size_t(c) + 1) * chunk);
        for (size_t t = size_t(c) * chunk; t < end; ++t) {
            const uint32_t a = indices[3 * t], b = indices[3 * t + 1], d = indices[3 * t + 2];
            if (a >= vertices.size() || b >= vertices.size() || d >= vertices.size())
                continue;
            valid[t] = setupTriangle(vertices[a], vertices[b], vertices[d], clip, &setups[t]) ? 1 : 0;
        }
    });
    std::vector<uint32_t> live;
    live.reserve(count);
    for (size_t t = 0; t < count; ++t)
        if (valid[t])
            live.push_back(uint32_t(t));
    const std::vector<D3D9RasterTriangle>& triangles = setups;
    if (live.empty())
        return;
    int top = clip.bottom, bottom = clip.top - 1;
    for (uint32_t t : live) {
        top = std::min(top, triangles[t].top);
        bottom = std::max(bottom, triangles[t].bottom);
    }
    const int rows = bottom - top + 1;
    const int threads = D3D9ThreadPool::instance().threadCount();
    const int bandRows = std::max(8, rows / std::max(1, threads * 4));
    const int bands = (rows + bandRows - 1) / bandRows;
    // Bin the triangles by band so a band only looks at what crosses it.
    std::vector<std::vector<uint32_t>> bins(bands);
    for (uint32_t i : live) {
        const int first = (triangles[i].top - top) / bandRows;
        const int last = (triangles[i].bottom - top) / bandRows;
        for (int b = first; b <= last; ++b)
            bins[b].push_back(i);
    }
    D3D9ThreadPool::instance().run(bands, [&](int band) {
        const int bandTop = top + band * bandRows;
        const int bandBottom = std::min(bottom, bandTop + bandRows - 1);
        shadeTriangles(bits, pitch, format, triangles, bins[band], clip, bandTop, bandBottom, program, blend);
    });
    target->touch();
}

bool D3D9Rasterizer::prepare(const IDirect3DSurface9* target, const D3D9Rect& clipIn,
                             const std::vector<D3D9RasterVertex>& vertices, const std::vector<uint32_t>& indices,
                             D3D9RasterDraw* draw)
{
    draw->clip = clampToTarget(target, clipIn);
    draw->triangles.clear();
    if (draw->clip.isEmpty())
        return false;
    draw->top = draw->clip.bottom;
    draw->bottom = draw->clip.top - 1;
    float left = float(draw->clip.right), right = float(draw->clip.left);
    // One allocation for a frame's thousands of small quads.
    draw->triangles.reserve(indices.size() / 3);
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        const uint32_t a = indices[t], b = indices[t + 1], d = indices[t + 2];
        if (a >= vertices.size() || b >= vertices.size() || d >= vertices.size())
            continue;
        D3D9RasterTriangle triangle;
        if (!setupTriangle(vertices[a], vertices[b], vertices[d], draw->clip, &triangle))
            continue;
        draw->top = std::min(draw->top, triangle.top);
        draw->bottom = std::max(draw->bottom, triangle.bottom);
        left = std::min({left, vertices[a].x, vertices[b].x, vertices[d].x});
        right = std::max({right, vertices[a].x, vertices[b].x, vertices[d].x});
        draw->triangles.push_back(triangle);
    }
    // Positions are finite here (setupTriangle refuses others), and held
    // to the clip before they become pixels.
    const float clipLeft = float(draw->clip.left), clipRight = float(draw->clip.right);
    draw->left = int(std::floor(std::clamp(left, clipLeft, clipRight)));
    draw->right = std::min(int(draw->clip.right) - 1, int(std::ceil(std::clamp(right, clipLeft, clipRight))));
    draw->quad = draw->triangles.size() == 2 && samePlanes(draw->triangles[0], draw->triangles[1]);
    return !draw->triangles.empty();
}

D3D9Span D3D9Rasterizer::runSpan(const D3D9RasterTriangle& t, int y, int x0, int x1)
{
    D3D9Span span;
    span.x = x0;
    span.y = y;
    span.count = x1 - x0 + 1;
    if (t.perspective)
        return span;
    span.linear = true;
    span.u0 = float(t.plane[0][0] + t.plane[0][1] * x0 + t.plane[0][2] * y);
    span.du = float(t.plane[0][1]);
    span.v0 = float(t.plane[1][0] + t.plane[1][1] * x0 + t.plane[1][2] * y);
    span.dv = float(t.plane[1][1]);
    return span;
}

int D3D9Rasterizer::rowRuns(const D3D9RasterDraw& draw, int y, D3D9RowRun* runs)
{
    const D3D9RasterTriangle* list[kMaxRunsPerRow];
    const int count = std::min(int(draw.triangles.size()), kMaxRunsPerRow);
    for (int k = 0; k < count; ++k)
        list[k] = &draw.triangles[size_t(k)];
    return trianglesOnRow(list, count, draw.quad, draw.clip, y, runs);
}

D3D9LinearRun D3D9Rasterizer::shadeRun(uint32_t* row, const D3D9RasterDraw& draw, const D3D9RowRun& run, int y,
                                       uint32_t* scratch, bool streams)
{
    thread_local SpanBuffers buffers;
    return shadeTriangleRun(reinterpret_cast<uint8_t*>(row), D3DFMT_A8R8G8B8, *run.triangle, y, run.x0, run.x1,
                            *draw.program, draw.blend, buffers, scratch, streams);
}

void D3D9Rasterizer::fillRect(IDirect3DSurface9* target, const D3D9Rect& rectIn, uint32_t argb)
{
    if (!target)
        return;
    const D3D9Rect rect = clampToTarget(target, rectIn);
    if (rect.isEmpty())
        return;
    const D3DFORMAT f = target->format();
    if (f == D3DFMT_G32R32F) {
        const D3D9Color c = D3D9Color::fromArgb(argb);
        for (int y = rect.top; y < rect.bottom; ++y) {
            float* row = reinterpret_cast<float*>(target->bits() + size_t(y) * target->pitch());
            for (int x = rect.left; x < rect.right; ++x) {
                row[2 * x] = c.r;
                row[2 * x + 1] = c.g;
            }
        }
        target->touch();
        return;
    }
    if (!is32Bit(f))
        return;
    uint8_t* const bits = target->bits();
    const int32_t pitch = target->pitch();
    const int rows = rect.height();
    const int bandRows = std::max(16, rows / 32);
    D3D9ThreadPool& pool = D3D9ThreadPool::instance();
    // A fill writes without reading: half a copy's work.
    const int threads = pool.threadsFor(int64_t(rows) * rect.width() / 2);
    pool.run((rows + bandRows - 1) / bandRows, [&](int band) {
        const int y0 = rect.top + band * bandRows;
        for (int y = y0; y < std::min(int(rect.bottom), y0 + bandRows); ++y) {
            uint32_t* row = reinterpret_cast<uint32_t*>(bits + size_t(y) * pitch);
            std::fill(row + rect.left, row + rect.right, argb);
        }
    }, threads);
    target->touch();
}

void D3D9Rasterizer::blendRow(uint32_t* row, const uint32_t* src, int n, bool opaque, const D3D9BlendState& blend)
{
    const bool replace = blend.replaces();
    const bool over = blend.blendsOver();
    if (opaque && (replace || over)) {
        D3D9PixelKernels::active().copyOpaque(row, src, n);
        return;
    }
    if (replace) {
        std::memcpy(row, src, size_t(n) * 4);
        return;
    }
    if (over) {
        D3D9PixelKernels::active().blendOver(row, src, n);
        return;
    }
    // Other factor pairs go through the float path.
    D3D9Color colors[256];
    for (int start = 0; start < n; start += 256) {
        const int count = std::min(256, n - start);
        for (int i = 0; i < count; ++i)
            colors[i] = D3D9Color::fromArgb(opaque ? src[start + i] | 0xFF000000u : src[start + i]);
        writeColorRow(reinterpret_cast<uint8_t*>(row + start), D3DFMT_A8R8G8B8, 0, count, colors, blend);
    }
}

void D3D9Rasterizer::writeBgra(IDirect3DSurface9* target, int x, int y, int n, const uint32_t* src,
                               const D3D9BlendState& blend)
{
    blendRow(reinterpret_cast<uint32_t*>(target->bits() + size_t(y) * target->pitch()) + x, src, n, false, blend);
    // A kept frame of the target must not stand for these pixels.
    target->touch();
}

void D3D9Rasterizer::writeColors(IDirect3DSurface9* target, int x, int y, int n, const D3D9Color* src,
                                 const D3D9BlendState& blend)
{
    writeColorRow(target->bits() + size_t(y) * target->pitch(), target->format(), x, n, src, blend);
    // A kept frame of the target must not stand for these pixels.
    target->touch();
}
