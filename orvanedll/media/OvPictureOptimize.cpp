#include "media/OvPictureOptimize.h"

#include "md5cache/OvMD5CacheManager.h"
#include "media/OvImageMediaItem.h"
#include "media/OvMediaGroup.h"
#include "media/OvMediaLog.h"
#include "media/OvMediaManager.h"
#include "media/OvPictureScaler.h"

#include "safeobject/OvSafeObject.h"
#include "safefile/OvSafeFile.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QMutexLocker>

namespace {

QSize headerSize(const QString &path)
{
    QImageReader reader(path);
    return reader.size();
}

// Any letter case: the player core plays every ".gif" as a moving picture,
// which a still copy would freeze.
bool isGif(const QString &path)
{
    return QFileInfo(path).suffix().compare(QLatin1String("gif"), Qt::CaseInsensitive) == 0;
}

bool isJpegSuffix(const QString &suffix)
{
    const QString lower = suffix.toLower();
    return lower == QLatin1String("jpg") || lower == QLatin1String("jpeg");
}

// Whether the file ends as a whole picture of its format does: a JPEG with
// its end-of-image marker, a PNG with its end chunk. A copy cut short by a
// crash or by another station writing the same shared folder fails this.
bool endsWhole(const QString &path, bool png)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    static const QByteArray jpegEnd("\xFF\xD9", 2);
    static const QByteArray pngEnd("\x00\x00\x00\x00IEND\xAE\x42\x60\x82", 12);
    const QByteArray &end = png ? pngEnd : jpegEnd;
    if (file.size() < end.size() || !file.seek(file.size() - end.size()))
        return false;
    return file.read(end.size()) == end;
}

} // namespace

OvPictureOptimize::OvPictureOptimize(OvMD5CacheManager *cache)
    : m_cache(cache ? cache : Instance<OvMD5CacheManager>::instance())
{
    m_pool.setMaxThreadCount(maxJobs);
    connect(this, &OvPictureOptimize::optimizeFinish, this, &OvPictureOptimize::onOptimizeDealFinish,
            Qt::QueuedConnection);
}

OvPictureOptimize::~OvPictureOptimize()
{
    if (!waitForJobs(shutdownWaitMs))
        qCWarning(lcMedia) << "Picture optimisation: jobs still running at shutdown";
}

QSize OvPictureOptimize::targetSize() const
{
    QMutexLocker lock(&m_mutex);
    return m_target;
}

void OvPictureOptimize::setTargetSize(int width, int height)
{
    if (width <= 0 || height <= 0) {
        qCWarning(lcMedia) << "Picture optimisation: refused target size" << width << height;
        return;
    }
    QMutexLocker lock(&m_mutex);
    m_target = QSize(width, height);
}

QSize OvPictureOptimize::resolved(int width, int height) const
{
    const QSize target = targetSize();
    return QSize(width > 0 ? width : target.width(), height > 0 ? height : target.height());
}

bool OvPictureOptimize::needsOptimize(const QString &path, int width, int height) const
{
    if (!QFileInfo(path).isFile() || isGif(path))
        return false;
    const QSize limit = resolved(width, height);
    const QSize source = headerSize(path);
    return source.isValid() && source.width() > limit.width() && source.height() > limit.height();
}

QSize OvPictureOptimize::copySize(const QSize &source, const QSize &target)
{
    if (source.isEmpty() || target.isEmpty())
        return QSize();
    // Single precision on purpose: the copy sizes stored in existing projects
    // were computed this way.
    const float scale = std::min(float(source.width()) / float(target.width()),
                                 float(source.height()) / float(target.height()));
    return QSize(int(float(source.width()) / scale), int(float(source.height()) / scale));
}

bool OvPictureOptimize::writesPng(const QString &path)
{
    return QFileInfo(path).suffix().compare(QLatin1String("png"), Qt::CaseInsensitive) == 0;
}

QString OvPictureOptimize::copyPath(const QString &path, const QSize &target) const
{
    const QString named = m_cache->optimizedImageName(path, target);
    if (named.isEmpty())
        return QString();
    // The cache names the copy after the source's suffix; the name keeps it
    // only when it already names the format written, else it says "jpg".
    const QString suffix = QFileInfo(path).suffix();
    const bool keeps = writesPng(path) || isJpegSuffix(suffix);
    if (keeps)
        return named;
    return named.left(named.size() - suffix.size()) + QStringLiteral("jpg");
}

bool OvPictureOptimize::hasUsableCopy(const QString &path, const QSize &target) const
{
    const QString copy = copyPath(path, resolved(target.width(), target.height()));
    if (copy.isEmpty() || !QFileInfo::exists(copy))
        return false;
    const bool png = writesPng(path);
    QImageReader reader(copy);
    const QSize expected = copySize(headerSize(path), resolved(target.width(), target.height()));
    const bool usable = reader.format() == (png ? "png" : "jpeg") && reader.size() == expected && !expected.isEmpty()
                        && endsWhole(copy, png);
    if (!usable)
        qCWarning(lcMedia) << "Picture optimisation: the copy" << copy << "is damaged or of another size; it is made anew";
    return usable;
}

QStringList OvPictureOptimize::optimizeFile(const QString &path, const QString &, int width,
                                            int height) const
{
    if (!needsOptimize(path, width, height))
        return {};
    const QSize target = resolved(width, height);
    QImageReader reader(path);
    const QSize source = reader.size();
    if (qint64(source.width()) * source.height() > maxSourcePixels) {
        qCWarning(lcMedia) << "Picture optimisation: refused" << path << "of" << source;
        return {};
    }
    const QString out = copyPath(path, target);
    if (out.isEmpty()) {
        qCWarning(lcMedia) << "Picture optimisation: no cache folder for" << path;
        return {};
    }
    const QSize size = copySize(source, target);
    const bool png = writesPng(path);
    // Decoded whole and then scaled: a JPEG decoder's own shrinking (DCT
    // scaling) is faster but blurs the fine detail the copy is played for.
    QImage copy = reader.read();
    if (copy.isNull()) {
        qCWarning(lcMedia) << "Picture optimisation: cannot read" << path << reader.errorString();
        return {};
    }
    copy = copy.size() != size ? OvPictureScaler::bicubic(copy, size, png)
                               : copy.convertToFormat(png ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (copy.isNull()) {
        qCWarning(lcMedia) << "Picture optimisation: cannot scale" << path << "to" << size;
        return {};
    }

    QString error;
    const bool saved = OvSafeFile::write(
        out,
        [&](QIODevice &device) {
            QImageWriter writer(&device, png ? "png" : "jpeg");
            // Huffman tables fitted to the picture: the same quality in fewer bytes.
            writer.setOptimizedWrite(true);
            const bool written = writer.write(copy);
            if (!written)
                error = writer.errorString();
            return written;
        },
        &error);
    if (!saved) {
        qCWarning(lcMedia).noquote() << "Picture optimisation: writing" << out << "failed:" << error;
        return {};
    }
    const QSize written = headerSize(out);
    if (!written.isValid()) {
        qCWarning(lcMedia) << "Picture optimisation: the copy" << out << "cannot be read back";
        return {};
    }
    return {out, QString::number(written.width()), QString::number(written.height())};
}

void OvPictureOptimize::startJob(const QString &path, const QSize &size, const QString &guid)
{
    m_pool.start([this, path, size, guid] {
        QStringList result = optimizeFile(path, QString(), size.width(), size.height());
        if (!result.isEmpty())
            result.append(guid);
        emit optimizeFinish(result);
    });
}

bool OvPictureOptimize::waitForJobs(int timeoutMs)
{
    m_pool.clear();
    return m_pool.waitForDone(timeoutMs);
}

void OvPictureOptimize::optimizeItem(OvImageMediaItem *item, int width, int height)
{
    if (!item)
        return;
    const QSize target = resolved(width, height);
    if (hasUsableCopy(item->filePath(), target)) {
        item->setPictureOpt(true);
        return;
    }
    startJob(item->filePath(), target, item->safeId());
}

bool OvPictureOptimize::inReservedGroup(const OvMediaItemBase *item)
{
    for (const OvMediaNode *node = item->parent(); node; node = node->parent())
        if (node->safeId() == OvPictureOptimize::reservedGroupGuid())
            return true;
    return false;
}

QList<OvImageMediaItem *> OvPictureOptimize::pictureItems()
{
    QList<OvImageMediaItem *> pictures;
    for (OvMediaItemBase *item : OvMediaManager::instance()->mediaItemsOfType(MT_Picture))
        if (auto *picture = qobject_cast<OvImageMediaItem *>(item))
            pictures.append(picture);
    return pictures;
}

void OvPictureOptimize::optimizeAll(int width, int height)
{
    for (OvImageMediaItem *item : pictureItems()) {
        if (inReservedGroup(item) || item->sourceState() == SS_Missing)
            continue;
        item->setOptSize(width, height);
        optimizeItem(item, width, height);
    }
}

void OvPictureOptimize::cancelAll()
{
    for (OvImageMediaItem *item : pictureItems())
        if (item->pictureOptEnabled())
            resetItemOpt(item);
}

void OvPictureOptimize::resetItemOpt(OvImageMediaItem *item)
{
    if (item && QFileInfo::exists(item->filePath()))
        item->setPictureOpt(false);
}

void OvPictureOptimize::onOptimizeDealFinish(const QStringList &result)
{
    applyReport(result);
}

bool OvPictureOptimize::applyReport(const QStringList &result)
{
    if (result.size() != 4)
        return false;
    auto *item = OvSafeObject::castGet<OvImageMediaItem>(result.at(3));
    if (!item)
        return false;
    bool widthOk = false, heightOk = false;
    const int width = result.at(1).toInt(&widthOk);
    const int height = result.at(2).toInt(&heightOk);
    if (widthOk && heightOk && width > 0 && height > 0) {
        item->record()->width = width;
        item->record()->height = height;
    }
    item->setPictureOpt(true);
    return true;
}
