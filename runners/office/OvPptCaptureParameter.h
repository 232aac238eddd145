#pragma once
// The Open parameter of a live presentation: "<memory>|<semaphore>|<start
// slide>,<width>,<height>,<force hook>". Split at "," and the first field at
// "|", keeping empty parts; a number that does not read counts as 0 and a
// missing field as empty or 0. The output size is clamped to what the office
// frame memory holds.
#include <QSize>
#include <QString>

struct OvPptCaptureParameter
{
    QString memoryName;
    QString semaphoreName;
    int startSlide = 0;
    QSize size{0, 0};
    bool forceHook = false;

    static OvPptCaptureParameter parse(const QString &text);
};
