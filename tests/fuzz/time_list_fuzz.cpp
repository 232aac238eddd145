// Fuzzes the time list the time-code sequence dialog imports (a file the
// operator picks) with arbitrary bytes: it never fails, every time it takes
// lies within one day, and each non-empty line gives a time or counts as
// skipped.
#include "ui/plan/OvTimeCodeTimeList.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray text(reinterpret_cast<const char *>(data), int(size));
    const OvTimeCodeTimeList::Parsed parsed = OvTimeCodeTimeList::parse(text);
    for (qint64 time : parsed.times)
        if (time < 0 || time >= 86400000)
            __builtin_trap();
    int nonEmpty = 0;
    QByteArray body = text.startsWith("\xEF\xBB\xBF") ? text.mid(3) : text;
    for (QByteArray line : body.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (!line.isEmpty())
            ++nonEmpty;
    }
    if (parsed.times.size() + parsed.skippedLines != nonEmpty)
        __builtin_trap();
    return 0;
}
