#include "picturecache/OvPictureCache.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>

namespace {

template <class Picture>
Picture cached(const QString &path)
{
    if (!path.startsWith(QLatin1String(":/")))
        return Picture(path);
    // An image may be asked for from any thread, so the table is guarded.
    static QMutex lock;
    static QHash<QString, Picture> decoded;
    QMutexLocker locker(&lock);
    auto found = decoded.constFind(path);
    if (found == decoded.constEnd())
        found = decoded.insert(path, Picture(path));
    return *found;
}

} // namespace

QPixmap OvPictureCache::pixmap(const QString &path)
{
    return cached<QPixmap>(path);
}

QImage OvPictureCache::image(const QString &path)
{
    return cached<QImage>(path);
}
