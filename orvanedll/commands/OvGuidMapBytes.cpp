#include "commands/OvGuidMapBytes.h"

#include "network/OvNetPointer.h"

#include "logging/OvLogging.h"

#include <QDataStream>
#include <QIODevice>

namespace OvGuidMapBytes {

namespace {
// A text's length is checked against what is left before it is read, so a
// forged length never makes a large allocation.
bool readText(QDataStream &in, qint64 size, QString &text)
{
    quint32 length = 0;
    in >> length;
    if (in.status() != QDataStream::Ok)
        return false;
    if (length == 0xFFFFFFFFu) {
        text = QString();
        return true;
    }
    const qint64 left = size - in.device()->pos();
    if (length % 2 != 0 || qint64(length) > left)
        return false;
    in.device()->seek(in.device()->pos() - qint64(sizeof(length)));
    in >> text;
    return in.status() == QDataStream::Ok;
}
} // namespace

QByteArray write(const QMap<QString, QString> &map)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_5_12);
    out << map;
    return bytes;
}

bool read(const QByteArray &bytes, QMap<QString, QString> &map)
{
    map.clear();
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_5_12);
    qint32 count = 0;
    in >> count;
    if (in.status() != QDataStream::Ok || count < 0 || count > mostEntries)
        return false;
    QMap<QString, QString> read;
    for (qint32 entry = 0; entry < count; ++entry) {
        QString key;
        QString value;
        if (!readText(in, bytes.size(), key) || !readText(in, bytes.size(), value))
            return false;
        read.insert(key, value);
    }
    if (!in.atEnd())
        return false;
    map = read;
    return true;
}

QMap<QString, QString> agree(OvNetPointer &pointer, int point, int timeoutMs, const QMap<QString, QString> &own)
{
    const QByteArray bytes = write(own);
    const QByteArray agreed = pointer.syncAndWait(timeoutMs, point, [bytes] { return QVariant(bytes); }).toByteArray();
    if (agreed == bytes)
        return own;
    QMap<QString, QString> map;
    if (read(agreed, map))
        return map;
    qCWarning(lcOrvane).noquote() << "The GUID map agreed at" << pointer.name() << point
                                  << "does not read; this station goes on with its own";
    return own;
}

} // namespace OvGuidMapBytes
