#include "media/ExcelSheetImage.h"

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
    if (stream.status() != QDataStream::Ok || count < 0 || count > ExcelSheetImage::maxBoundaries)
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

bool ExcelSheetImage::read(QIODevice *device)
{
    QDataStream stream(device);
    ExcelSheetImage read;
    if (!OvStreamPicture::read(stream, maxPictureBytes, &read.image) || !readBoundaries(stream, &read.columnEdges)
        || !readBoundaries(stream, &read.rowEdges)) {
        qCWarning(lcMedia) << "sheet cache damaged or too large";
        return false;
    }
    *this = read;
    return true;
}

bool ExcelSheetImage::readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && read(&file);
}

bool ExcelSheetImage::write(QIODevice *device) const
{
    QDataStream stream(device);
    stream << image << columnEdges << rowEdges;
    return stream.status() == QDataStream::Ok;
}
