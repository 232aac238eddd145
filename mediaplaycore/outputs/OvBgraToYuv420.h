#pragma once
// BGRA pictures to the 4:2:0 planes an encoder takes: BT.601, limited range,
// in fixed point (coefficients x 2^15, rounded once). The chroma of each
// 2 x 2 block is the mean of the two pixels of its lower row, what
// sws_scale's point filter made of such pictures before. The vector rows
// (SSE2, and AVX2 where the processor has it) give exactly what the scalar
// rows give.
#include <cstdint>

class OvBgraToYuv420 {
public:
    enum class Rows { Scalar, Sse2, Avx2 };

    // Converts a picture of width x height BGRA pixels, `pitch` bytes a row,
    // into Y, U and V planes of those strides (chroma (width + 1) / 2 by
    // (height + 1) / 2), with the best rows of this processor.
    static void convert(const uint8_t* bgra, int pitch, int width, int height, uint8_t* const planes[3],
                        const int strides[3]);

    // The best rows this processor runs.
    static Rows best();
    // One row's luma: `count` pixels.
    static void lumaRow(Rows rows, const uint8_t* bgra, uint8_t* y, int count);
    // One row's chroma from the pixel pairs (0 1), (2 3) ... of a row of
    // `width` pixels: (width + 1) / 2 samples.
    static void chromaRow(Rows rows, const uint8_t* bgra, uint8_t* u, uint8_t* v, int width);
};
