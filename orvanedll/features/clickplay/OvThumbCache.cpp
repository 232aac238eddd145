#include "features/clickplay/OvThumbCache.h"

#include <QImageReader>
#include <QPointer>
#include <QThreadPool>

#include <algorithm>

namespace {

// Read on a pool thread: the format from the content, the size from the
// header before anything is decoded.
QImage readCover(const QString &path)
{
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    if (!reader.canRead())
        return QImage();
    const QSize size = reader.size();
    if (!OvThumbCache::acceptableSize(size))
        return QImage();
    const int side = OvThumbCache::maxSide;
    // The decoder scales by halves quickly (a JPEG is decoded at a half or
    // a quarter of its size); the last step to the side is a scaling of the
    // decoded picture. Other fractions decode slower than the whole picture.
    QSize decoded = size;
    while (decoded.width() / 2 >= side || decoded.height() / 2 >= side)
        decoded /= 2;
    if (decoded != size)
        reader.setScaledSize(decoded);
    QImage image = reader.read();
    if (!image.isNull() && (image.width() > side || image.height() > side))
        image = image.scaled(side, side, Qt::KeepAspectRatio, Qt::FastTransformation);
    return image;
}

} // namespace

OvThumbCache::OvThumbCache()
{
    m_clock.start();
}

QImage OvThumbCache::GetImage(const QString &path)
{
    const auto cached = m_entries.find(path);
    if (cached != m_entries.end()) {
        cached->lastUse = ++m_useCounter;
        return cached->image;
    }
    if (mayStart(path))
        startLoad(path, Urgency::Now);
    return QImage();
}

void OvThumbCache::prefetch(const QString &path)
{
    if (!m_entries.contains(path) && mayStart(path))
        startLoad(path, Urgency::Later);
}

bool OvThumbCache::mayStart(const QString &path) const
{
    if (path.isEmpty() || m_inFlight.contains(path))
        return false;
    const auto failed = m_failed.constFind(path);
    return failed == m_failed.cend() || m_clock.elapsed() >= failed->retryAt;
}

void OvThumbCache::setByteLimit(qint64 limit)
{
    m_byteLimit = std::max<qint64>(limit, 0);
    evict();
}

bool OvThumbCache::acceptableSize(QSize size)
{
    return size.isValid() && !size.isEmpty() && qint64(size.width()) * size.height() <= maxSourcePixels;
}

int OvThumbCache::retryDelayMs(int failures)
{
    const int doublings = std::clamp(failures - 1, 0, 6);
    return std::min(firstRetryMs << doublings, longestRetryMs);
}

void OvThumbCache::startLoad(const QString &path, Urgency urgency)
{
    m_inFlight.insert(path);
    ++m_loadsStarted;
    QPointer<OvThumbCache> cache(this);
    QThreadPool::globalInstance()->start([cache, path] {
        const QImage image = readCover(path);
        if (!cache)
            return;
        QMetaObject::invokeMethod(
            cache.data(),
            [cache, path, image] {
                if (cache)
                    cache->finishLoad(path, image);
            },
            Qt::QueuedConnection);
    }, urgency == Urgency::Now ? 1 : 0);
}

void OvThumbCache::finishLoad(const QString &path, const QImage &image)
{
    m_inFlight.remove(path);
    if (image.isNull()) {
        Failure &failure = m_failed[path];
        ++failure.count;
        failure.retryAt = m_clock.elapsed() + retryDelayMs(failure.count);
        return;
    }
    m_failed.remove(path);
    Entry &entry = m_entries[path];
    m_bytes -= entry.bytes;
    entry.image = image;
    entry.bytes = image.sizeInBytes();
    entry.lastUse = ++m_useCounter;
    m_bytes += entry.bytes;
    evict();
    emit sigLoadFinished(path, image);
}

void OvThumbCache::evict()
{
    while (m_bytes > m_byteLimit && !m_entries.isEmpty()) {
        auto oldest = m_entries.begin();
        for (auto it = m_entries.begin(); it != m_entries.end(); ++it)
            if (it->lastUse < oldest->lastUse)
                oldest = it;
        m_bytes -= oldest->bytes;
        m_entries.erase(oldest);
    }
}
