#include "media/OvThumbnailManager.h"

#include "media/E_MediaType.h"
#include "media/OvImageMediaItem.h"
#include "media/OvMediaItemBase.h"
#include "media/OvMediaLog.h"
#include "media/OvMediaTypeRegistry.h"
#include "media/OvSOFramesMediaItem.h"
#include "media/OvVideoPlayerLoader.h"

#include "invoker/InvokerHelper.h"
#include "md5cache/OvMD5CacheManager.h"
#include "msgbus/OvMsgEngine.h"
#include "shell/OvStartupHooks.h"
#include "singleton/OvReleasedSingleton.h"
#include "taskpool/OvThreadPool.h"

#include "ovconfig/OvConfiger.h"
#include "safefile/OvSafeFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QThread>
#include <QUuid>

#include <cstdio>

namespace {

// Made among the early singletons, before any window, and released at exit.
const bool thumbnailServiceHook =
    earlySingletonHooks().add(OvEarlySingleton::ThumbnailGetter, [] { OvThumbnailManager::instance(); });

constexpr int poolThreads = 4;
const QSize gridCard(900, 520);

// The player core's snapshot writer as the service calls it.
bool coreSnapshot(const QString &video, qint64 positionMs, const QSize &size, const QString &target)
{
    const SaveVideoSnapshotFn writer = OvVideoPlayerLoader::instance()->snapshotWriter();
    if (!writer)
        return false;
    return writer(video.toStdWString().c_str(), positionMs, size.width(), size.height(),
                  target.toStdWString().c_str()) != 0;
}

int thumbnailTimeout()
{
    bool ok = false;
    const int value = OvConfiger::instance()->value(QStringLiteral("ThumLoadTimeout")).toInt(&ok);
    return ok ? value : 0;
}

} // namespace

OvThumbnailManager::OvThumbnailManager(OvMD5CacheManager *cache, QObject *parent)
    : QObject(parent)
    , m_cache(cache ? cache : OvMD5CacheManager::instance())
    , m_pool(new OvThreadPool(poolThreads, this))
    , m_fileThumbnailer(&OvThumbnailManager::pictureThumbnail)
    , m_snapshotWriter(&coreSnapshot)
{
    qRegisterMetaType<OvMediaItemBase *>("OvMediaItemBase*");
    connect(this, &OvThumbnailManager::getMeidaImageDone, this, &OvThumbnailManager::onMediaImageDone);
    OvMsgEngine::instance()->subscribe(this, projectClosing);
}

OvThumbnailManager::~OvThumbnailManager()
{
    if (OvThumbnailGetter::shared() == this)
        OvThumbnailGetter::install(nullptr);
    if (OvMsgEngine *bus = OvMsgEngine::existing())
        bus->removeReceiver(this);
    m_pool->clear();
    waitForZeroCount(m_pool);
}

OvThumbnailManager *OvThumbnailManager::instance()
{
    OvThumbnailManager *manager = OvReleasedSingleton<OvThumbnailManager>::instance();
    if (manager && !OvThumbnailGetter::isInstalled())
        OvThumbnailGetter::install(manager);
    return manager;
}

bool OvThumbnailManager::request(OvMediaItemBase *item, QPixmap *)
{
    if (item)
        requestThumbnail(item);
    return true;
}

int OvThumbnailManager::pendingJobs() const
{
    return m_pool->pendingCount();
}

int OvThumbnailManager::runningJobs() const
{
    return m_pool->count();
}

bool OvThumbnailManager::waitForJobs(int timeoutMs)
{
    return m_pool->waitForIdle(timeoutMs);
}

void OvThumbnailManager::customEvent(QEvent *event)
{
    event->accept();
    if (int(event->type()) == projectClosing)
        m_pool->clear();
}

QString OvThumbnailManager::cacheFileOf(const QString &path)
{
    return m_cache->thumbnailPath(path);
}

bool OvThumbnailManager::loadThumbnailOfPath(const QString &path, QImage &picture)
{
    const QString file = cacheFileOf(path);
    return !file.isEmpty() && QFileInfo::exists(file) && picture.load(file);
}

bool OvThumbnailManager::loadCachedThumbnail(OvMediaItemBase *item, QImage &picture)
{
    int type = item->mediaType();
    switch (type) {
    case MT_Video:
    case MT_Picture:
        return loadThumbnailOfPath(item->path(), picture);
    case MT_Browser:
        picture = item->thumbnail().toImage();
        return true;
    case MT_PrePlan:
        picture = item->thumbnail().toImage();
        if (picture.isNull())
            picture.load(OvMediaTypeRegistry::blankIcon(MT_PrePlan));
        return true;
    case MT_SequenceFrames: {
        auto *sequence = qobject_cast<OvSOFramesMediaItem *>(item);
        const QString first = sequence ? sequence->firstPicture() : QString();
        return !first.isEmpty() && loadThumbnailOfPath(first, picture);
    }
    default:
        break;
    }
    const QString blank = OvMediaTypeRegistry::blankIcon(type);
    if (!blank.isEmpty() && !picture.load(blank))
        qCWarning(lcMedia, "Load thumbnail: [%s] failed!", qPrintable(blank));
    return true;
}

void OvThumbnailManager::requestThumbnail(OvMediaItemBase *item)
{
    if (!item)
        return;
    QImage cached;
    if (loadCachedThumbnail(item, cached)) {
        emit getMeidaImageDone(item, cached);
        return;
    }
    const QString guid = item->safeId();
    switch (item->mediaType()) {
    case MT_Video:
        queue(JobKind::Video, item->path(), guid, thumbnailTimeout());
        return;
    case MT_Picture: {
        QString chosen = item->path();
        if (!QFileInfo::exists(chosen)) {
            chosen.clear();
            auto *picture = qobject_cast<OvImageMediaItem *>(item);
            if (picture && picture->pictureOptEnabled()) {
                // The copy's name says the format written, as the player opens it.
                const QString optimised = picture->optimizedPath();
                if (!optimised.isEmpty() && QFileInfo::exists(optimised))
                    chosen = optimised;
            }
        }
        if (!chosen.isEmpty())
            queue(JobKind::Picture, chosen, guid, 0);
        return;
    }
    case MT_SequenceFrames: {
        auto *sequence = qobject_cast<OvSOFramesMediaItem *>(item);
        const QString first = sequence ? sequence->firstPicture() : QString();
        if (!first.isEmpty())
            queue(JobKind::Sequence, first, guid, 0);
        return;
    }
    default:
        return;
    }
}

void OvThumbnailManager::queue(JobKind kind, const QString &path, const QString &guid, int waitMs)
{
    // The pool is drained before the manager goes, so jobs may use it.
    m_pool->addTask([this, kind, path, guid, waitMs] { runJob(kind, path, guid, waitMs); });
}

QString OvThumbnailManager::resolvedPath(const QString &path)
{
    // A path starting with "_" names a file below the program's own folder,
    // never below whatever the current directory happens to be.
    if (path.startsWith(QLatin1Char('_')))
        return QCoreApplication::applicationDirPath() + QLatin1Char('/') + path;
    return path;
}

void OvThumbnailManager::runJob(JobKind kind, QString path, const QString &guid, int waitMs)
{
    if (path.isEmpty())
        return;
    if (kind == JobKind::Sequence) {
        QImage first(path);
        if (first.isNull())
            return;
        const QImage scaled = first.scaled(thumbnailSize, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        saveAtomically(scaled, cacheFileOf(path));
        deliverLater(guid, scaled);
        return;
    }
    path = resolvedPath(path);
    QImage picture;
    const int status = m_fileThumbnailer(path, picture);
    if (status < 0) {
        if (kind == JobKind::Video)
            picture = snapshotOf(path, waitMs);
        if (!picture.isNull())
            deliverLater(guid, picture);
        return;
    }
    if (picture.isNull())
        return;
    saveAtomically(picture, cacheFileOf(path));
    deliverLater(guid, picture);
}

QImage OvThumbnailManager::snapshotOf(const QString &video, int waitMs)
{
    const QString target = cacheFileOf(video);
    if (target.isEmpty() || !m_snapshotWriter)
        return QImage();
    // Written beside the cache file and renamed over it when complete.
    const QString part = target + QStringLiteral(".") +
                         QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".jpg");
    const bool written = m_snapshotWriter(video, snapshotPositionMs, thumbnailSize, part);
    if (written && QFileInfo::exists(part) && std::rename(QFile::encodeName(part).constData(),
                                                          QFile::encodeName(target).constData()) != 0) {
        qCWarning(lcMedia, "thumbnail %s could not be put in place", qPrintable(target));
    }
    QFile::remove(part);
    // The snapshot may land late; wait for it as long as the setting says.
    for (int left = waitMs; left > 0 && !QFileInfo::exists(target); left -= pollStepMs)
        QThread::msleep(pollStepMs);
    QImage picture;
    if (QFileInfo::exists(target))
        picture.load(target);
    return picture;
}

bool OvThumbnailManager::saveAtomically(const QImage &picture, const QString &target)
{
    if (target.isEmpty() || picture.isNull())
        return false;
    QString error;
    if (!OvSafeFile::write(target, [&picture](QIODevice &device) { return picture.save(&device, "JPG"); }, &error)) {
        qCWarning(lcMedia, "thumbnail not written: %s", qPrintable(error));
        return false;
    }
    return true;
}

int OvThumbnailManager::pictureThumbnail(const QString &path, QImage &picture)
{
    // Regular files only: reading a FIFO would wait for a writer for good.
    if (!QFileInfo(path).isFile())
        return -1;
    QImageReader reader(path);
    if (!reader.canRead())
        return -1;
    const QSize size = reader.size();
    if (size.isValid())
        reader.setScaledSize(size.scaled(thumbnailSize, Qt::KeepAspectRatio));
    picture = reader.read();
    return picture.isNull() ? -1 : 0;
}

void OvThumbnailManager::deliverLater(const QString &guid, const QImage &picture)
{
    QPointer<OvThumbnailManager> self(this);
    InvokerHelper::instance()->invokeAction([self, guid, picture] {
        if (!self)
            return;
        if (auto *item = OvSafeObject::castGet<OvMediaItemBase>(guid))
            emit self->getMeidaImageDone(item, picture);
    });
}

void OvThumbnailManager::onMediaImageDone(OvMediaItemBase *item, const QImage &picture)
{
    if (!item)
        return;
    item->setThumbnail(QPixmap::fromImage(picture), true);
    // Delivered at once, while the item surely lives: a borrowed pointer
    // cannot be posted.
    OvMsgEngine::instance()->sendPointer(thumbnailChanged, static_cast<void *>(item), false);
}

QImage OvThumbnailManager::thumbnailOfPath(const QString &path)
{
    QImage picture;
    return loadThumbnailOfPath(path, picture) ? picture : QImage();
}

QString OvThumbnailManager::previewPicturePath(const OvMediaItemBase *item)
{
    const int type = item->mediaType();
    if (type & (MT_Video | MT_Picture | MT_SequenceFrames)) {
        QString path = item->path();
        if (type == MT_SequenceFrames)
            if (auto *sequence = qobject_cast<const OvSOFramesMediaItem *>(item))
                path = sequence->firstPicture();
        return cacheFileOf(path);
    }
    return OvConfiger::instance()->getApplicationInstallPath() + QStringLiteral("/thumbnail/") +
           OvMediaTypeRegistry::thumbnailFile(type);
}

QList<QRect> OvThumbnailManager::gridCells(int count, int gap)
{
    QList<QRect> cells;
    const QSize large(450 - gap, 260 - gap);
    const QSize small(300 - gap, 173 - gap);
    const auto lowerSix = [&cells, &small] {
        for (int i = 0; i < 6; ++i)
            cells.append(QRect(QPoint((i % 3) * 300, (i / 3) * 173 + 173), small));
    };
    switch (count) {
    case 0:
        break;
    case 1:
        cells = {QRect(QPoint(225, 130), large)};
        break;
    case 2:
        cells = {QRect(QPoint(0, 130), large), QRect(QPoint(450, 130), large)};
        break;
    case 3:
        cells = {QRect(QPoint(225, 0), large), QRect(QPoint(0, 260), large), QRect(QPoint(450, 260), large)};
        break;
    case 4:
        cells = {QRect(QPoint(0, 0), large), QRect(QPoint(450, 0), large), QRect(QPoint(0, 260), large),
                 QRect(QPoint(450, 260), large)};
        break;
    case 5:
        cells = {QRect(QPoint(150, 86), small), QRect(QPoint(450, 86), small), QRect(QPoint(0, 259), small),
                 QRect(QPoint(300, 259), small), QRect(QPoint(600, 259), small)};
        break;
    case 6:
        for (int i = 0; i < 6; ++i)
            cells.append(QRect(QPoint((i % 3) * 300, i < 3 ? 86 : 259), small));
        break;
    case 7:
        cells.append(QRect(QPoint(300, 0), small));
        lowerSix();
        break;
    case 8:
        cells.append(QRect(QPoint(150, 0), small));
        cells.append(QRect(QPoint(450, 0), small));
        lowerSix();
        break;
    default:
        for (int i = 0; i < 9; ++i)
            cells.append(QRect(QPoint((i % 3) * 300, (i / 3) * 173), small));
        break;
    }
    return cells;
}

QImage OvThumbnailManager::composeGrid(const QList<QImage> &pictures, int gap)
{
    if (pictures.isEmpty())
        return QImage();
    QImage card(gridCard, QImage::Format_ARGB32);
    card.fill(QColor(11, 11, 12, 255));
    QPainter painter(&card);
    const QList<QRect> cells = gridCells(pictures.size(), gap);
    for (int i = 0; i < cells.size(); ++i)
        painter.drawImage(cells.at(i), pictures.at(i));
    return card;
}
