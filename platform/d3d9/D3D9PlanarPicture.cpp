#include "d3d9/D3D9PlanarPicture.h"

#include "d3d9/D3D9PixelKernels.h"

bool D3D9PlanarPicture::valid() const
{
    return plane[0] && plane[1] && plane[2] && width > 0 && height > 0 && width % 2 == 0 && height % 2 == 0
        && pitch[0] >= width && pitch[1] >= width / 2 && pitch[2] >= width / 2 && (chromaRowStep == 1 || chromaRowStep == 2);
}

void D3D9PlanarPicture::convertRows(uint8_t* bits, int32_t bitsPitch, int first, int end) const
{
    const D3D9PixelKernels& kernels = D3D9PixelKernels::active();
    for (int r = first; r < end; ++r)
        kernels.planarYuvToBgra(reinterpret_cast<uint32_t*>(bits + ptrdiff_t(r) * bitsPitch), lumaRow(r),
                                chromaRow(1, r), chromaRow(2, r), width);
}
