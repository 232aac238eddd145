// Fuzzes the reader of envelopes that another process writes on a stream
// link. The first byte sets how many bytes each read delivers (1 to 256), the
// rest is the byte stream as a peer sent it, read with a small capacity so
// that over-long envelopes are reached. A record taken must wrap and read back
// as itself, and what waits in the buffer never exceeds the capacity.
#include "OvFuzzQt.h"

#include "envelope/OvEnvelopeReader.h"
#include "envelope/OvRecordEnvelope.h"

#include <QDataStream>
#include <QString>

namespace {
constexpr qsizetype kCapacity = 4096;

void readBack(const QByteArray &payload)
{
    OvEnvelopeReader again;
    again.append(OvRecordEnvelope::wrap(payload));
    QByteArray copy;
    OvFuzz::require(again.next(&copy) == OvEnvelopeReader::Status::Record && copy == payload);
    // Reading it as the links do: a type, then a text field at most.
    QDataStream stream(payload);
    stream.setVersion(OvRecordEnvelope::streamVersion);
    qint32 type = 0;
    QString text;
    stream >> type >> text;
}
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
            QByteArray payload;
            const auto status = reader.next(&payload);
            if (status == OvEnvelopeReader::Status::Record)
                readBack(payload);
            else if (status == OvEnvelopeReader::Status::NeedMore || status == OvEnvelopeReader::Status::Overflow)
                break;
        }
        OvFuzz::require(reader.buffered() <= kCapacity);
        if (reader.overflowed())
            return 0;
    }
    return 0;
}
