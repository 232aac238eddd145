#include "d3d9/D3D9HeldPictureRows.h"

#include "d3d9/D3D9PlanarVideoSampler.h"
#include "d3d9/D3D9Sampler.h"

D3D9HeldPictureRows::D3D9HeldPictureRows(const D3D9RasterDraw* draw)
    : m_draw(draw)
{
    const D3D9PixelProgram* program = draw ? draw->program.get() : nullptr;
    if (!program || !(draw->blend.replaces() || draw->blend.blendsOver()) || !program->shadesOpaque()
        || program->usesVertexColor())
        return;
    m_passed = program->passedPicture();
}

bool D3D9HeldPictureRows::writeRow(uint32_t* row, int width, int y, bool streams) const
{
    if (!m_passed.picture || y < m_draw->top || y > m_draw->bottom)
        return false;
    D3D9RowRun runs[D3D9Rasterizer::kMaxRunsPerRow];
    if (D3D9Rasterizer::rowRuns(*m_draw, y, runs) != 1 || runs[0].x0 != 0 || runs[0].x1 != width - 1)
        return false;
    D3D9Span span = D3D9Rasterizer::runSpan(*runs[0].triangle, y, 0, width - 1);
    span.streams = streams;
    // The run goes where the composer would shade it: straight into the row.
    const D3D9LinearRun run =
        D3D9PlanarVideoSampler::linearRun(*m_passed.picture, m_passed.linearFilter, span, row, m_passed.matrix);
    return run.pixels == row;
}

bool D3D9HeldPictureRows::texelRowAt(int width, int y, float slack, int* x, int* row) const
{
    D3D9RowRun runs[D3D9Rasterizer::kMaxRunsPerRow];
    if (D3D9Rasterizer::rowRuns(*m_draw, y, runs) != 1 || runs[0].x0 != 0 || runs[0].x1 != width - 1)
        return false;
    const D3D9Span span = D3D9Rasterizer::runSpan(*runs[0].triangle, y, 0, width - 1);
    const D3D9PlanarPicture& picture = *m_passed.picture;
    return picture.valid() && D3D9Sampler::texelStart(span, picture.width, picture.height, x, row, slack);
}

bool D3D9HeldPictureRows::writeRows(uint8_t* bits, int32_t pitch, int width, int y0, int y1, bool streams) const
{
    const int last = y1 - 1;
    // One triangle or a quad is convex: covering the band's first and last
    // rows whole, it covers the rows between. Its texture coordinates are
    // affine in y, so rows between lie no further from the texel centres
    // than the ends do. Ends within a quarter of the slack leave the rest
    // for the float rounding of each row's own coordinates (under 1/2000
    // texel in a picture up to 4096 texels a side), so every row between
    // is the texel row writeRow would read for it.
    constexpr int kLargestSide = 4096;
    if (!m_passed.picture || y0 < m_draw->top || last > m_draw->bottom || y0 > last
        || !(m_draw->quad || m_draw->triangles.size() == 1) || m_passed.picture->width > kLargestSide
        || m_passed.picture->height > kLargestSide)
        return false;
    constexpr float kEndSlack = D3D9Sampler::kTexelSlack / 4;
    int x = 0, first = 0, lastX = 0, lastRow = 0;
    if (!texelRowAt(width, y0, kEndSlack, &x, &first) || !texelRowAt(width, last, kEndSlack, &lastX, &lastRow)
        || lastX != x || lastRow - first != last - y0)
        return false;
    for (int y = y0; y <= last; ++y)
        D3D9PlanarVideoSampler::texelRun(*m_passed.picture, x, first + (y - y0), width,
                                         reinterpret_cast<uint32_t*>(bits + size_t(y) * pitch), m_passed.matrix,
                                         streams);
    return true;
}
