#pragma once
// Makes the thumbnails of the media library and keeps them as cache files
// beside the other conversions of a media file. A cache file or a default
// picture is answered at once on the caller's (main) thread; everything slow
// (thumbnailing a file, a one-frame video snapshot, scaling a sequence's
// first picture) runs as a job on a pool of four threads. Jobs carry copies
// only (paths, the item's GUID); the finished picture is handed back on the
// main thread to the item found again by its GUID, so an item removed while
// its job ran gets nothing.
//
// Installed as the thumbnail getter the media items call.
#include "media/OvThumbnailGetter.h"

#include <QImage>
#include <QObject>
#include <QSize>

#include <functional>

class OvMD5CacheManager;
class OvMediaItemBase;
class OvThreadPool;

class OvThumbnailManager : public QObject, public OvThumbnailGetter
{
    Q_OBJECT
public:
    static constexpr QSize thumbnailSize{320, 180};
    static constexpr qint64 snapshotPositionMs = 2000;
    static constexpr int pollStepMs = 50;
    static constexpr int projectClosing = 1159;
    static constexpr int thumbnailChanged = 2604;

    // A file's thumbnail at the service's size: 0 or more with a picture,
    // negative when none can be made.
    using FileThumbnailer = std::function<int(const QString &path, QImage &picture)>;
    // Writes one frame of a video at a time and size; true when written.
    using SnapshotWriter = std::function<bool(const QString &video, qint64 positionMs, const QSize &size,
                                              const QString &target)>;

    bool deleteAtRelease = true;

    explicit OvThumbnailManager(OvMD5CacheManager *cache = nullptr, QObject *parent = nullptr);
    ~OvThumbnailManager() override;

    // The process-wide service, made and installed on first use.
    static OvThumbnailManager *instance();

    bool request(OvMediaItemBase *item, QPixmap *target) override;
    void requestThumbnail(OvMediaItemBase *item);
    bool loadCachedThumbnail(OvMediaItemBase *item, QImage &picture);
    bool loadThumbnailOfPath(const QString &path, QImage &picture);
    QString previewPicturePath(const OvMediaItemBase *item) override;
    QImage thumbnailOfPath(const QString &path) override;
    // Up to nine pictures laid out on a 900 x 520 card; empty for none.
    static QImage composeGrid(const QList<QImage> &pictures, int gap);
    static QList<QRect> gridCells(int count, int gap);

    void setFileThumbnailer(FileThumbnailer thumbnailer) { m_fileThumbnailer = std::move(thumbnailer); }
    void setSnapshotWriter(SnapshotWriter writer) { m_snapshotWriter = std::move(writer); }
    // The default thumbnailer: pictures scaled into the size; videos none.
    static int pictureThumbnail(const QString &path, QImage &picture);
    // Saves through a temporary file renamed over the target, so that two
    // jobs for one file never leave a torn picture.
    static bool saveAtomically(const QImage &picture, const QString &target);

    // Jobs queued and not started; jobs running.
    int pendingJobs() const;
    int runningJobs() const;
    bool waitForJobs(int timeoutMs);

signals:
    void getMeidaImageDone(OvMediaItemBase *item, const QImage &picture);

public slots:
    void onMediaImageDone(OvMediaItemBase *item, const QImage &picture);

protected:
    void customEvent(QEvent *event) override;

private:
    enum class JobKind { Video, Picture, Sequence };
    void queue(JobKind kind, const QString &path, const QString &guid, int waitMs);
    void runJob(JobKind kind, QString path, const QString &guid, int waitMs);
    QImage snapshotOf(const QString &video, int waitMs);
    void deliverLater(const QString &guid, const QImage &picture);
    QString cacheFileOf(const QString &path);
    static QString resolvedPath(const QString &path);

    OvMD5CacheManager *m_cache;
    OvThreadPool *m_pool;
    FileThumbnailer m_fileThumbnailer;
    SnapshotWriter m_snapshotWriter;
};
