#pragma once
// Makes, once, a smaller copy of a very large picture in the picture's MD5
// cache folder, so that playing it costs less decoding time and texture
// memory. One service per process; copies stay in the cache across runs.
//
// The copy is written as PNG when the source is a PNG (any letter case) and
// as JPEG otherwise, and its name ends in the format actually written. It is
// written to a temporary file and renamed into place, so a reader never sees
// half a copy, and two jobs for one picture cannot leave a mixed file.
#include "singleton/Instance.h"

#include <QMutex>
#include <QObject>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QThreadPool>

class OvImageMediaItem;
class OvMD5CacheManager;
class OvMediaItemBase;

class OvPictureOptimize : public QObject, public Instance<OvPictureOptimize>
{
    Q_OBJECT
public:
    static constexpr int defaultTargetWidth = 3840;
    static constexpr int defaultTargetHeight = 2160;
    static constexpr int maxJobs = 4;
    static constexpr int shutdownWaitMs = 2000;
    // Sources above this many pixels are refused rather than decoded.
    static constexpr qint64 maxSourcePixels = qint64(1) << 28;

    // The copies go to the cache manager's folders: the process-wide one
    // unless another is given (it must outlive the service).
    explicit OvPictureOptimize(OvMD5CacheManager *cache = nullptr);
    ~OvPictureOptimize() override;

    QSize targetSize() const;
    void setTargetSize(int width, int height);

    // True when the file exists, its picture is strictly wider and higher than
    // (width, height) (0 means the target size), and it is not a GIF. Reads
    // only the picture's header.
    bool needsOptimize(const QString &path, int width = 0, int height = 0) const;

    // Makes the copy on the calling thread: [copy path, width, height], or an
    // empty list when no copy is needed or it could not be written.
    // `unused` is kept for the callers' signature.
    QStringList optimizeFile(const QString &path, const QString &unused, int width = 0,
                             int height = 0) const;

    // Runs optimizeFile on the service's pool and reports the result with the
    // GUID appended through optimizeFinish (an empty result stays empty, so
    // it never looks like a finished copy).
    void startJob(const QString &path, const QSize &size, const QString &guid);

    // Drops the queued jobs and waits for the running ones.
    bool waitForJobs(int timeoutMs);

    // The copy's size: the aspect ratio kept, the smaller relative side equal
    // to the target. Empty for an empty source or target.
    static QSize copySize(const QSize &source, const QSize &target);
    // The copy's path for the target size, its suffix naming the format that
    // is written; empty when the file has no cache folder.
    QString copyPath(const QString &path, const QSize &target) const;
    // Whether the copy for the target (0 sides: the target size) exists and
    // can be played: of the format and size it is made in, and not cut short.
    bool hasUsableCopy(const QString &path, const QSize &target) const;
    // "png" keeps PNG (and its transparency); everything else becomes JPEG.
    static bool writesPng(const QString &path);

    // The picture items' side. A usable copy made before is used at once;
    // otherwise a job makes it and onOptimizeDealFinish applies it.
    void optimizeItem(OvImageMediaItem *item, int width, int height);
    // Every picture of the media library except the reserved group's and the
    // missing ones, at the size given (stored as each item's size).
    void optimizeAll(int width, int height);
    // Optimisation off for every optimised picture whose file exists.
    void cancelAll();
    void resetItemOpt(OvImageMediaItem *item);

    // A job's report [copy path, width, height, item GUID] applied on the main
    // thread: the item, when it still exists, takes the copy's size and plays
    // the copy. False for any other report or an item that is gone.
    static bool applyReport(const QStringList &result);
    // The picture items of the media libraries.
    static QList<OvImageMediaItem *> pictureItems();
    static bool inReservedGroup(const OvMediaItemBase *item);

    // The reserved media group, whose pictures are never optimised.
    static QString reservedGroupGuid() { return QStringLiteral("{70A9AC15-202B-45C7-9183-E3028301B86D}"); }

public slots:
    // [copy path, width, height, item GUID]: the item plays the copy. Any
    // other list (no copy was needed or made) changes nothing.
    void onOptimizeDealFinish(const QStringList &result);

signals:
    void optimizeFinish(const QStringList &result);

private:
    QSize resolved(int width, int height) const;

    OvMD5CacheManager *m_cache;
    mutable QMutex m_mutex; // guards m_target; jobs read it from the pool
    QSize m_target{defaultTargetWidth, defaultTargetHeight};
    QThreadPool m_pool;
};
