#include "d3d9/D3D9HeldPictureRows.h"

#include "d3d9/D3D9PlanarVideoSampler.h"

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
