#include "media/OvSheetCache.h"

#include "media/OvMediaLog.h"
#include "media/OvStreamPicture.h"

#include <QDataStream>
#include <QFile>

#include <cmath>

namespace {

bool readBoundaries(QDataStream &stream, QVector<double> *values)
{
    qint32 count = 0;
    stream >> count;
    if (stream.status() != QDataStream::Ok || count < 0 || count > OvSheetCache::maxBoundaries)
        return false;
    // Never reserve more than the data can hold.
    const qint64 left = stream.device() ? stream.device()->bytesAvailable() : 0;
    if (qint64(count) * 8 > left)
        return false;
    QVector<double> read;
    read.reserve(count);
    for (qint32 i = 0; i < count; ++i) {
        double value = 0;
        stream >> value;
        if (!std::isfinite(value) || value < 0 || value > 1e9)
            return false;
        read.append(value);
    }
    *values = read;
    return stream.status() == QDataStream::Ok;
}

} // namespace

bool OvSheetCache::read(QIODevice *device)
{
    QDataStream stream(device);
    OvSheetCache read;
    if (!OvStreamPicture::read(stream, maxPictureBytes, &read.sheet) || !readBoundaries(stream, &read.rows)
        || !readBoundaries(stream, &read.columns)) {
        qCWarning(lcMedia) << "sheet cache damaged or too large";
        return false;
    }
    *this = read;
    return true;
}

bool OvSheetCache::readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && read(&file);
}

bool OvSheetCache::write(QIODevice *device) const
{
    QDataStream stream(device);
    stream << sheet << rows << columns;
    return stream.status() == QDataStream::Ok;
}
