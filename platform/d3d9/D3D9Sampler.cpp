#include "d3d9/D3D9Sampler.h"

#include "d3d9/D3D9PixelKernels.h"
#include "d3d9/D3D9PlanarVideoSampler.h"
#include "d3d9/IDirect3DTexture9.h"

#include <cmath>
#include <algorithm>
#include <cstring>
#include <cstdint>
#include <vector>

namespace {
// floor() without a library call (baseline x86-64 has no rounding instruction).
inline int floorToInt(float x)
{
    const int i = int(x);
    return i - (x < float(i) ? 1 : 0);
}
}

D3D9Sampler::D3D9Sampler(IDirect3DSurface9* surface, D3DTEXTUREFILTERTYPE filter,
                         D3DTEXTUREADDRESS address)
    : m_filter(filter), m_address(address)
{
    if (!surface)
        return;
    m_surface = surface;
    m_width = int(surface->width());
    m_height = int(surface->height());
    m_format = surface->format();
    if (IDirect3DSurface9::isBlockFormat(m_format)) {
        m_bits = reinterpret_cast<const uint8_t*>(surface->decodedBgra());
        m_pitch = m_width * 4;
        m_texelBytes = 4;
        m_format = D3DFMT_A8R8G8B8;
        return;
    }
    m_texelBytes = IDirect3DSurface9::bytesPerTexel(m_format);
    if (m_format == D3DFMT_YV12 || m_format == D3DFMT_NV12 || m_format == D3DFMT_YUY2
        || m_format == D3DFMT_UYVY || m_texelBytes == 0)
        return;
    m_pitch = surface->pitch();
    m_bits = static_cast<const IDirect3DSurface9*>(surface)->pixelMemory();
}

void D3D9Sampler::settlePicture() const
{
    if (m_surface)
        m_surface->convertPicture();
}

D3D9Sampler D3D9Sampler::forTexture(IDirect3DTexture9* texture, D3DTEXTUREFILTERTYPE filter,
                                    D3DTEXTUREADDRESS address)
{
    return D3D9Sampler(texture ? texture->level0() : nullptr, filter, address);
}

int D3D9Sampler::addressX(int x) const
{
    if (m_address == D3DTADDRESS_WRAP) {
        x %= m_width;
        return x < 0 ? x + m_width : x;
    }
    return x < 0 ? 0 : (x >= m_width ? m_width - 1 : x);
}

int D3D9Sampler::addressY(int y) const
{
    if (m_address == D3DTADDRESS_WRAP) {
        y %= m_height;
        return y < 0 ? y + m_height : y;
    }
    return y < 0 ? 0 : (y >= m_height ? m_height - 1 : y);
}

D3D9Color D3D9Sampler::decode(const uint8_t* p) const
{
    constexpr float k = 1.0f / 255.0f;
    switch (m_format) {
    case D3DFMT_A8R8G8B8:
        return {p[2] * k, p[1] * k, p[0] * k, p[3] * k};
    case D3DFMT_X8R8G8B8:
        return {p[2] * k, p[1] * k, p[0] * k, 1.0f};
    case D3DFMT_L8:
        return {p[0] * k, p[0] * k, p[0] * k, 1.0f};
    case D3DFMT_A8L8:
        return {p[0] * k, p[0] * k, p[0] * k, p[1] * k};
    case D3DFMT_G32R32F: {
        float f[2];
        std::memcpy(f, p, sizeof f);
        return {f[0], f[1], 1.0f, 1.0f};
    }
    default:
        return {};
    }
}

const uint8_t* D3D9Sampler::texelBytes(int x, int y) const
{
    settlePicture();
    return settledTexelBytes(x, y);
}

const uint8_t* D3D9Sampler::settledTexelBytes(int x, int y) const
{
    return m_bits + size_t(addressY(y)) * m_pitch + size_t(addressX(x)) * m_texelBytes;
}

D3D9Color D3D9Sampler::texel(int x, int y) const
{
    settlePicture();
    return settledTexel(x, y);
}

D3D9Color D3D9Sampler::settledTexel(int x, int y) const
{
    return m_bits ? decode(settledTexelBytes(x, y)) : D3D9Color{};
}

D3D9Color D3D9Sampler::sample(float u, float v) const
{
    settlePicture();
    if (!m_bits)
        return {};
    const float x = u * float(m_width) - 0.5f;
    const float y = v * float(m_height) - 0.5f;
    if (m_filter != D3DTEXF_LINEAR)
        return settledTexel(int(std::floor(x + 0.5f)), int(std::floor(y + 0.5f)));
    const float fx0 = std::floor(x);
    const float fy0 = std::floor(y);
    const float fx = x - fx0;
    const float fy = y - fy0;
    const int x0 = int(fx0);
    const int y0 = int(fy0);
    const D3D9Color c00 = settledTexel(x0, y0);
    const D3D9Color c10 = settledTexel(x0 + 1, y0);
    const D3D9Color c01 = settledTexel(x0, y0 + 1);
    const D3D9Color c11 = settledTexel(x0 + 1, y0 + 1);
    const float w00 = (1 - fx) * (1 - fy), w10 = fx * (1 - fy), w01 = (1 - fx) * fy, w11 = fx * fy;
    return {c00.r * w00 + c10.r * w10 + c01.r * w01 + c11.r * w11,
            c00.g * w00 + c10.g * w10 + c01.g * w01 + c11.g * w11,
            c00.b * w00 + c10.b * w10 + c01.b * w01 + c11.b * w11,
            c00.a * w00 + c10.a * w10 + c01.a * w01 + c11.a * w11};
}

void D3D9Sampler::sampleSpan(const float* u, const float* v, int n, D3D9Color* out) const
{
    settlePicture();
    if (isBgra32()) {
        // Decode through the 8-bit path: exact for the 32-bit formats.
        uint32_t buffer[256];
        for (int start = 0; start < n; start += 256) {
            const int count = n - start < 256 ? n - start : 256;
            sampleSpanBgra(u + start, v + start, count, buffer);
            constexpr float k = 1.0f / 255.0f;
            for (int i = 0; i < count; ++i) {
                const uint32_t c = buffer[i];
                out[start + i] = {float((c >> 16) & 255) * k, float((c >> 8) & 255) * k,
                                  float(c & 255) * k, float(c >> 24) * k};
            }
        }
        return;
    }
    for (int i = 0; i < n; ++i)
        out[i] = sample(u[i], v[i]);
}

bool D3D9Sampler::sampleSpanBgra(const float* u, const float* v, int n, uint32_t* out) const
{
    settlePicture();
    if (!isBgra32())
        return false;
    const bool opaque = m_format == D3DFMT_X8R8G8B8;
    const float w = float(m_width);
    const float h = float(m_height);
    const uint32_t alphaOr = opaque ? 0xFF000000u : 0u;
    if (m_filter != D3DTEXF_LINEAR) {
        for (int i = 0; i < n; ++i) {
            const int x = addressX(floorToInt(u[i] * w));
            const int y = addressY(floorToInt(v[i] * h));
            uint32_t c;
            std::memcpy(&c, m_bits + size_t(y) * m_pitch + size_t(x) * 4, 4);
            out[i] = c | alphaOr;
        }
        return true;
    }
    if (copyAligned(u, v, n, out))
        return true;
    if (m_address != D3DTADDRESS_WRAP) {
        sampleClamped(u, v, n, alphaOr, out);
        return true;
    }
    for (int i = 0; i < n; ++i) {
        // 8 fractional bits, as hardware filtering does.
        const int fxFixed = floorToInt((u[i] * w - 0.5f) * 256.0f + 0.5f);
        const int fyFixed = floorToInt((v[i] * h - 0.5f) * 256.0f + 0.5f);
        const int x0 = fxFixed >> 8, y0 = fyFixed >> 8;
        const uint8_t* rowA = m_bits + size_t(addressY(y0)) * m_pitch;
        const uint8_t* rowB = m_bits + size_t(addressY(y0 + 1)) * m_pitch;
        const int xa = addressX(x0), xb = addressX(x0 + 1);
        uint32_t c00, c10, c01, c11;
        std::memcpy(&c00, rowA + size_t(xa) * 4, 4);
        std::memcpy(&c10, rowA + size_t(xb) * 4, 4);
        std::memcpy(&c01, rowB + size_t(xa) * 4, 4);
        std::memcpy(&c11, rowB + size_t(xb) * 4, 4);
        out[i] = D3D9PixelKernels::bilinearTexel(c00 | alphaOr, c10 | alphaOr, c01 | alphaOr, c11 | alphaOr,
                                                 uint32_t(fxFixed & 255), uint32_t(fyFixed & 255));
    }
    return true;
}

void D3D9Sampler::sampleClamped(const float* u, const float* v, int n, uint32_t alphaOr, uint32_t* out) const
{
    const float w = float(m_width), h = float(m_height);
    const D3D9BgraPicture picture{m_bits, int32_t(m_pitch), m_width - 1, m_height - 1};
    // The SIMD sets address texels by 32-bit offsets; a larger picture is
    // sampled by the scalar set.
    const bool fitsOffsets = uint64_t(m_pitch) * uint64_t(m_height) <= uint64_t(INT32_MAX);
    const D3D9PixelKernels& kernels = fitsOffsets ? D3D9PixelKernels::active() : D3D9PixelKernels::scalar();
    // The texel coordinates in blocks, then sampled by the kernels.
    constexpr int kBlock = 256;
    int32_t fx[kBlock], fy[kBlock];
    for (int start = 0; start < n; start += kBlock) {
        const int count = std::min(kBlock, n - start);
        for (int i = 0; i < count; ++i) {
            fx[i] = floorToInt((u[start + i] * w - 0.5f) * 256.0f + 0.5f);
            fy[i] = floorToInt((v[start + i] * h - 0.5f) * 256.0f + 0.5f);
        }
        kernels.bilinearClamped(out + start, picture, fx, fy, count, alphaOr);
    }
}

void D3D9Sampler::sampleSpanChannel(const float* u, const float* v, int n, int channel, uint8_t* out) const
{
    settlePicture();
    if (!m_bits || (m_format != D3DFMT_L8 && m_format != D3DFMT_A8L8) || channel >= m_texelBytes) {
        std::memset(out, 0, size_t(n));
        return;
    }
    if (n <= 0)
        return;
    const float w = float(m_width) * 256.0f, h = float(m_height) * 256.0f;
    const int step = m_texelBytes;
    const int lastX = m_width - 1;
    const bool clamp = m_address != D3DTADDRESS_WRAP;
    // Runs of one texture row (every axis-aligned draw) look their rows up once.
    if (clamp && v[0] == v[n - 1]) {
        const int fy = floorToInt(v[0] * h - 128.0f + 0.5f);
        const int y0 = fy >> 8, ay = fy & 255;
        const uint8_t* rowA = m_bits + size_t(addressY(y0)) * m_pitch + channel;
        const uint8_t* rowB = m_bits + size_t(addressY(y0 + 1)) * m_pitch + channel;
        for (int i = 0; i < n; ++i) {
            const int fx = floorToInt(u[i] * w - 128.0f + 0.5f);
            const int x0 = fx >> 8, ax = fx & 255;
            const int xa = std::min(std::max(x0, 0), lastX) * step;
            const int xb = std::min(std::max(x0 + 1, 0), lastX) * step;
            const int top = rowA[xa] * (256 - ax) + rowA[xb] * ax;
            const int bottom = rowB[xa] * (256 - ax) + rowB[xb] * ax;
            out[i] = uint8_t((top * (256 - ay) + bottom * ay + 32768) >> 16);
        }
        return;
    }
    for (int i = 0; i < n; ++i) {
        const int fx = floorToInt(u[i] * w - 128.0f + 0.5f);
        const int fy = floorToInt(v[i] * h - 128.0f + 0.5f);
        const int x0 = fx >> 8, y0 = fy >> 8;
        const int ax = fx & 255, ay = fy & 255;
        const uint8_t* rowA = m_bits + size_t(addressY(y0)) * m_pitch + channel;
        const uint8_t* rowB = m_bits + size_t(addressY(y0 + 1)) * m_pitch + channel;
        const int xa = addressX(x0) * step, xb = addressX(x0 + 1) * step;
        const int top = rowA[xa] * (256 - ax) + rowA[xb] * ax;
        const int bottom = rowB[xa] * (256 - ax) + rowB[xb] * ax;
        out[i] = uint8_t((top * (256 - ay) + bottom * ay + 32768) >> 16);
    }
}

bool D3D9Sampler::texelStart(const D3D9Span& span, int width, int height, int* x, int* y, float slack)
{
    // Within the slack of the centres the row is exactly what filtering would give.
    const int n = span.count;
    if (!span.linear || n <= 0)
        return false;
    const float w = float(width), h = float(height);
    const float x0 = span.u0 * w - 0.5f, y0 = span.v0 * h - 0.5f;
    const float rx = std::round(x0), ry = std::round(y0);
    const float xn = (span.u0 + span.du * float(n - 1)) * w - 0.5f;
    const float yn = (span.v0 + span.dv * float(n - 1)) * h - 0.5f;
    if (!(std::fabs(x0 - rx) <= slack && std::fabs(y0 - ry) <= slack && std::fabs(xn - (rx + float(n - 1))) <= slack
          && std::fabs(yn - ry) <= slack))
        return false;
    if (rx < 0.0f || ry < 0.0f || rx + float(n) > w || ry >= h)
        return false;
    *x = int(rx);
    *y = int(ry);
    return true;
}

D3D9LinearRun D3D9Sampler::texelRow(const D3D9Span& span) const
{
    settlePicture();
    int x = 0, y = 0;
    if (!isBgra32() || !texelStart(span, m_width, m_height, &x, &y))
        return {};
    const uint8_t* row = m_bits + size_t(y) * m_pitch + size_t(x) * 4;
    return {reinterpret_cast<const uint32_t*>(row), m_format == D3DFMT_X8R8G8B8};
}

const D3D9RunTaps& D3D9Sampler::runTaps(int width, const D3D9Span& span)
{
    thread_local D3D9RunTaps columns;
    const int n = span.count;
    if (columns.width == width && columns.count == n && columns.u0 == span.u0 && columns.du == span.du)
        return columns;
    columns = {width, n, span.u0, span.du, std::vector<D3D9Tap>(size_t(n)), width + 1, 0, {}};
    const float w = float(width);
    for (int i = 0; i < n; ++i) {
        const int fx = floorToInt(((span.u0 + span.du * float(i)) * w - 0.5f) * 256.0f + 0.5f);
        const int x0 = fx >> 8;
        D3D9Tap& t = columns.taps[size_t(i)];
        if (x0 < -1 || x0 >= width - 1) {
            t = {x0 < -1 ? 0 : width, 256, 0};
        } else {
            t = {x0 + 1, int16_t(256 - (fx & 255)), int16_t(fx & 255)};
        }
        columns.first = std::min(columns.first, int(t.index));
        columns.last = std::max(columns.last, int(t.index) + 1);
    }
    columns.stride = strideOf(columns.taps, width);
    return columns;
}

D3D9RunTaps::Stride D3D9Sampler::strideOf(const std::vector<D3D9Tap>& taps, int width)
{
    // Entry k of the filtered row is texel k - 1: entries 1 .. width read
    // texels of the picture, not its repeated edges.
    const int n = int(taps.size());
    if (n < 2 || taps[0].index < 1)
        return {};
    const int step = taps[1].index - taps[0].index;
    if (step <= 0 || taps[0].index + step * (n - 1) + (taps[0].right != 0 ? 1 : 0) > width)
        return {};
    for (int i = 0; i < n; ++i) {
        const D3D9Tap& t = taps[size_t(i)];
        if (t.index != taps[0].index + step * i || t.left != taps[0].left || t.right != taps[0].right)
            return {};
    }
    return {taps[0].index - 1, step, taps[0]};
}

void D3D9Sampler::repeatEdges(uint16_t* filtered, const D3D9RunTaps& taps, int width)
{
    if (taps.first == 0)
        std::copy_n(filtered + 4, 4, filtered);
    if (taps.last == width + 1)
        std::copy_n(filtered + 4 * size_t(width), 4, filtered + 4 * size_t(width + 1));
}

int D3D9Sampler::rowPosition(const D3D9Span& span, int height)
{
    return floorToInt((span.v0 * float(height) - 0.5f) * 256.0f + 0.5f);
}

const D3D9PlanarPicture* D3D9Sampler::heldPicture() const
{
    return m_surface ? m_surface->heldPicture() : nullptr;
}

D3D9LinearRun D3D9Sampler::linearRun(const D3D9Span& span, uint32_t* scratch) const
{
    if (const D3D9PlanarPicture* picture = heldPicture()) {
        const D3D9LinearRun run = D3D9PlanarVideoSampler::linearRun(*picture, m_filter == D3DTEXF_LINEAR, span, scratch);
        if (run.pixels)
            return run;
    }
    const D3D9LinearRun row = texelRow(span);
    const int n = span.count;
    if (row.pixels || !span.linear || span.dv != 0.0f || !isBgra32() || m_filter != D3DTEXF_LINEAR
        || m_address == D3DTADDRESS_WRAP || n <= 0)
        return row;
    // The taps depend only on the run's u and the picture's width.
    const D3D9RunTaps& columns = runTaps(m_width, span);
    const int fy = rowPosition(span, m_height);
    const uint32_t* rowA = reinterpret_cast<const uint32_t*>(m_bits + size_t(addressY(fy >> 8)) * m_pitch);
    const uint32_t* rowB = reinterpret_cast<const uint32_t*>(m_bits + size_t(addressY((fy >> 8) + 1)) * m_pitch);
    thread_local std::vector<uint16_t> filtered;
    filtered.resize(size_t(m_width + 2) * 4);
    // Picture texels first - 1 .. last - 1, and the repeated edges in use.
    const int from = std::max(0, columns.first - 1), to = std::min(m_width, columns.last);
    const D3D9PixelKernels& k = D3D9PixelKernels::active();
    k.lerpRows(filtered.data() + 4 * size_t(from + 1), rowA + from, rowB + from, fy & 255, to - from);
    repeatEdges(filtered.data(), columns, m_width);
    k.filterTaps(scratch, filtered.data(), columns.taps.data(), n);
    return {scratch, m_format == D3DFMT_X8R8G8B8};
}

D3D9LinearRun D3D9Sampler::heldPictureRun(const D3D9Span& span, uint32_t* scratch, const D3D9YuvMatrix& matrix) const
{
    const D3D9PlanarPicture* picture = heldPicture();
    if (!picture)
        return {};
    return D3D9PlanarVideoSampler::linearRun(*picture, m_filter == D3DTEXF_LINEAR, span, scratch, &matrix);
}

bool D3D9Sampler::copyAligned(const float* u, const float* v, int n, uint32_t* out) const
{
    settlePicture();
    // A run that lands on texel centres one texel apart is a copy of a row.
    if (n <= 0)
        return false;
    const float w = float(m_width), h = float(m_height);
    const float x0 = u[0] * w - 0.5f;
    const float y0 = v[0] * h - 0.5f;
    const float rx = std::round(x0), ry = std::round(y0);
    if (std::fabs(x0 - rx) > 1e-3f || std::fabs(y0 - ry) > 1e-3f)
        return false;
    if (n > 1 && (std::fabs((u[n - 1] - u[0]) * w - float(n - 1)) > 1e-2f || std::fabs((v[n - 1] - v[0]) * h) > 1e-3f
                  || std::fabs((u[n / 2] - u[0]) * w - float(n / 2)) > 1e-2f))
        return false;
    const int tx = int(rx), ty = int(ry);
    if (tx < 0 || ty < 0 || tx + n > m_width || ty >= m_height)
        return false;
    std::memcpy(out, m_bits + size_t(ty) * m_pitch + size_t(tx) * 4, size_t(n) * 4);
    if (m_format == D3DFMT_X8R8G8B8)
        for (int i = 0; i < n; ++i)
            out[i] |= 0xFF000000u;
    return true;
}
