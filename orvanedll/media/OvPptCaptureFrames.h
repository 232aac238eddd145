#pragma once
// What the PowerPoint item reads of the office runner's slide-show capture:
// the capture reply ("pages X width X height X window X kind"), and frames
// from the runner's shared memory. The memory holds two buffers, each a
// 9-byte header (state byte: 1 consumed, else new; then width and height as
// 32-bit integers) followed by width x height x 4 pixel bytes; the runner
// fills one while the reader takes the other.
//
// Everything here comes from another process and is checked against the
// block it sits in: a frame whose size does not fit its buffer is refused.
#include <QDir>
#include <QSize>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

struct OvPptCaptureReply
{
    static constexpr int captureKindMapped = 16;
    static constexpr int maxSide = 16384;

    int pageCount = 0;
    int slideWidth = 0;
    int slideHeight = 0;
    qint64 window = 0;
    int captureKind = 0;

    // Exactly five whole numbers split at "X", with a usable slide size;
    // false (and the reply untouched) otherwise.
    static bool parse(const QString &text, OvPptCaptureReply &reply);
    // Kind 16: the core opens the runner's file mapping itself.
    bool coreReadsMapping() const { return captureKind == captureKindMapped; }
};

class OvPptFrameReader
{
public:
    static constexpr qint64 headerBytes = 9;
    static constexpr qint64 largestFrameBytes = qint64(3840) * 2160 * 4;

    // The shared block as the reader sees it; lock and unlock guard the
    // state bytes only.
    struct Block
    {
        unsigned char *data = nullptr;
        qint64 size = 0;
        std::function<void()> lock;
        std::function<void()> unlock;
    };

    // `frameCapacity` is the pixel room of each buffer: the second buffer
    // starts at 9 + frameCapacity.
    explicit OvPptFrameReader(Block block, qint64 frameCapacity = largestFrameBytes);

    // The frame to show: a new one copied out of the current buffer (its
    // size written to width and height when it changed), or the previous
    // one when the buffer holds nothing new or nothing valid. Null before
    // the first frame.
    const unsigned char *read(int &width, int &height);

    int currentBuffer() const { return m_current; }
    int copiedFrames() const { return m_copied; }
    int refusedFrames() const { return m_refused; }
    // Whether the last read replaced the frame buffer by one of a new size.
    bool reallocated() const { return m_reallocated; }
    // Makes sure the frame buffer holds a frame of the slide size.
    void reserve(const QSize &slide);

private:
    qint64 bufferOffset(int buffer) const { return buffer == 0 ? 0 : headerBytes + m_capacity; }
    void markConsumed(qint64 offset);

    Block m_block;
    qint64 m_capacity;
    int m_current = 0;
    std::vector<unsigned char> m_frame;
    QSize m_frameSize;
    int m_copied = 0;
    int m_refused = 0;
    bool m_reallocated = false;
};

namespace OvPptPages {
// The record size for a capture resolution, fitted to the slide's aspect.
QSize fitResolution(const QSize &resolution, const QSize &slide);
// The page files ("1.JPG", "2.JPG", ...) in an image-mode page folder.
int pageCount(const QDir &folder);
}
