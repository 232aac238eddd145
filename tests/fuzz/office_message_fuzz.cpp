// Fuzzes the office runner's reading of what the main program sends: the
// byte stream cut into envelopes (the first byte sets how many bytes each
// read delivers) and each record read as a message (Open's kind, document
// and parameter, SetPage's page, ChangeSize's size). A size read is never
// past the office frame memory, and what waits for its end mark stays
// within the reader's capacity.
#include "OvFuzzQt.h"

#include "OvFuzzEnvelopes.h"
#include "office/OvOfficeMessage.h"

namespace {
constexpr qsizetype kCapacity = 64 * 1024;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    OvFuzz::forEachRecord(
        data, size, kCapacity,
        [](const QByteArray &record) {
            const OvOfficeMessage message = OvOfficeMessage::fromRecord(record);
            OvFuzz::require(message.size.width() >= 0 && message.size.height() >= 0);
            OvFuzz::require(message.size.width() <= OvOfficeMessage::maxWidth &&
                            message.size.height() <= OvOfficeMessage::maxHeight);
            OvFuzz::require(message.type == OvOfficeMessage::Open || message.document.isEmpty());
        },
        [](const OvEnvelopeReader &reader, size_t chunk) {
            OvFuzz::require(reader.buffered() <= kCapacity + qsizetype(chunk));
        });
    return 0;
}
