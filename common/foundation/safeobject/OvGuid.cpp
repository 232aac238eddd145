#include "safeobject/OvGuid.h"

#include <QRandomGenerator>

namespace {

// Writes the low `digits` hex digits of value, most significant first.
QChar *putHex(QChar *out, quint32 value, int digits)
{
    static const char hex[] = "0123456789abcdef";
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4)
        *out++ = QLatin1Char(hex[(value >> shift) & 0xFu]);
    return out;
}

} // namespace

// A random (version 4) GUID from the process's seeded generator: asking the
// system's source for every GUID costs microseconds each, and a split makes
// thousands of items at once. The text is written straight into its 38
// characters, as QUuid would write it, without QUuid's own formatting.
QString createGuid()
{
    quint32 words[4];
    QRandomGenerator::global()->fillRange(words);
    const quint32 version = (words[1] & 0x0FFFu) | 0x4000u;
    const quint32 variant = (((words[2] >> 24) & 0x3Fu) | 0x80u) << 8 | ((words[2] >> 16) & 0xFFu);
    QString text(38, Qt::Uninitialized);
    QChar *out = text.data();
    *out++ = QLatin1Char('{');
    out = putHex(out, words[0], 8);
    *out++ = QLatin1Char('-');
    out = putHex(out, words[1] >> 16, 4);
    *out++ = QLatin1Char('-');
    out = putHex(out, version, 4);
    *out++ = QLatin1Char('-');
    out = putHex(out, variant, 4);
    *out++ = QLatin1Char('-');
    out = putHex(out, words[2] & 0xFFFFu, 4);
    out = putHex(out, words[3], 8);
    *out = QLatin1Char('}');
    return text;
}
