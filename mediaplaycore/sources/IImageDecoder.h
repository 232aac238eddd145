#pragma once
// The engine's contract for turning one picture file into one decoded frame.
// A decoder object serves one file: it is opened, asked for the picture's size
// and format, told to read the file into memory, asked to decode once and
// closed. Frames it hands out belong to the caller and outlive the decoder.
#include <cstdint>
#include <memory>
#include <string>

struct AVFrame;
class IVideoRender;
class PictureFramePool;

// Type numbers of the decoder family, used by the sequence's candidate lists.
enum ImageDecoderType : int32_t {
    IMAGE_DECODER_GENERAL = 0,    // CGdiDecoder
    IMAGE_DECODER_DIRECT3D = 1,   // D3DImageDecoder
    IMAGE_DECODER_LIBPNG = 2,     // LibpngDecoder
    IMAGE_DECODER_TURBOJPEG = 3,  // CLibJpegTurbo
    IMAGE_DECODER_NVJPEG = 4,     // CnvJPEGDecoder
};

// The size of a picture after fitting it to the largest texture: kept when
// it fits; otherwise scaled down, keeping its aspect ratio, until it does.
struct PictureSize {
    int32_t width = 0;
    int32_t height = 0;
    bool operator==(const PictureSize& other) const { return width == other.width && height == other.height; }
};
PictureSize fitPictureSize(int64_t width, int64_t height, int32_t maxWidth, int32_t maxHeight);
// The same against the process-wide maximum texture size.
PictureSize fitToMaxTexture(int64_t width, int64_t height);

class IImageDecoder {
public:
    // Picture files outside these sizes are refused: a file is never read whole
    // into memory past the upper bound.
    static constexpr int64_t kMinFileBytes = 11;
    static constexpr int64_t kMaxFileBytes = int64_t(1) << 30;

    IImageDecoder() = default;
    // Owners call Close first.
    virtual ~IImageDecoder() = default;

    virtual void SetRender(std::shared_ptr<IVideoRender> renderer);
    // Reads the file's header; true when the picture can be decoded.
    virtual bool Open(const char* path) = 0;
    // The size the file states, aspect 1.0 and the FFmpeg pixel format; false when not opened.
    virtual bool GetInfo(int32_t* width, int32_t* height, float* pixelAspect, int32_t* pixelFormat);
    // Reads the file into memory.
    virtual bool Load() = 0;
    // Decodes what Load read into a new frame owned by the caller.
    virtual bool Decode(AVFrame** out) = 0;
    // Releases the file, the memory copy and the library state; the decoder can be opened again.
    virtual void Close() = 0;
    virtual void SetPts(int64_t pts);
    // Frames are then taken from this pool (a sequence shares one among its
    // pictures) instead of allocated each.
    void SetFramePool(std::shared_ptr<PictureFramePool> pool) { m_framePool = std::move(pool); }
    // The largest size the caller will show the picture at (0 by 0: as large
    // as it is). A decoder that can decode smaller for less work may hand out
    // a frame smaller than the file's, never smaller than this either way.
    void SetTargetSize(int32_t width, int32_t height) { m_targetSize = {width > 0 ? width : 0, height > 0 ? height : 0}; }

    bool IsOpened() const { return m_opened; }
    const std::string& Path() const { return m_path; }

    IImageDecoder(const IImageDecoder&) = delete;
    IImageDecoder& operator=(const IImageDecoder&) = delete;

protected:
    // The pixel format GetInfo reports.
    virtual int32_t InfoPixelFormat() const = 0;
    // A frame for the decoded picture: from the pool when one is set.
    AVFrame* newFrame(int width, int height, int alignment, int format) const;

    std::string m_path;
    bool m_opened = false;
    uint32_t m_width = 0;
    uint32_t m_height = 0;
    int64_t m_pts = 0;
    std::shared_ptr<IVideoRender> m_renderer;
    std::shared_ptr<PictureFramePool> m_framePool;
    PictureSize m_targetSize;
};

using ImageDecoderPtr = std::shared_ptr<IImageDecoder>;
