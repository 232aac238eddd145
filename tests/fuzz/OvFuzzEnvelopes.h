#pragma once
// Feeds a fuzz input to an envelope reader the way a stream link delivers
// it: the first byte sets how many bytes each read brings (1 to 256), and
// every record taken goes to the visitor; after each read the check runs.
#include "envelope/OvEnvelopeReader.h"

#include <QByteArray>

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace OvFuzz {

template <class Visitor, class AfterRead>
void forEachRecord(const uint8_t *data, size_t size, qsizetype capacity, Visitor visit, AfterRead afterRead)
{
    if (size < 1)
        return;
    const size_t chunk = size_t(data[0]) + 1;
    OvEnvelopeReader reader(capacity);
    for (size_t at = 1; at < size; at += chunk) {
        const size_t length = std::min(chunk, size - at);
        reader.append(QByteArray(reinterpret_cast<const char *>(data + at), int(length)));
        for (;;) {
            QByteArray record;
            const OvEnvelopeReader::Status status = reader.next(&record);
            if (status == OvEnvelopeReader::Status::NeedMore || status == OvEnvelopeReader::Status::Overflow)
                break;
            if (status == OvEnvelopeReader::Status::Record)
                visit(record);
        }
        afterRead(reader, chunk);
    }
}

} // namespace OvFuzz
