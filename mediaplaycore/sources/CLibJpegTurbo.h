#pragma once
// JPEG pictures through libjpeg-turbo: the header is read with the libjpeg
// interface at open, the picture decoded with TurboJPEG. A picture that fits
// the largest texture and is YCbCr 4:2:0, 4:2:2 or 4:4:4 keeps its planes
// unconverted; any other is decoded to packed RGB, scaled down to fit. Asked
// for a smaller target size, it decodes at the scaling factor covering it.
#include "sources/IImageDecoder.h"
#include "sources/PictureFile.h"

class CLibJpegTurbo : public IImageDecoder {
public:
    CLibJpegTurbo() = default;
    ~CLibJpegTurbo() override { Close(); }

    bool Open(const char* path) override;
    bool Load() override;
    bool Decode(AVFrame** out) override;
    void Close() override;

protected:
    int32_t InfoPixelFormat() const override;

private:
    PictureSize targetScaledSize(int width, int height, const PictureSize& fitted) const;

    PictureFile m_file;
};
