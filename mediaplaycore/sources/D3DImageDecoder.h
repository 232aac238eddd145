#pragma once
// Pictures decoded by the renderer's Direct3D device: the file is described
// from its header, read into memory, and the renderer makes an off-screen
// ARGB surface of it fitted to the largest texture. The frame carries that
// surface (pixel format DXVA2_VLD, surface in data[3]) and gives it back to
// the renderer when it is freed.
#include "sources/IImageDecoder.h"
#include "sources/PictureFile.h"

class D3DImageDecoder : public IImageDecoder {
public:
    D3DImageDecoder() = default;
    ~D3DImageDecoder() override { Close(); }

    bool Open(const char* path) override;
    bool Load() override;
    bool Decode(AVFrame** out) override;
    void Close() override;

protected:
    int32_t InfoPixelFormat() const override;

private:
    bool refuse(const char* why);

    PictureFile m_file;
};
