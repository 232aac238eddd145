// Fuzz target: what the web page runner reads from its link to the main
// program: bytes cut into envelopes (the receive buffer bounded), each
// record read as one of the runner's messages with its web page record.
// Any bytes are read or skipped, never a crash or a huge allocation; a
// record that is read holds no more than the bounds allow and its page size
// is held to what a frame buffer holds.
#include "envelope/OvEnvelopeReader.h"
#include "runner/BrowserFrameHeader.h"
#include "runner/OvBrowserMessage.h"

#include "OvFuzzQt.h"

#include <QCoreApplication>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    OvFuzz::startQt<QCoreApplication>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    // The bytes arrive in two reads, cut in the middle.
    OvEnvelopeReader reader(64 * 1024);
    reader.append(bytes.left(bytes.size() / 2));
    for (int round = 0; round < 2; ++round) {
        QByteArray payload;
        for (;;) {
            const auto status = reader.next(&payload);
            if (status == OvEnvelopeReader::Status::NeedMore || status == OvEnvelopeReader::Status::Overflow)
                break;
            if (status != OvEnvelopeReader::Status::Record)
                continue;
            const OvBrowserMessage message = OvBrowserMessage::read(payload);
            if (!message.valid)
                continue;
            OvFuzz::require(message.text.size() <= BrowserParams::maxAddressLength);
            OvFuzz::require(message.params.addresses.size() <= BrowserParams::maxAddresses);
            const QSize page = clampedPageSize(message.params.pageSize);
            OvFuzz::require(page.width() >= 1 && page.width() <= BrowserFrameHeader::maxWidth);
            OvFuzz::require(page.height() >= 1 && page.height() <= BrowserFrameHeader::maxHeight);
            (void)loggableUrl(message.text);
        }
        reader.append(bytes.mid(bytes.size() / 2));
    }
    return 0;
}
