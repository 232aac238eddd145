#pragma once
// Opens the media of a pre-plan (a cue) in the player core before it is
// fired, and keeps them open, so that firing it does not wait for files,
// devices and streams. The cacher holds the media items' core objects as a
// user of them; a core stays open while some user holds it, and the program
// that opens the item later is given that open core.
//
// The work is a queue of jobs run strictly one at a time: only the opening
// of media runs on the cacher's pool, every result is handled on the main
// thread before the next job starts. Caches are keyed by the pre-plan's
// GUID; a job holds shared handles of the media items it opens, never raw
// pointers that the main thread might delete meanwhile. A pre-plan leaving
// the library (bus 1602) gives its cache back.
#include "programs/st_ProgramFileInfoStru.h"

#include "media/OvCoreMediaUser.h"

#include "datapack/OvDataPack.h"
#include "singleton/Instance.h"

#include <QFutureWatcher>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QRecursiveMutex>
#include <QThreadPool>

#include <functional>
#include <memory>

struct IOrvaneMedia;
class OvMediaItemBase;
class OvPrePlanMediaItem;

enum E_PreplanCacheAction { PCA_Open = 0, PCA_Finish = 1, PCA_ReleaseAll = 2, PCA_Release = 3 };
// The cache states a pre-plan shows.
enum E_PreplanCacheState { PCS_None = 0, PCS_Caching = 2, PCS_Cached = 3 };

// What a job is about and, for a Finish job, whether the caching ran to its
// end (false: cancelled).
struct st_PreplanCacheActionInfoStru
{
    int action = PCA_Open;
    QString prePlanId;
    bool bComplete = false;
};

class OvPrePlanCacher : public QObject, public OvCoreMediaUser, public Instance<OvPrePlanCacher>
{
    Q_OBJECT
public:
    static constexpr qint64 kOversizedPixels = 7680LL * 4320LL;
    static constexpr int kLoadPollMs = 10;
    static constexpr int kLoadPolls = 501;

    bool deleteAtRelease = true;

    OvPrePlanCacher();
    ~OvPrePlanCacher() override;

    void cachePrePlan(OvPrePlanMediaItem *prePlan);
    void removeCache(OvPrePlanMediaItem *prePlan);
    void removeCache(const QString &prePlanId);
    // Cancels every pending caching and queues the release of every cache.
    void clearCache();
    // clearCache, runs the queue dry, then gives back every core held.
    bool clearCacheAndWait();
    void setManualPrePlan(OvPrePlanMediaItem *prePlan);
    OvPrePlanMediaItem *manualPrePlan() const;
    bool isCachedOrCaching(OvPrePlanMediaItem *prePlan) const;
    // Whether a media item of the pre-plan has 7680 x 4320 pixels or more,
    // which the cacher refuses to hold open.
    static bool hasOversizedMedia(OvPrePlanMediaItem *prePlan);
    // Queued jobs, the running one not counted. Any thread.
    int pendingJobCount() const;
    // A job runs or waits.
    bool isBusy() const;
    // The caches for the project's sync pack (run-time keys only).
    OvDataPack cacheReportPack() const;

    // The file records of the pre-plan's first program, in pack order.
    static QList<st_ProgramFileInfoStru> programFiles(OvPrePlanMediaItem *prePlan);
    // The files to open, in groups that share one core: a file that goes on
    // from its progress is left out, a file without a clone id stands alone,
    // clones join the group of their first file.
    static QList<QList<st_ProgramFileInfoStru>> groupFiles(const QList<st_ProgramFileInfoStru> &files);

    // What the cacher knows of a pre-plan's file, for callers and tests.
    bool hasEntry(const QString &prePlanId) const;
    IOrvaneMedia *cachedCore(const QString &prePlanId, const QString &fileGuid) const;
    QList<st_PreplanCacheActionInfoStru> queuedJobs() const;
    // The core the cacher opened for a file of a cached pre-plan, for the
    // program that fires it; null when there is none.
    IOrvaneRenderObject *openCoreFor(const st_ProgramFileInfoStru &record) const;
    // A working copy of a cached pre-plan is made with fresh file GUIDs: its
    // files take the cores opened for the source's files in the same place
    // of the first program (same placed media). Nothing when the source is
    // not cached.
    void adoptCopy(OvPrePlanMediaItem *source, OvPrePlanMediaItem *copy);

    // Finds a live media item by GUID as a shared handle (the media library
    // installs the default; tests their own).
    using ItemLookup = std::function<std::shared_ptr<OvMediaItemBase>(const QString &)>;
    static void setItemLookup(ItemLookup lookup);

signals:
    // A job's result was handled on the main thread.
    void jobHandled(int action, const QString &prePlanId, bool complete);

protected:
    void customEvent(QEvent *event) override;

private:
    struct Take
    {
        std::shared_ptr<OvMediaItemBase> item;
        IOrvaneRenderObject *core = nullptr;
    };
    struct Entry
    {
        QPointer<OvPrePlanMediaItem> prePlan;
        QList<st_ProgramFileInfoStru> files;
        QMap<QString, IOrvaneMedia *> cores;   // by file GUID; null: not opened
        QMap<QString, Take> takes;             // the cacher's own take per file
        QMap<QString, QString> copyFiles;      // a working copy's file GUID -> the source's
    };
    struct Job
    {
        st_PreplanCacheActionInfoStru info;
        std::function<st_PreplanCacheActionInfoStru()> work;
    };

    void enqueue(int action, const QString &prePlanId, bool complete,
                 std::function<st_PreplanCacheActionInfoStru()> work = {});
    void queueOpenJob(const QString &prePlanId, const QList<st_ProgramFileInfoStru> &group);
    st_PreplanCacheActionInfoStru openGroup(const QString &prePlanId, const QList<st_ProgramFileInfoStru> &group,
                                            const QList<std::shared_ptr<OvMediaItemBase>> &items,
                                            const QList<Take> &bridge);
    IOrvaneMedia *openCore(IOrvaneMedia *core, const st_ProgramFileInfoStru &file, bool &recorded);
    void recordCore(const QString &prePlanId, const st_ProgramFileInfoStru &file, IOrvaneMedia *core,
                    const Take &take, bool recorded);
    void cancelPending(const QString &prePlanId);   // empty: every pre-plan
    void collectBridgeCores(const QString &prePlanId, const QList<st_ProgramFileInfoStru> &files);
    void releaseBridgeCores();
    void releaseBridgeCoresOf(const QString &prePlanId);
    void releaseEntry(const QString &prePlanId);
    void setCacheState(const QPointer<OvPrePlanMediaItem> &prePlan, int state);
    void startNextJob();
    void onJobFinished();

    mutable QRecursiveMutex m_jobMutex;
    QMap<QString, Entry> m_entries;
    QMap<QString, QList<Take>> m_bridgeCores;
    QList<Job> m_jobs;
    QFutureWatcher<st_PreplanCacheActionInfoStru> m_jobWatcher;
    bool m_jobRunning = false;
    QThreadPool m_pool;
    mutable QMutex m_manualMutex;
    QPointer<OvPrePlanMediaItem> m_manualPrePlan;
};
