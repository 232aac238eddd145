// Fuzz target: the texts runners answer with when they are up (the web page
// runner's ready text, the slide-show capture's reply). The first byte picks
// the reader; what is taken is within its bounds.
#include "media/OvRunnerReplies.h"

#include "OvFuzzQt.h"

#include <QCoreApplication>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    OvFuzz::startQt<QCoreApplication>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data + 1), int(size - 1));
    if (data[0] & 1) {
        OvRunnerReplies::CaptureReply reply;
        if (OvRunnerReplies::parseCaptureReply(text, &reply)) {
            OvFuzz::require(reply.pageCount >= 1);
            OvFuzz::require(reply.frameSize.width() >= 1 && reply.frameSize.width() <= reply.maxWidth);
            OvFuzz::require(reply.frameSize.height() >= 1 && reply.frameSize.height() <= reply.maxHeight);
        }
    } else {
        QSize page;
        if (OvRunnerReplies::parseBrowserReady(text, &page))
            OvFuzz::require(page.width() >= 1 && page.width() <= 7680 && page.height() >= 1 && page.height() <= 4320);
    }
    return 0;
}
