#pragma once
// The general picture decoder: any format Qt's image readers know (PNG, JPEG,
// BMP, TIFF, GIF, WebP...). Pictures with alpha decode to BGRA, others to
// BGR24, scaled down while decoding to fit the largest texture.
#include "sources/IImageDecoder.h"
#include "sources/PictureFile.h"

class QImage;
class QIODevice;

class CGdiDecoder : public IImageDecoder {
public:
    CGdiDecoder() = default;
    ~CGdiDecoder() override { Close(); }

    bool Open(const char* path) override;
    bool Load() override;
    bool Decode(AVFrame** out) override;
    void Close() override;

protected:
    int32_t InfoPixelFormat() const override;

private:
    bool readPicture(QIODevice* device, QImage* picture);

    PictureFile m_file;
    bool m_hasAlpha = false;
};
