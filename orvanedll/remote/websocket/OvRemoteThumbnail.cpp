#include "remote/websocket/OvRemoteThumbnail.h"

#include "library/OvProjectImages.h"
#include "media/OvMediaItemBase.h"

#include <QBuffer>
#include <QImage>
#include <QPixmap>

QString OvRemoteThumbnail::pngBase64(const QImage &picture)
{
    if (picture.isNull())
        return QString();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, "PNG"))
        return QString();
    return QString::fromLatin1(bytes.toBase64());
}

QString OvRemoteThumbnail::pngBase64(const QPixmap &picture)
{
    return pngBase64(picture.toImage());
}

QJsonObject OvRemoteThumbnail::dataOf(OvMediaItemBase *item, const QString &id)
{
    QJsonObject data;
    if (item->mediaType() == prePlanType) {
        OvProjectImages *images = OvProjectImages::instance();
        const QPixmap kept = images ? images->projectImage(id) : QPixmap();
        if (!kept.isNull())
            data.insert(QStringLiteral("image"), pngBase64(kept));
    } else {
        data.insert(QStringLiteral("image"), pngBase64(item->thumbnail()));
    }
    data.insert(QStringLiteral("id"), id);
    return data;
}
