#include "safeobject/OvGuid.h"

#include <QRandomGenerator>
#include <QUuid>

// A random (version 4) GUID from the process's seeded generator: asking the
// system's source for every GUID costs microseconds each, and a split makes
// thousands of items at once.
QString createGuid()
{
    quint32 words[4];
    QRandomGenerator::global()->fillRange(words);
    const QUuid uuid(words[0], quint16(words[1] >> 16), quint16((words[1] & 0x0FFFu) | 0x4000u),
                     uchar(((words[2] >> 24) & 0x3Fu) | 0x80u), uchar(words[2] >> 16), uchar(words[2] >> 8),
                     uchar(words[2]), uchar(words[3] >> 24), uchar(words[3] >> 16), uchar(words[3] >> 8),
                     uchar(words[3]));
    return uuid.toString(QUuid::WithBraces);
}
