#include "picturecache/OvPictureCache.h"

#include <QHash>

QPixmap OvPictureCache::pixmap(const QString &path)
{
    if (!path.startsWith(QLatin1String(":/")))
        return QPixmap(path);
    static QHash<QString, QPixmap> decoded;
    auto found = decoded.constFind(path);
    if (found == decoded.constEnd())
        found = decoded.insert(path, QPixmap(path));
    return *found;
}
