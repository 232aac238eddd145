// Fuzzes the office runner's reading of what the main program sends: the
// byte stream cut into envelopes (the first byte sets how many bytes each
// read delivers) and each record read as a message (Open's kind, document
// and parameter, SetPage's page, ChangeSize's size). A size read is never
// past the office frame memory, and what waits for its end mark stays
// within the reader's capacity.
#include "OvFuzzQt.h"

#include "envelope/OvEnvelopeReader.h"
#include "office/OvOfficeMessage.h"

namespace {
constexpr qsizetype kCapacity = 64 * 1024;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const size_t chunk = size_t(data[0]) + 1;
    OvEnvelopeReader reader(kCapacity);
    for (size_t at = 1; at < size; at += chunk) {
        const size_t length = std::min(chunk, size - at);
        reader.append(QByteArray(reinterpret_cast<const char *>(data + at), int(length)));
        for (;;) {
            QByteArray record;
            const OvEnvelopeReader::Status status = reader.next(&record);
            if (status == OvEnvelopeReader::Status::NeedMore || status == OvEnvelopeReader::Status::Overflow)
                break;
            if (status != OvEnvelopeReader::Status::Record)
                continue;
            const OvOfficeMessage message = OvOfficeMessage::fromRecord(record);
            OvFuzz::require(message.size.width() >= 0 && message.size.height() >= 0);
            OvFuzz::require(message.size.width() <= OvOfficeMessage::maxWidth &&
                            message.size.height() <= OvOfficeMessage::maxHeight);
            OvFuzz::require(message.type == OvOfficeMessage::Open || message.document.isEmpty());
            if (message.type == OvOfficeMessage::ChangeSize)
                OvFuzz::require(message.isKnown());
        }
        OvFuzz::require(reader.buffered() <= kCapacity + qsizetype(chunk));
    }
    return 0;
}
