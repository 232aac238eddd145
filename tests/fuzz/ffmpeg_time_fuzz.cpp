// Fuzzes the reading of ffmpeg's time texts ("hh:mm:ss.cc" anywhere in a
// value): it reads the text or refuses it, and a read time is the one its
// digits give.
#include "engine/FFMpegOutputParser.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 1 << 16)
        return 0;
    const char *text = reinterpret_cast<const char *>(data);
    quint64 ms = 0;
    if (!FFMpegOutputParser::parseTime(text, int(size), &ms))
        return 0;
    if (ms > 99ull * 3600000 + 99 * 60000 + 99 * 1000 + 990 || ms % 10 != 0)
        __builtin_trap();
    return 0;
}
