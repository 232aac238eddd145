#pragma once
// The decoders that need a graphics library this build has no access to
// (D3DX on the Direct3D device, nvJPEG on a CUDA card): every open is refused
// with a log line, so callers take their other decoders.
#include "sources/IImageDecoder.h"

class UnavailableImageDecoder : public IImageDecoder {
public:
    explicit UnavailableImageDecoder(const char* name) : m_name(name) {}

    bool Open(const char* path) override;
    bool Load() override { return false; }
    bool Decode(AVFrame**) override { return false; }
    void Close() override { m_opened = false; }

protected:
    int32_t InfoPixelFormat() const override { return -1; }

private:
    const char* m_name;
};
