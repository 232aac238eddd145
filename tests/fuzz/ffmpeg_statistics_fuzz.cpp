// Fuzzes the reading of what ffmpeg prints (the assistant's progress and
// log): the first byte picks a chunk size, the rest is fed in chunks of it,
// the way the pipe delivers it. Lines handed on are never empty and hold no
// line end, the carry stays bounded, the state only moves forward, and the
// result is the same as feeding everything at once.
#include "engine/FFMpegOutputParser.h"

#include <QByteArray>
#include <QList>

#include <cstddef>
#include <cstring>
#include <map>
#include <cstdint>

namespace {

struct Reading
{
    QList<QByteArray> logs;
    std::map<QByteArray, QByteArray> values;
    int state = 0;
};

Reading feedInChunks(const char *bytes, int size, int chunk)
{
    Reading reading;
    FFMpegOutputParser parser;
    parser.setLogHandler([&](const char *text, int count) {
        if (count <= 0 || std::memchr(text, '\r', size_t(count)) || std::memchr(text, '\n', size_t(count)))
            __builtin_trap();
        reading.logs << QByteArray(text, count);
    });
    int previousState = 0;
    for (int from = 0; from < size; from += chunk) {
        parser.feed(bytes + from, qMin(chunk, size - from));
        if (parser.state() < previousState || parser.state() > 4
            || parser.carry().size() > FFMpegOutputParser::kMaxLine)
            __builtin_trap();
        previousState = parser.state();
        quint64 ms = 0;
        if (parser.position(&ms) && ms > 99ull * 3600000 + 99 * 60000 + 99 * 1000 + 990)
            __builtin_trap();
    }
    reading.values = parser.values();
    reading.state = parser.state();
    return reading;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1 || size > 1 << 20)
        return 0;
    const int chunk = 1 + data[0] % 64;
    const char *bytes = reinterpret_cast<const char *>(data + 1);
    const int count = int(size - 1);
    const Reading chunked = feedInChunks(bytes, count, chunk);
    const Reading whole = feedInChunks(bytes, count, count > 0 ? count : 1);
    // Lines longer than the carry's bound may be cut differently; below it
    // the chunking changes nothing.
    if (count < FFMpegOutputParser::kMaxLine
        && (chunked.logs != whole.logs || chunked.values != whole.values || chunked.state != whole.state))
        __builtin_trap();
    return 0;
}
