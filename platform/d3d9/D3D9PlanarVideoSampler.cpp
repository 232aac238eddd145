#include "d3d9/D3D9PlanarVideoSampler.h"

#include <algorithm>
#include <vector>

namespace {

D3D9LinearRun texelRow(const D3D9PlanarPicture& picture, int x, int y, int n, const D3D9YuvMatrix* matrix,
                       bool streams, uint32_t* scratch)
{
    const uint8_t* luma = picture.lumaRow(y) + x;
    const uint8_t* u = picture.chromaRow(1, y) + x / 2;
    const uint8_t* v = picture.chromaRow(2, y) + x / 2;
    int done = 0;
    if (x % 2 == 1) {
        // The run starts on the second texel of a chroma sample.
        scratch[0] = matrix ? matrix->pixel(luma[0], u[0], v[0]) : D3D9PixelKernels::yuvToBgra(luma[0], u[0], v[0]);
        ++luma, ++u, ++v;
        done = 1;
    }
    const D3D9PixelKernels& k = D3D9PixelKernels::active();
    if (matrix && streams && k.planarYuvToBgraWithStreamed)
        k.planarYuvToBgraWithStreamed(scratch + done, luma, u, v, n - done, *matrix);
    else if (matrix)
        k.planarYuvToBgraWith(scratch + done, luma, u, v, n - done, *matrix);
    else if (streams && k.planarYuvToBgraStreamed)
        k.planarYuvToBgraStreamed(scratch + done, luma, u, v, n - done);
    else
        k.planarYuvToBgra(scratch + done, luma, u, v, n - done);
    return {scratch, true, true};
}

// The rows a vertical pass at fy blends, from luma texel x (even) on.
D3D9PlanarRows rowsAt(const D3D9PlanarPicture& picture, int fy, int x)
{
    const int last = picture.height - 1;
    // A row on texel centres weighs the next row 0: it is not read.
    const int top = std::clamp(fy >> 8, 0, last);
    const int bottom = (fy & 255) == 0 ? top : std::clamp((fy >> 8) + 1, 0, last);
    return {{picture.lumaRow(top) + x, picture.lumaRow(bottom) + x},
            {picture.chromaRow(1, top) + x / 2, picture.chromaRow(1, bottom) + x / 2},
            {picture.chromaRow(2, top) + x / 2, picture.chromaRow(2, bottom) + x / 2}};
}

D3D9LinearRun filteredRow(const D3D9PlanarPicture& picture, const D3D9Span& span, const D3D9YuvMatrix* matrix,
                          uint32_t* scratch)
{
    const int width = picture.width;
    const D3D9RunTaps& taps = D3D9Sampler::runTaps(width, span);
    const int fy = D3D9Sampler::rowPosition(span, picture.height);
    const D3D9PixelKernels& k = D3D9PixelKernels::active();
    const D3D9RunTaps::Stride& stride = taps.stride;
    if (stride.step == 2 && stride.start % 2 == 0 && stride.weights.right == 128 && (fy & 255) == 128) {
        // Halfway between rows and the texel pairs of chroma samples: the
        // mean of four luma texels and two chroma samples, in one pass.
        const D3D9PlanarRows rows = rowsAt(picture, fy, stride.start);
        if (matrix && span.streams && k.halvePlanarRowsWithStreamed)
            k.halvePlanarRowsWithStreamed(scratch, rows, span.count, *matrix);
        else if (matrix)
            k.halvePlanarRowsWith(scratch, rows, span.count, *matrix);
        else if (span.streams && k.halvePlanarRowsStreamed)
            k.halvePlanarRowsStreamed(scratch, rows, span.count);
        else
            k.halvePlanarRows(scratch, rows, span.count);
        return {scratch, true, true};
    }
    if (k.picksByShuffle && stride.step == 3 && stride.weights.right == 0 && (fy & 255) == 0) {
        // On the centres of every third texel and row: the texels themselves.
        const int row = std::clamp(fy >> 8, 0, picture.height - 1), x = stride.start;
        const uint8_t *y = picture.lumaRow(row) + x, *u = picture.chromaRow(1, row) + x / 2,
                      *v = picture.chromaRow(2, row) + x / 2;
        if (matrix && span.streams && k.pickThirdsPlanarWithStreamed)
            k.pickThirdsPlanarWithStreamed(scratch, y, u, v, x % 2, span.count, *matrix);
        else if (matrix)
            k.pickThirdsPlanarWith(scratch, y, u, v, x % 2, span.count, *matrix);
        else if (span.streams && k.pickThirdsPlanarStreamed)
            k.pickThirdsPlanarStreamed(scratch, y, u, v, x % 2, span.count);
        else
            k.pickThirdsPlanar(scratch, y, u, v, x % 2, span.count);
        return {scratch, true, true};
    }
    thread_local std::vector<uint16_t> filtered;
    filtered.resize(size_t(width + 2) * 4);
    // Picture texels first - 1 .. last - 1 from an even one (a chroma
    // sample's first), and the repeated edges in use.
    const int from = std::max(0, taps.first - 1) & ~1, to = std::min(width, taps.last);
    k.lerpPlanarRows(filtered.data() + 4 * size_t(from + 1), rowsAt(picture, fy, from), fy & 255, to - from);
    D3D9Sampler::repeatEdges(filtered.data(), taps, width);
    k.filterTaps(scratch, filtered.data(), taps.taps.data(), span.count);
    if (matrix)
        k.yuvPixelsToBgraWith(scratch, scratch, span.count, *matrix);
    else
        k.yuvPixelsToBgra(scratch, scratch, span.count);
    return {scratch, true, true};
}

}

D3D9PlanarVideoSampler::D3D9PlanarVideoSampler(const D3D9Sampler& y, const D3D9Sampler& u, const D3D9Sampler& v)
{
    auto plane = [](const D3D9Sampler& s) {
        return s.valid() && s.format() == D3DFMT_L8 && s.address() != D3DTADDRESS_WRAP;
    };
    if (!(plane(y) && plane(u) && plane(v) && u.width() == v.width() && u.height() == v.height()
          && y.width() == 2 * u.width() && y.height() == 2 * u.height()))
        return;
    const D3D9Sampler* planes[3] = {&y, &u, &v};
    for (int k = 0; k < 3; ++k) {
        m_picture.plane[k] = planes[k]->row(0);
        m_picture.pitch[k] = planes[k]->pitch();
    }
    m_picture.width = y.width();
    m_picture.height = y.height();
    m_linear = y.filter() == D3DTEXF_LINEAR && u.filter() == D3DTEXF_LINEAR && v.filter() == D3DTEXF_LINEAR;
    m_suits = m_picture.valid();
}

void D3D9PlanarVideoSampler::texelRun(const D3D9PlanarPicture& picture, int x, int y, int n, uint32_t* row,
                                      const D3D9YuvMatrix* matrix, bool streams)
{
    texelRow(picture, x, y, n, matrix, streams, row);
}

D3D9LinearRun D3D9PlanarVideoSampler::linearRun(const D3D9Span& span, uint32_t* scratch) const
{
    return m_suits ? linearRun(m_picture, m_linear, span, scratch) : D3D9LinearRun{};
}

D3D9LinearRun D3D9PlanarVideoSampler::linearRun(const D3D9PlanarPicture& picture, bool linearFilter,
                                                const D3D9Span& span, uint32_t* scratch, const D3D9YuvMatrix* matrix)
{
    if (!span.linear || span.count <= 0 || !picture.valid())
        return {};
    int x = 0, y = 0;
    if (D3D9Sampler::texelStart(span, picture.width, picture.height, &x, &y))
        return texelRow(picture, x, y, span.count, matrix, span.streams, scratch);
    if (span.dv != 0.0f || !linearFilter)
        return {};
    return filteredRow(picture, span, matrix, scratch);
}
