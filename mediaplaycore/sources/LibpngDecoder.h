#pragma once
// PNG pictures through libpng: grey, RGB, grey with alpha and RGBA, decoded at
// full size into a frame of the matching format, rows written straight into
// the frame. Pictures it cannot hold that way (a palette, 16-bit samples, a
// transparency chunk, a size beyond the largest texture) are refused at open,
// so the sequence's choice falls to the general decoder.
#include "sources/IImageDecoder.h"
#include "sources/PictureFile.h"

#include <png.h>

class LibpngDecoder : public IImageDecoder {
public:
    LibpngDecoder() = default;
    ~LibpngDecoder() override { Close(); }

    bool Open(const char* path) override;
    bool Load() override;
    bool Decode(AVFrame** out) override;
    void Close() override;

protected:
    int32_t InfoPixelFormat() const override { return m_format; }

private:
    static void readFromBuffer(png_structp png, png_bytep data, size_t length);
    bool readHeader();
    bool decodeRows();
    void destroyStructures();

    PictureFile m_file;
    png_structp m_png = nullptr;
    png_infop m_info = nullptr;
    int32_t m_format = -1;
    size_t m_readOffset = 0;
    // Held in members, not locals, because a library error jumps out of the decode.
    struct AVFrame* m_decoding = nullptr;
    png_bytep* m_rows = nullptr;
};
