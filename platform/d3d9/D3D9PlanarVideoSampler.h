#pragma once
// Reads planar video along the linear runs of axis-aligned draws straight
// into BGRA: a run one texel apart on texel centres is converted row for
// row; a scaled run blends the planes' rows, filters the texels and
// converts only the pixels drawn. So a picture drawn smaller costs the
// conversion of what shows, not of every decoded pixel.
//
// Each chroma sample covers its two luma columns and rows, as the upload's
// own conversion reads it, and is filtered with the luma it covers.
#include "d3d9/D3D9PlanarPicture.h"
#include "d3d9/D3D9Sampler.h"

class D3D9PlanarVideoSampler {
public:
    // Three single-channel planes: luma, then U and V at half its width and height.
    D3D9PlanarVideoSampler(const D3D9Sampler& y, const D3D9Sampler& u, const D3D9Sampler& v);

    // The run's pixels (opaque), or none when the planes or the run do not
    // suit: sizes that are not 2:1, wrapped addressing, a run across rows,
    // a scaled run without linear filtering.
    D3D9LinearRun linearRun(const D3D9Span& span, uint32_t* scratch) const;
    // The same over a picture a surface holds (valid or not), converted
    // with `matrix` when given (colour adjustments folded into the
    // conversion), else with yuvToBgra's and its 2:1 / 3:1 / filtered kin.
    static D3D9LinearRun linearRun(const D3D9PlanarPicture& picture, bool linearFilter, const D3D9Span& span,
                                   uint32_t* scratch, const D3D9YuvMatrix* matrix = nullptr);

    // Row y of the picture from texel x on, n texels one to one (the texel
    // run linearRun takes on texel centres), into `row`.
    static void texelRun(const D3D9PlanarPicture& picture, int x, int y, int n, uint32_t* row,
                         const D3D9YuvMatrix* matrix, bool streams);

private:
    D3D9PlanarPicture m_picture;
    bool m_linear = false;
    bool m_suits = false;
};
