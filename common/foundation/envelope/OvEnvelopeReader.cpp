#include "envelope/OvEnvelopeReader.h"

#include <algorithm>

OvEnvelopeReader::OvEnvelopeReader(qsizetype capacity, Base64 base64)
    : capacity(std::max<qsizetype>(capacity, 2)), base64(base64)
{
}

void OvEnvelopeReader::append(const QByteArray &bytes)
{
    if (!spent)
        buffer.append(bytes);
}

OvEnvelopeReader::Status OvEnvelopeReader::next(QByteArray *payload)
{
    if (spent)
        return Status::Overflow;
    // Resume one byte early: the first '<' of the mark may end the part already searched.
    const qsizetype from = start + std::max<qsizetype>(searched - 1, 0);
    const qsizetype mark = buffer.indexOf("<<", from);
    if (mark < 0 || mark - start > capacity) {
        searched = buffer.size() - start;
        if (searched > capacity) {
            spent = true;
            buffer.clear();
            start = searched = 0;
            return Status::Overflow;
        }
        compact();
        return Status::NeedMore;
    }

    const QByteArray text = buffer.mid(start, mark - start);
    start = mark + 2;
    searched = 0;
    compact();
    if (text.isEmpty())
        return Status::HeartBeat;
    const auto options = base64 == Base64::Strict ? QByteArray::AbortOnBase64DecodingErrors
                                                   : QByteArray::Base64Encoding;
    auto decoded = QByteArray::fromBase64Encoding(text, options);
    // Text that decodes to nothing ("=", or only skipped characters) is no
    // record; only "<<" alone is a heart-beat.
    if (!decoded || (*decoded).isEmpty())
        return Status::Invalid;
    if (payload)
        *payload = std::move(*decoded);
    return Status::Record;
}

void OvEnvelopeReader::compact()
{
    // Drop taken bytes once they make up most of the buffer, so a long run of
    // small envelopes neither copies the tail each time nor keeps it all.
    if (start > 0 && start >= buffer.size() / 2) {
        buffer.remove(0, start);
        start = 0;
    }
}
