#include "media/OvThumbnailGetter.h"

#include "media/OvMediaLog.h"

#include <QImage>

OvThumbnailGetter::~OvThumbnailGetter() = default;

bool OvThumbnailGetter::request(OvMediaItemBase *item, QPixmap *)
{
    if (item)
        qCDebug(lcMedia, "no thumbnail made: the thumbnail service is not available in this build");
    return false;
}

QString OvThumbnailGetter::previewPicturePath(const OvMediaItemBase *)
{
    return QString();
}

QImage OvThumbnailGetter::thumbnailOfPath(const QString &)
{
    return QImage();
}
