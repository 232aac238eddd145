#pragma once
// A picture copied out of a caller's MEMORY_IMAGE_INFO, after checking that
// its size is sane, and the frame form in which the renderer uploads it.
#include "comlite/OvComTypes.h"
#include "interfaces/PlayerTypes.h"

#include <cstdint>
#include <vector>

struct AVFrame;
class PictureFramePool;

struct OvPicture {
    int32_t width = 0;
    int32_t height = 0;
    int32_t bytesPerPixel = 0;
    std::vector<uint8_t> pixels;

    bool empty() const { return pixels.empty(); }
};

namespace OvPictureCopy {
// Largest side accepted for a picture handed in by the host.
constexpr int32_t kMaxSide = 16384;

// Copies width x height x bytesPerPixel bytes from info into out (into the
// storage out already has, where it is large enough). S_OK with an empty
// picture for a null pixel pointer; E_INVALIDARG (logged, out emptied) for
// sizes that are not positive, too large, overflowing, or larger than
// info->dataSize says.
HRESULT copyFrom(const MEMORY_IMAGE_INFO& info, int32_t bytesPerPixel, const char* what,
                 OvPicture* out);

// A reference-counted frame holding a copy of the picture (BGRA for 4 bytes
// per pixel, the two-float map form for 8); the renderer takes it over.
AVFrame* makeFrame(const OvPicture& picture);
// The same in a buffer of the pool (for BGRA pictures): a picture handed in
// anew at one size (a cover mask on every move of a vertex drag) reuses the
// memory the renderer let go of, without a fresh 8 MB block's page faults.
AVFrame* makeFrame(const OvPicture& picture, PictureFramePool* pool);
}
