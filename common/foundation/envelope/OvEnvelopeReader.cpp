#include "envelope/OvEnvelopeReader.h"

#include "base64/OvBase64.h"

#include <algorithm>
#include <cstring>

namespace {

// The first "<<" at or after `from`, or -1: Base64 holds no '<', so the
// search runs from one '<' to the next at memchr's speed.
qsizetype findMark(const QByteArray &buffer, qsizetype from)
{
    const char *begin = buffer.constData();
    const char *end = begin + buffer.size();
    for (const char *at = begin + from; at < end;) {
        const auto *found = static_cast<const char *>(std::memchr(at, '<', size_t(end - at)));
        if (!found || found + 1 >= end)
            return -1;
        if (found[1] == '<')
            return found - begin;
        at = found + 1;
    }
    return -1;
}

} // namespace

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
    const qsizetype mark = findMark(buffer, from);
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

    const qsizetype textStart = start;
    const qsizetype textSize = mark - start;
    start = mark + 2;
    searched = 0;
    if (textSize == 0) {
        compact();
        return Status::HeartBeat;
    }
    // Padded text of the alphabet, what our own peers write, is read in
    // place; anything else as Qt reads it.
    QByteArray decoded;
    const char *text = buffer.constData() + textStart;
    if (!OvBase64::decodeStrictPadded(text, textSize, &decoded)) {
        const auto options = base64 == Base64::Strict ? QByteArray::AbortOnBase64DecodingErrors
                                                       : QByteArray::Base64Encoding;
        auto read = QByteArray::fromBase64Encoding(QByteArray::fromRawData(text, int(textSize)), options);
        if (read)
            decoded = std::move(*read);
    }
    compact();
    // Text that decodes to nothing ("=", or only skipped characters) is no
    // record; only "<<" alone is a heart-beat.
    if (decoded.isEmpty())
        return Status::Invalid;
    if (payload)
        *payload = std::move(decoded);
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
