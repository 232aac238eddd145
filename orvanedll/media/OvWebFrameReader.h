#pragma once
// Reads the frames the web page runner writes into shared memory: two
// buffers, each a 28-byte header (consumed, whole, direct, reserved, then
// width, height, region x, y, width, height as 32-bit ints) and the pixels
// (32-bit ARGB, rows of width x 4 bytes). The runner is another process and
// is not trusted: every header is checked against the buffer's capacity
// before a byte is copied or handed on, and a bad frame is skipped (marked
// consumed) so that the runner can go on.
#include <QtGlobal>

#include <functional>
#include <vector>

struct MemoryImageRequest;

// The capacity of one buffer; tests and fuzzing use smaller ones.
struct OvWebFrameLayout
{
    qint32 maxWidth = 7680;
    qint32 maxHeight = 4320;
    static constexpr qint64 headerBytes = 28;
    qint64 bufferBytes() const { return headerBytes + qint64(maxWidth) * maxHeight * 4; }
    qint64 segmentBytes() const { return 2 * bufferBytes(); }
};

class OvWebFrameReader
{
public:
    using Layout = OvWebFrameLayout;

    struct Header
    {
        quint8 consumed = 1;
        quint8 whole = 0;
        quint8 direct = 0;
        qint32 width = 0;
        qint32 height = 0;
        qint32 regionX = 0;
        qint32 regionY = 0;
        qint32 regionWidth = 0;
        qint32 regionHeight = 0;
    };

    enum class Outcome { NoFrame, Copied, Direct, DirectRegion, Skipped };

    // `lock` and `unlock` guard the shared memory around the header; empty
    // for memory no one else writes (tests, fuzzing).
    struct Guard
    {
        std::function<void()> lock;
        std::function<void()> unlock;
    };

    explicit OvWebFrameReader(const Layout &layout = Layout{}) : layout(layout) {}

    static Header parseHeader(const uchar *buffer);
    bool frameFits(const Header &header) const;
    static bool regionFits(const Header &header);

    // Takes the next frame from `segment` (of `segmentBytes`) into
    // `request`. `wantWhole` is set when a whole picture should be asked of
    // the runner (asked at most once until a direct whole frame came).
    Outcome read(uchar *segment, qint64 segmentBytes, bool wantPixels, MemoryImageRequest *request,
                 bool *wantWhole, const Guard &guard = {});

    bool readsFirstBuffer() const { return firstBuffer; }
    bool wholeAsked() const { return wholePictureAsked; }
    qint64 frameBufferBytes() const { return qint64(frame.size()); }

private:
    Layout layout;
    bool firstBuffer = true;
    bool wholePictureAsked = false;
    std::vector<uchar> frame;   // sized on demand to the frames copied
};
