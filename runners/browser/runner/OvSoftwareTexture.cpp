#include "runner/OvSoftwareTexture.h"

#include <QMetaObject>
#include <QPixmap>
#include <QtQuick/private/qsgsoftwarepixmaptexture_p.h>

namespace OvSoftwareTexture {

QImage image(const QSGTexture *texture)
{
    // The class is not exported, so no cast can name it: its meta-object
    // tells it, and its pixmap is read through the header's inline accessor.
    if (!texture || qstrcmp(texture->metaObject()->className(), "QSGSoftwarePixmapTexture") != 0)
        return QImage();
    const QPixmap &pixmap = static_cast<const QSGSoftwarePixmapTexture *>(texture)->pixmap();
    // A raster pixmap hands out the image it holds, shared.
    return pixmap.toImage();
}

} // namespace OvSoftwareTexture
