#pragma once
// Makes a picture decoder by its type number, handed the renderer.
#include "sources/IImageDecoder.h"

// Null for an unknown type.
ImageDecoderPtr createImageDecoder(int32_t type, const std::shared_ptr<IVideoRender>& renderer);
