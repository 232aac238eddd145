#include "timeline/OvTimePointsClipboard.h"

#include <QCoreApplication>
#include <QDataStream>

#include <cmath>

QString OvTimePointsClipboard::format() { return QStringLiteral("timeline_points"); }

QList<OvTimePointsClipboard::Record> OvTimePointsClipboard::read(const QByteArray &bytes, const LineCount &lineCount,
                                                                  QStringList *skipped)
{
    QList<Record> records;
    QDataStream stream(bytes);
    stream.setVersion(QDataStream::Qt_5_12);
    const auto bytesLeft = [&stream, &bytes] { return qint64(bytes.size()) - stream.device()->pos(); };
    const auto skip = [skipped](const QString &why) {
        if (skipped)
            skipped->append(why);
    };
    qint32 count = 0;
    stream >> count;
    if (stream.status() != QDataStream::Ok || count < 0) {
        skip(QCoreApplication::translate("OvTimePointsClipboard", "剪贴板中的关键点数据不完整"));
        return records;
    }
    for (qint32 r = 0; r < count; ++r) {
        if (bytesLeft() < headerBytes) {
            skip(QCoreApplication::translate("OvTimePointsClipboard", "剪贴板中的关键点数据在第 %1 条记录处中断").arg(r + 1));
            break;
        }
        Record record;
        qint32 points = 0;
        stream >> record.kind >> record.index >> points;
        if (points < 0 || qint64(points) * pointBytes > bytesLeft()) {
            skip(QCoreApplication::translate("OvTimePointsClipboard", "第 %1 条记录的关键点数 %2 超出剩余数据").arg(r + 1).arg(points));
            break;
        }
        const int lines = record.kind >= 0 && record.kind <= lastKind && lineCount ? lineCount(record.kind) : -1;
        const bool kindKnown = lines >= 0;
        const bool indexKnown = kindKnown && record.index >= 0 && record.index < lines;
        for (qint32 i = 0; i < points; ++i) {
            Point point;
            stream >> point.time >> point.value >> point.type;
            if (std::isfinite(point.value))
                record.points.append(point);
        }
        if (!kindKnown) {
            skip(QCoreApplication::translate("OvTimePointsClipboard", "第 %1 条记录的效果类型 %2 不存在").arg(r + 1).arg(record.kind));
            continue;
        }
        if (!indexKnown) {
            skip(QCoreApplication::translate("OvTimePointsClipboard", "第 %1 条记录的参数 %2 不属于效果类型 %3").arg(r + 1).arg(record.index).arg(record.kind));
            continue;
        }
        records.append(record);
    }
    return records;
}

QByteArray OvTimePointsClipboard::write(const QList<Record> &records)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_5_12);
    stream << qint32(records.size());
    for (const Record &record : records) {
        stream << record.kind << record.index << qint32(record.points.size());
        for (const Point &point : record.points)
            stream << point.time << point.value << point.type;
    }
    return bytes;
}

int OvTimePointsClipboard::earliestOf(const QString &text)
{
    bool ok = false;
    const int earliest = text.trimmed().toInt(&ok);
    return ok ? earliest : 0;
}
