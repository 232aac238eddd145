#include "ui/plan/OvTimeCodeTimeList.h"

#include <QString>
#include <QStringList>

namespace OvTimeCodeTimeList {

namespace Limits {
constexpr qint64 dayMs = 24LL * 3600 * 1000;
}

qint64 timeOfLine(const QString &line)
{
    for (const QString &field : line.split(QLatin1Char('\t'), Qt::KeepEmptyParts)) {
        if (field.count(QLatin1Char(':')) != 3)
            continue;
        const QStringList parts = field.split(QLatin1Char(':'));
        static const qint64 scale[4] = {3600000, 60000, 1000, 1};
        qint64 total = 0;
        for (int i = 0; i < 4; ++i) {
            bool number = false;
            const qint64 part = parts.at(i).trimmed().toLongLong(&number);
            // Each part is bounded first, so the sum cannot overflow.
            if (number && (part < 0 || part >= Limits::dayMs))
                return -1;
            total += (number ? part : 0) * scale[i];
        }
        return total < Limits::dayMs ? total : -1;
    }
    return -1;
}

Parsed parse(const QByteArray &utf8)
{
    Parsed parsed;
    QByteArray text = utf8;
    if (text.startsWith("\xEF\xBB\xBF"))
        text.remove(0, 3);
    for (const QByteArray &raw : text.split('\n')) {
        QString line = QString::fromUtf8(raw);
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.isEmpty())
            continue;
        const qint64 time = timeOfLine(line);
        if (time < 0)
            ++parsed.skippedLines;
        else
            parsed.times.append(time);
    }
    return parsed;
}

} // namespace OvTimeCodeTimeList
