#include "media/OvWebFrameReader.h"

#include "media/OvMediaLog.h"

#include "interfaces/MemoryImageRequest.h"

#include <cstring>

namespace {

qint32 intAt(const uchar *at)
{
    qint32 value = 0;
    std::memcpy(&value, at, sizeof value);
    return value;
}

void withGuard(const OvWebFrameReader::Guard &guard, const std::function<void()> &work)
{
    if (guard.lock)
        guard.lock();
    work();
    if (guard.unlock)
        guard.unlock();
}

void describe(MemoryImageRequest *request, const OvWebFrameReader::Header &header)
{
    request->time = 0;
    request->duration = 0;
    request->width = header.width;
    request->height = header.height;
    request->stride = header.width * 4;
    request->colourType = 1;  // BGRA: web pages may be transparent
    request->end = 0;
    request->left = request->top = request->right = request->bottom = 0;
}

} // namespace

OvWebFrameReader::Header OvWebFrameReader::parseHeader(const uchar *buffer)
{
    Header header;
    header.consumed = buffer[0];
    header.whole = buffer[1];
    header.direct = buffer[2];
    header.width = intAt(buffer + 4);
    header.height = intAt(buffer + 8);
    header.regionX = intAt(buffer + 12);
    header.regionY = intAt(buffer + 16);
    header.regionWidth = intAt(buffer + 20);
    header.regionHeight = intAt(buffer + 24);
    return header;
}

bool OvWebFrameReader::frameFits(const Header &header) const
{
    return header.width >= 1 && header.width <= layout.maxWidth && header.height >= 1
        && header.height <= layout.maxHeight;
}

bool OvWebFrameReader::regionFits(const Header &header)
{
    return header.regionX >= 0 && header.regionY >= 0 && header.regionWidth >= 1 && header.regionHeight >= 1
        && qint64(header.regionX) + header.regionWidth <= header.width
        && qint64(header.regionY) + header.regionHeight <= header.height;
}

OvWebFrameReader::Outcome OvWebFrameReader::read(uchar *segment, qint64 segmentBytes, bool wantPixels,
                                                 MemoryImageRequest *request, bool *wantWhole, const Guard &guard)
{
    *wantWhole = false;
    request->data = nullptr;
    if (!segment || segmentBytes < layout.segmentBytes())
        return Outcome::NoFrame;
    uchar *buffer = segment + (firstBuffer ? 0 : layout.bufferBytes());
    Header header;
    withGuard(guard, [&] { header = parseHeader(buffer); });

    if (wantPixels && !wholePictureAsked) {
        *wantWhole = true;
        wholePictureAsked = true;
    }
    if (header.consumed == 1)
        return Outcome::NoFrame;

    Outcome outcome = Outcome::Skipped;
    const uchar *pixels = buffer + Layout::headerBytes;
    if (!frameFits(header)) {
        qCWarning(lcMedia) << "web page frame of" << header.width << "x" << header.height << "skipped";
    } else if (header.direct == 0) {
        const size_t bytes = size_t(header.width) * size_t(header.height) * 4;
        if (frame.size() < bytes)
            frame.resize(bytes);
        std::memcpy(frame.data(), pixels, bytes);
        describe(request, header);
        request->data = frame.data();
        outcome = Outcome::Copied;
    } else if (header.whole == 1) {
        wholePictureAsked = false;
        describe(request, header);
        request->right = header.width;
        request->bottom = header.height;
        request->data = pixels;
        outcome = Outcome::Direct;
    } else if (regionFits(header)) {
        describe(request, header);
        request->left = header.regionX;
        request->top = header.regionY;
        request->right = header.regionX + header.regionWidth;
        request->bottom = header.regionY + header.regionHeight;
        request->data = pixels + (qint64(header.regionY) * header.width + header.regionX) * 4;
        outcome = Outcome::DirectRegion;
    } else {
        qCWarning(lcMedia) << "web page region outside its frame skipped";
    }
    withGuard(guard, [&] { buffer[0] = 1; });
    firstBuffer = !firstBuffer;
    return outcome;
}
