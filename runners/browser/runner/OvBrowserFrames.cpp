#include "runner/OvBrowserFrames.h"

#include "memory/OvSharedSegment.h"

#include <QCoreApplication>

namespace {

class SegmentLock
{
public:
    explicit SegmentLock(QSharedMemory &memory) : memory(memory) { memory.lock(); }
    ~SegmentLock() { memory.unlock(); }

private:
    QSharedMemory &memory;
};

} // namespace

OvBrowserFrames::OvBrowserFrames(const QString &key) : memory(key)
{
}

OvBrowserFrames::~OvBrowserFrames()
{
    if (memory.isAttached())
        memory.detach();
}

bool OvBrowserFrames::create()
{
    const QString key = memory.key();
    // "default" is the record's placeholder: two items left with it would
    // write into each other's pictures.
    if (key.isEmpty() || key == QLatin1String("default")) {
        failure = QCoreApplication::translate("OvBrowserFrames", "网页共享内存的名称无效: %1").arg(key);
        return false;
    }
    if (!OvSharedSegment::createOrTakeOver(memory, int(BrowserFrameHeader::segmentBytes))) {
        failure = QCoreApplication::translate("OvBrowserFrames", "网页共享内存创建失败: %1").arg(memory.errorString());
        return false;
    }
    if (memory.size() < BrowserFrameHeader::segmentBytes) {
        failure = QCoreApplication::translate("OvBrowserFrames", "网页共享内存太小: %1 字节").arg(memory.size());
        memory.detach();
        return false;
    }
    ready = true;
    return true;
}

uchar *OvBrowserFrames::buffer(int index)
{
    if (!ready)
        return nullptr;
    return static_cast<uchar *>(memory.data()) + (index == 0 ? 0 : BrowserFrameHeader::bufferBytes);
}

void OvBrowserFrames::writeFirst(const QSize &pageSize, bool kitView, const Fill &fill)
{
    if (!ready)
        return;
    SegmentLock lock(memory);
    uchar *first = buffer(0);
    fill(first);
    BrowserFrameHeader::markWhole(first, pageSize);
    BrowserFrameHeader::setConsumed(buffer(1), true);
    BrowserFrameHeader::setKitView(first, kitView);
    BrowserFrameHeader::setKitView(buffer(1), kitView);
    current = 0;
}

bool OvBrowserFrames::frameWanted() const
{
    if (!ready)
        return true;
    auto *segment = static_cast<const volatile uchar *>(memory.constData());
    return segment[0] == 1 || segment[BrowserFrameHeader::bufferBytes] == 1;
}

uchar *OvBrowserFrames::nextFrameBuffer(const QSize &pageSize, bool kitView)
{
    if (!ready)
        return nullptr;
    uchar *chosen = nullptr;
    {
        SegmentLock lock(memory);
        chosen = chooseFreeBuffer();
    }
    if (chosen) {
        BrowserFrameHeader::setPictureSize(chosen, pageSize);
        BrowserFrameHeader::setKitView(chosen, kitView);
    }
    return chosen;
}

uchar *OvBrowserFrames::chooseFreeBuffer()
{
    const int other = 1 - current;
    if (buffer(other)[0] == 1) {
        current = other;
        return buffer(other);
    }
    return buffer(current)[0] == 1 ? buffer(current) : nullptr;
}

template <class Write>
bool OvBrowserFrames::writeNext(const QSize &pageSize, bool kitView, const Write &write)
{
    uchar *next = writing ? nullptr : nextFrameBuffer(pageSize, kitView);
    if (!next) {
        owed = ready;
        return false;
    }
    writing = true;
    write(next);
    writing = false;
    return true;
}

bool OvBrowserFrames::writeWhole(const QSize &pageSize, bool kitView, const Fill &fill)
{
    return writeNext(pageSize, kitView, [&](uchar *next) {
        // A frame asked for while this one is drawn stays owed.
        owed = false;
        // The main program leaves a taken buffer alone: the page is drawn
        // into it without holding the lock, which the main program's reads
        // of the other buffer need meanwhile; its header, written last,
        // makes it new.
        fill(next);
        SegmentLock lock(memory);
        BrowserFrameHeader::markWhole(next, pageSize);
    });
}

bool OvBrowserFrames::writeRegion(const QSize &pageSize, bool kitView, const QPoint &point, const QImage &image,
                                  const Fill &fill)
{
    if (owed)
        return writeWhole(pageSize, kitView, fill);
    if (!ready || writing)
        return false;
    // A rectangle is small: choosing the buffer and copying it take one
    // hold of the lock.
    SegmentLock lock(memory);
    uchar *next = chooseFreeBuffer();
    if (!next) {
        owed = true;
        return false;
    }
    BrowserFrameHeader::setPictureSize(next, pageSize);
    BrowserFrameHeader::setKitView(next, kitView);
    BrowserFrameHeader::writeRegion(next, point, image);
    return true;
}
