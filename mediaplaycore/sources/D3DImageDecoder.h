#pragma once
// Pictures decoded by D3DX onto the renderer's Direct3D device: not available
// here, so the frame sequence never chooses it.
#include "sources/UnavailableImageDecoder.h"

class D3DImageDecoder : public UnavailableImageDecoder {
public:
    D3DImageDecoder() : UnavailableImageDecoder("D3DImageDecoder") {}
};
