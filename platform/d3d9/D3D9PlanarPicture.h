#pragma once
// A picture of 4:2:0 or 4:2:2 planar video in memory the device does not
// own (a decoded frame), which a 32-bit surface can hold in place of its
// pixels until something reads them: drawing reads the planes directly, and
// only the pixels drawn are converted. Pixel i of row r takes Y[r][i] and
// the chroma sample i / 2 of chroma row (r / 2) x chromaRowStep: 4:2:0
// frames step 1, 4:2:2 frames 2 (their chroma rows of even index), as the
// upload's own conversion reads them.
#include <cstddef>
#include <cstdint>
#include <memory>

struct D3D9PlanarPicture {
    const uint8_t* plane[3] = {};  // Y, U, V
    int32_t pitch[3] = {};
    int width = 0, height = 0;  // of the luma plane
    int chromaRowStep = 1;
    std::shared_ptr<const void> owner;  // keeps the planes alive

    // Even sizes, planes present and rows in order (positive pitches).
    bool valid() const;
    const uint8_t* lumaRow(int r) const { return plane[0] + ptrdiff_t(r) * pitch[0]; }
    const uint8_t* chromaRow(int which, int r) const
    {
        return plane[which] + ptrdiff_t(r / 2) * chromaRowStep * pitch[which];
    }
    // Rows first .. end - 1 converted to BGRA (alpha 255) into 32-bit rows.
    void convertRows(uint8_t* bits, int32_t bitsPitch, int first, int end) const;
};
