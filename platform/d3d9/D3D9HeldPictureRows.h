#pragma once
// Rows of a composition that one opaque draw of held planar video covers
// whole (a layer shown over the full output, the common case of a show):
// each is read from the picture straight into the target row, as the row
// composer would shade it there, without the composer's fill, layer stack
// and program calls per row. Pixels are the composer's, bit for bit; a row
// the draw does not cover whole, or whose run the picture cannot give
// (a perspective draw, a picture that no longer suits), is left to it.
#include "d3d9/D3D9Rasterizer.h"

#include <cstdint>

class D3D9HeldPictureRows {
public:
    // For a draw that hides what lies under it where it covers a row (an
    // opaque program, replacing or blending over) and passes a held planar
    // picture on as it reads it; for any other draw, or none, nothing suits.
    explicit D3D9HeldPictureRows(const D3D9RasterDraw* draw);

    // Writes row y (width pixels) when the draw covers it whole and the
    // picture gives its run; false when the row must be composed.
    // streams: as D3D9Span::streams (the caller fences).
    bool writeRow(uint32_t* row, int width, int y, bool streams) const;
    // Writes rows y0 .. y1 - 1 (rows of `pitch` bytes from `bits`) at once
    // when the draw takes each whole, one to one from consecutive picture
    // rows: false, with nothing written, when the band is to go row by row.
    bool writeRows(uint8_t* bits, int32_t pitch, int width, int y0, int y1, bool streams) const;

private:
    // The picture's first texel and row for target row y when the draw
    // covers the row whole on texel centres within `slack`.
    bool texelRowAt(int width, int y, float slack, int* x, int* row) const;

    const D3D9RasterDraw* m_draw = nullptr;
    D3D9PassedPicture m_passed;
};
