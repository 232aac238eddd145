#include "media/OvStreamPicture.h"

#include "media/OvMediaLog.h"

#include <QDataStream>
#include <QImageReader>

namespace OvStreamPicture {

bool read(QDataStream &stream, qint64 maxBytes, QImage *picture)
{
    *picture = QImage();
    qint32 present = 0;
    stream >> present;
    if (stream.status() != QDataStream::Ok)
        return false;
    if (present == 0)
        return true;
    QImageReader reader(stream.device(), "png");
    const QSize size = reader.size();
    if (!size.isValid() || qint64(size.width()) * size.height() * 4 > maxBytes) {
        qCWarning(lcMedia) << "picture of size" << size << "refused";
        stream.setStatus(QDataStream::ReadCorruptData);
        return false;
    }
    if (!reader.read(picture)) {
        qCWarning(lcMedia) << "unreadable picture:" << reader.errorString();
        stream.setStatus(QDataStream::ReadCorruptData);
        return false;
    }
    return true;
}

} // namespace OvStreamPicture
