// The drag format's payload and its reading: what every taker of a media
// drag runs on bytes it did not write.
#include "ui/medialibrary/OvMediaDragFormat.h"

#include <QDataStream>
#include <QMimeData>
#include <QRegularExpression>

QByteArray OvMediaDragFormat::payload(const QStringList &ids)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << qint32(ids.size());
    for (const QString &id : ids)
        stream << id;
    return bytes;
}

QString OvMediaDragFormat::mediaFormat(const QMimeData *data)
{
    if (!data)
        return {};
    for (const QString &format : data->formats())
        if (format.contains(QLatin1String("ovmedia")))
            return format;
    return {};
}

bool OvMediaDragFormat::isGuidText(const QString &text)
{
    static const QRegularExpression guid(QStringLiteral("^\\{[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-"
                                                        "[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}\\}$"));
    return guid.match(text).hasMatch();
}

QStringList OvMediaDragFormat::idsOfPayload(const QByteArray &payload)
{
    QDataStream stream(payload);
    qint32 count = 0;
    stream >> count;
    if (stream.status() != QDataStream::Ok || count < 0)
        return {};
    QStringList ids;
    for (qint32 i = 0; i < qMin<qint32>(count, maxIds); ++i) {
        QString id;
        stream >> id;
        if (stream.status() != QDataStream::Ok)
            break;
        if (isGuidText(id))
            ids.append(id);
    }
    return ids;
}

QStringList OvMediaDragFormat::readIds(const QMimeData *data, bool fromThisProcess, const QString &format)
{
    if (!data || !fromThisProcess)
        return {};
    const QString name = format.isEmpty() ? mediaFormat(data) : format;
    if (name.isEmpty())
        return {};
    return idsOfPayload(data->data(name));
}
