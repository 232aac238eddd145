#pragma once
// The owner of a project's media libraries: the tree of libraries and groups
// under the root group "MediaRoot", the registry of every live media item by
// GUID (with an index by file path), the registry of the core objects the
// items made, the stage selections of pre-plans and KVs, a pool of four
// threads that initialises items, and the watcher of the items' files.
// While it lives it is the media items' OvMediaManager.
//
// Threads: everything runs on the main thread except itemById, itemByPath,
// coreOwner and the core registry, which any thread may call.
//
// Lock order: registryMutex, coreMutex and jobMutex are never held together,
// and no item handle is dropped while one of them is held (dropping the last
// handle destroys the item, which gives its cores back and so re-enters the
// core registry). registerCore looks the item up first and then takes
// coreMutex; removeItem erases the item under registryMutex and gives its
// cores back after releasing it.
#include "media/OvMediaGroup.h"
#include "media/OvMediaItemBase.h"
#include "media/OvMediaManager.h"

#include <QHash>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QThreadPool>

#include <map>
#include <memory>
#include <mutex>

class OvFileWatcher;
struct st_ScreenShotMediaStru;
struct st_SubtitleMediaStru;
class OvMediaNode;
class QRunnable;

class OvMediaLibraryManager : public QObject, public OvMediaManager
{
    Q_OBJECT
public:
    static constexpr int rootGroupType = 1024;
    static constexpr int prePlansGroupType = 8;
    static constexpr int playListsGroupType = 2;
    static constexpr int temporaryGroupType = 512;
    // Kinds played from a file, whose files are watched.
    static constexpr int fileKindsMask = 0x1000E047;
    // PowerPoint, web page, Word, PDF and Excel: their initialisation is not
    // waited for on removal.
    static constexpr int officeKindsMask = 0xF040;
    // How long removeItem waits for a running initialisation of the item.
    static constexpr int removeWaitMs = 20000;
    // How long clear waits for the running initialisations.
    static constexpr int clearWaitMs = 20000;

    // Tells the process-wide singleton (made at start-up) to delete the
    // manager at release time.
    bool deleteAtRelease = true;

    // Installs itself as the items' media manager; the manager made last
    // answers until it is destroyed.
    OvMediaLibraryManager();
    ~OvMediaLibraryManager() override;

    // The installed manager, or null while none exists.
    static OvMediaLibraryManager *library();

    OvMediaGroup *root() const { return m_root.get(); }
    OvFileWatcher *watcher() const { return m_watcher; }

    // Items and groups.
    // Appends the item to the group (no message 1610) and registers it:
    // thumbnail, registry, file watch, message 1601, initialisation. False
    // for a null item or one whose GUID is already registered.
    bool addItem(OvMediaGroup *group, std::shared_ptr<OvMediaItemBase> item);
    // Adding media by kind: each makes an item of its kind from the name and
    // the kind's own values, then registers it as addItem does. Null when no
    // item was made or it could not be registered.
    OvMediaItemBase *addBoxBody(OvMediaGroup *group, const QString &name);
    OvMediaItemBase *addRovivizeRore(OvMediaGroup *group, const QString &name);
    OvMediaItemBase *addTimer(OvMediaGroup *group, const QString &name, bool countDown);
    OvMediaItemBase *addDebug(OvMediaGroup *group, const QString &name);
    // settings: name, video spec, audio spec, open options, format string.
    OvMediaItemBase *addCaptureDevice(OvMediaGroup *group, const QString &name, const QStringList &settings);
    OvMediaItemBase *addMediaFile(OvMediaGroup *group, const QString &name, int type, const QString &path,
                                  qint64 size);
    OvMediaItemBase *addNetLiveStream(OvMediaGroup *group, const QString &name, const QString &address);
    OvMediaItemBase *addPicture(OvMediaGroup *group, const QString &name, const QString &path, qint64 size);
    OvMediaItemBase *addNdi(OvMediaGroup *group, const QString &name, const QString &source);
    OvMediaItemBase *addNumClock(OvMediaGroup *group, const QString &name);
    OvMediaItemBase *addPictureSequence(OvMediaGroup *group, const QString &name, const QString &folder, int fps);
    OvMediaItemBase *addScreenShot(OvMediaGroup *group, const QString &name, const st_ScreenShotMediaStru &record);
    OvMediaItemBase *addSimClock(OvMediaGroup *group, const QString &name);
    OvMediaItemBase *addSpout(OvMediaGroup *group, const QString &name, const QString &sender, int width,
                              int height);
    OvMediaItemBase *addSubtitle(OvMediaGroup *group, const QString &name, const st_SubtitleMediaStru &record);
    OvMediaItemBase *addWeather(OvMediaGroup *group, const QString &name);
    OvMediaItemBase *addTable(OvMediaGroup *group, const QString &name);
    // Removes a registered item, all or nothing: false, with nothing
    // changed, for an unregistered item, one whose lock is held elsewhere,
    // or one that holds core objects or has users.
    bool removeItem(OvMediaItemBase *item);
    // The operator's delete: the item's users (play lists, pre-plans,
    // program files) let it go and the item leaves the library. Refused,
    // with nothing changed, like removeItem; an item that is played stays
    // with its users.
    bool deleteItem(OvMediaItemBase *item);
    // Removes every item below the node and then the node; false, keeping
    // the node, when an item stayed.
    bool removeNodeTree(OvMediaNode *node);
    // Empties the libraries when the project closes; the root stays.
    void clear();

    // Lookups.
    OvMediaItemBase *itemById(const QString &id) const;
    OvMediaItemBase *itemByPath(const QString &path) const;
    std::shared_ptr<OvMediaItemBase> itemHandle(const QString &guid) const;
    // Compares with "\" taken as "/".
    bool hasItemWithPath(const QString &path) const;
    int itemCount() const;
    bool isAlive(OvMediaNode *node) const;
    OvMediaGroup *activeGroup() const;
    void setActiveGroup(OvMediaGroup *group) { m_activeGroup = group; }
    OvMediaGroup *groupOfType(int groupType) const override;
    OvMediaGroup *groupByName(const QString &name) const;
    bool hasGroupNamed(const QString &name) const { return groupByName(name) != nullptr; }
    QList<OvMediaGroup *> topGroups() const;
    // In GUID order, the items of the temporary library left out.
    QList<OvMediaItemBase *> mediaItemsOfType(int typeMask) const override;
    // (group name "-" pre-plan name, pre-plan) for the pre-plans one level
    // below the pre-plans library.
    QList<QPair<QString, OvMediaItemBase *>> prePlanGroups() const;
    bool hasMainKvGroup() const;
    // 0 unless the active group is the main KV group; then 2 when the
    // run-time setting "RT_PIC_KV" is on, else 1.
    int kvPicMode() const;
    // "播放列表" and the first number from 1 that no item directly in the
    // play-lists library is named.
    QString nextPlayListName() const;

    // Jobs and batches.
    void startJob(OvMediaItemBase *item);
    void runJob(OvMediaItemBase *item);
    void beginBatch();
    void endBatch();
    bool isBatching() const { return m_batchDepth > 0; }

    // Core registry.
    void registerCore(IOrvaneRenderObject *core, OvCoreMediaCreator *creator) override;
    void unregisterCore(IOrvaneRenderObject *core) override;
    OvCoreMediaCreator *creatorOfCore(IOrvaneRenderObject *core) const override;
    QList<IOrvaneRenderObject *> registeredCores() const override;
    std::shared_ptr<OvMediaItemBase> coreOwner(IOrvaneRenderObject *core) const;

    // Stage selections.
    void setRealPrePlan(OvMediaItemBase *prePlan);
    void setPreeditPrePlan(OvMediaItemBase *prePlan);
    void setPreeditKv(OvMediaItemBase *kv) { m_preEditKv = kv; }
    void setRealKv(OvMediaItemBase *kv) { m_realKv = kv; }
    OvMediaItemBase *realPrePlan() const { return m_realPrePlan; }
    OvMediaItemBase *preeditPrePlan() const { return m_preEditPrePlan; }
    OvMediaItemBase *preeditKv() const { return m_preEditKv; }
    OvMediaItemBase *realKv() const { return m_realKv; }
    // Every group below the pre-plans library, depth first.
    QList<OvMediaGroup *> allPrePlanGroups() const;

    // File watching.
    void watchFile(const QString &path);
    void watchDirectory(const QString &path);
    void unwatchFile(const QString &path);
    void rescanFile(const QString &path);
    void directoryChanged(const QString &path, bool);
    // Keeps the path index and the watch of the item's file up to date.
    void itemPathChanged(OvMediaItemBase *item, const QString &oldPath) override;

public slots:
    // New source states for the items of the file, found through the index
    // by path: work grows with the files reported, not with the library.
    void onMediaSystemFileChanged(const QString &path, bool exists);

protected:
    void customEvent(QEvent *event) override;

private:
    struct CoreEntry
    {
        QPointer<OvCoreMediaCreator> creator;
        std::shared_ptr<OvMediaItemBase> owner;
    };

    // The clean absolute form the watcher reports.
    static QString fileKey(const QString &path);
    void indexPath(const QString &path, const QString &guid, OvMediaItemBase *item);
    void unindexPath(const QString &guid);
    bool isRegistered(OvMediaItemBase *item) const;
    // The refusals of a removal, before anything changes: an unregistered
    // item, one whose lock is held elsewhere, one that holds core objects
    // or, when usersCount, has users.
    bool mayRemove(OvMediaItemBase *item, bool usersCount) const;
    // The item's users and the users of its core objects, each once.
    static QList<OvCoreMediaUser *> everyUserOf(OvMediaItemBase *item);
    // Every user lets the item go: it follows it no longer.
    static void detachUsers(OvMediaItemBase *item);
    // Takes a queued initialisation back; false when it runs or never was
    // queued.
    bool takeBackJob(OvMediaItemBase *item);
    void waitForInitialisation(OvMediaItemBase *item);
    void forgetRemovedItem(OvMediaItemBase *item);
    void applyFileState(OvMediaItemBase *item, bool exists);
    QList<OvMediaItemBase *> itemsInGuidOrder() const;

    std::unique_ptr<OvMediaGroup> m_root;

    mutable std::mutex m_coreMutex;
    std::map<IOrvaneRenderObject *, CoreEntry> m_cores;

    QPointer<OvMediaGroup> m_activeGroup;

    mutable std::mutex m_registryMutex;
    using ItemTable = QHash<QString, std::shared_ptr<OvMediaItemBase>>;
    // Path to the items playing it, by GUID.
    using PathIndex = QHash<QString, QMap<QString, OvMediaItemBase *>>;
    ItemTable m_items;
    // Each item's path as stored, and as the file the watcher reports.
    PathIndex m_itemsByPath;
    PathIndex m_itemsByFile;
    // Each item's path as indexed, so a changed path is found again.
    QHash<QString, QString> m_indexedPaths;
    // How many indexed paths hold a backslash (compared as slashes).
    int m_backslashPaths = 0;

    OvFileWatcher *m_watcher = nullptr;

    // Queued initialisations, each holding its item's handle; a job leaves
    // the table when it starts.
    mutable std::mutex m_jobMutex;
    QHash<OvMediaItemBase *, QRunnable *> m_queuedJobs;
    QThreadPool m_jobs;

    QPointer<OvMediaItemBase> m_realPrePlan;
    QPointer<OvMediaItemBase> m_preEditPrePlan;
    QPointer<OvMediaItemBase> m_preEditKv;
    QPointer<OvMediaItemBase> m_realKv;
    int m_batchDepth = 0;
};
