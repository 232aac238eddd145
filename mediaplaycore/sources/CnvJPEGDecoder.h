#pragma once
// JPEG pictures decoded by nvJPEG on a CUDA graphics card: not available here;
// JPEG goes through libjpeg-turbo instead.
#include "sources/UnavailableImageDecoder.h"

class CnvJPEGDecoder : public UnavailableImageDecoder {
public:
    CnvJPEGDecoder() : UnavailableImageDecoder("CnvJPEGDecoder") {}
};
