#pragma once
// The time list the time-code sequence dialog imports: UTF-8 text, one line
// per time; a line's fields are split at tab characters, and the first field
// holding exactly three ":" gives the time h:m:s:ms (each part a decimal
// number, one that is not counts as 0; the last part is a count of
// milliseconds, not a fraction). Times of day only (0 ≤ t < 86,400,000 ms)
// are taken; non-empty lines without one are counted as skipped.
#include <QByteArray>
#include <QList>

namespace OvTimeCodeTimeList {

struct Parsed
{
    QList<qint64> times;
    int skippedLines = 0;
};

// The time of the line, or -1 when it holds none within one day.
qint64 timeOfLine(const QString &line);
Parsed parse(const QByteArray &utf8);

} // namespace OvTimeCodeTimeList
