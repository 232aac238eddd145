#pragma once
// The runner's frame memory: one shared-memory segment with two frame
// buffers (BrowserFrameHeader) that the main program takes in turn. A frame
// is written only into a buffer the main program has taken (consumed 1),
// which the main program does not touch, and its header, which makes it
// new, comes last, under the segment's lock: it never changes a buffer while
// the main program copies it. When neither buffer is free the frame is dropped
// and the next write gives a whole picture instead.
#include "runner/BrowserFrameHeader.h"

#include <QSharedMemory>
#include <QString>
#include <functional>

class OvBrowserFrames
{
public:
    using Fill = std::function<void(uchar *buffer)>;

    explicit OvBrowserFrames(const QString &key);
    ~OvBrowserFrames();

    // Creates (or attaches to) the segment; false, with error(), when the key
    // is not this item's own or the segment is too small for two buffers.
    bool create();
    bool isReady() const { return ready; }
    QString error() const { return failure; }
    QString key() const { return memory.key(); }

    // Construction's first frame: buffer 0 waits, buffer 1 is free.
    void writeFirst(const QSize &pageSize, bool kitView, const Fill &fill);
    // A whole frame (`fill` writes header and pixels) into the next free
    // buffer; false when none was free.
    bool writeWhole(const QSize &pageSize, bool kitView, const Fill &fill);
    // A changed rectangle; a dropped frame before it makes it a whole one,
    // which `fill` gives.
    bool writeRegion(const QSize &pageSize, bool kitView, const QPoint &point, const QImage &image,
                     const Fill &fill);
    bool wholeOwed() const { return owed; }
    // A frame written now would be read: the main program has freed a
    // buffer, or there is no frame memory to write (then the screen is the
    // only reader). Read without the lock: a buffer freed meanwhile is
    // found at the next asking.
    bool frameWanted() const;

    // The buffer to write next, or null when the main program holds both.
    uchar *nextFrameBuffer(const QSize &pageSize, bool kitView);
    uchar *buffer(int index);
    int currentFrameBuffer() const { return current; }

private:
    // The free buffer to write, the other one first; the lock is the caller's.
    uchar *chooseFreeBuffer();
    template <class Write>
    bool writeNext(const QSize &pageSize, bool kitView, const Write &write);

    QSharedMemory memory;
    bool ready = false;
    bool owed = false;
    // Drawing a page may turn the event loop; a frame asked for meanwhile
    // must not write the buffer being drawn.
    bool writing = false;
    int current = 1;
    QString failure;
};
