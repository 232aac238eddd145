// Fuzz target: what the PowerPoint item reads of the office runner's slide-
// show capture. First byte 0: the rest is the capture reply text; accepted
// replies have a usable slide size and write back as themselves. Any other
// first byte: the rest is the shared block in the runner's layout, with a
// frame room of first byte x 4 bytes per buffer; frames are read from it
// several times, and every frame handed out fits its room.
#include "media/OvPptCaptureFrames.h"

#include "OvFuzzQt.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

void fuzzReply(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));
    OvPptCaptureReply reply;
    if (!OvPptCaptureReply::parse(text, reply))
        return;
    OvFuzz::require(reply.slideWidth > 0 && reply.slideHeight > 0 && reply.pageCount >= 0);
    OvFuzz::require(reply.slideWidth <= OvPptCaptureReply::maxSide && reply.slideHeight <= OvPptCaptureReply::maxSide);
    const QString written = QStringLiteral("%1X%2X%3X%4X%5")
                                .arg(reply.pageCount)
                                .arg(reply.slideWidth)
                                .arg(reply.slideHeight)
                                .arg(reply.window)
                                .arg(reply.captureKind);
    OvPptCaptureReply again;
    OvFuzz::require(OvPptCaptureReply::parse(written, again));
    OvFuzz::require(again.window == reply.window && again.captureKind == reply.captureKind);
}

void fuzzFrames(qint64 capacity, const uint8_t *data, size_t size)
{
    std::vector<unsigned char> block(data, data + size);
    OvPptFrameReader::Block view;
    view.data = block.data();
    view.size = qint64(block.size());
    OvPptFrameReader reader(view, capacity);
    int width = 0, height = 0;
    for (int i = 0; i < 4; ++i) {
        const unsigned char *frame = reader.read(width, height);
        if (!frame)
            continue;
        OvFuzz::require(width > 0 && height > 0 && qint64(width) * height * 4 <= capacity);
        // Touch the whole frame so the sanitizer sees any overrun.
        volatile unsigned char sink = frame[size_t(width) * height * 4 - 1];
        (void)sink;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1 || size > 65536)
        return 0;
    if (data[0] == 0)
        fuzzReply(data + 1, size - 1);
    else
        fuzzFrames(qint64(data[0]) * 4, data + 1, size - 1);
    return 0;
}
