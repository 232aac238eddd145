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
#include "library/OvItemsByGuid.h"
#include "media/OvMediaGroup.h"
#include "media/OvMediaItemBase.h"
#include "media/OvMediaManager.h"
#include "media/st_PlayListParam.h"
#include "ovconfig/OvWaitSetting.h"
#include "safeobject/OvPointerSet.h"
#include "safeobject/OvPointerTable.h"
#include "safeobject/OvStringTable.h"
#include "safeobject/OvTicketRing.h"

#include <QElapsedTimer>
#include <QHash>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QVector>
#include <QThreadPool>
#include <QTimer>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <vector>
#include <mutex>

class OvFileWatcher;
class OvImageMediaItem;
class OvPlayListMediaItem;
class OvPrePlanMediaItem;
struct BrowserParams;
struct st_ScreenShotMediaStru;
struct st_SubtitleMediaStru;
class OvMediaNode;
class QRunnable;

class OvMediaLibraryManager : public QObject, public OvMediaManager
{
    Q_OBJECT
public:
    static constexpr int rootGroupType = 1024;
    static constexpr int mediaGroupType = 1;
    static constexpr int prePlansGroupType = 8;
    static constexpr int playListsGroupType = 2;
    static constexpr int temporaryGroupType = 512;
    static constexpr int programsGroupType = 256;
    static constexpr int subProgramsGroupType = 4;
    static constexpr int effectsGroupType = 64;
    // Kinds played from a file, whose files are watched.
    static constexpr int fileKindsMask = 0x1000E047;
    // PowerPoint, web page, Word, PDF and Excel: their initialisation is not
    // waited for on removal.
    static constexpr int officeKindsMask = 0xF040;
    // How long removeItem waits for a running initialisation of the item.
    static constexpr int removeWaitMs = 20000;
    // How long clear waits for the running initialisations.
    static constexpr int clearWaitMs = 20000;
    // How long a replacement waits for the new item to open its file: the
    // setting "MediaReplaceWaitMs", 20 s when it has no value.
    static constexpr int replaceWaitMs = 20000;
    static const OvWaitSetting replaceWait;
    // Whether an item's initialisation is still queued or running.
    bool initialisationsPending() const;
    // How many items initialise at once while their runs keep ending: one
    // per usable processor but the main thread's, one to four. When none
    // has ended for stalledWorkerMs while items wait (a file on a share that
    // does not answer), one more worker starts, up to mostWorkers, so one
    // hung file never holds up the others.
    int initialisationWorkers() const { return m_workerCap; }
    static constexpr int stalledWorkerMs = 1000;
    static constexpr int mostWorkers = 16;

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
    // the kind's own values, under the id (a fresh GUID when empty), then
    // registers it as addItem does. Null when no item was made, the id is
    // already taken, or it could not be registered.
    OvMediaItemBase *addBoxBody(OvMediaGroup *group, const QString &name, const QString &id = QString());
    OvMediaItemBase *addRovivizeRore(OvMediaGroup *group, const QString &name, const QString &id = QString());
    OvMediaItemBase *addTimer(OvMediaGroup *group, const QString &name, bool countDown, const QString &id = QString());
    OvMediaItemBase *addDebug(OvMediaGroup *group, const QString &name, const QString &id = QString());
    // settings: name, video spec, audio spec, open options, format string.
    OvMediaItemBase *addCaptureDevice(OvMediaGroup *group, const QString &name, const QStringList &settings, const QString &id = QString());
    OvMediaItemBase *addMediaFile(OvMediaGroup *group, const QString &name, int type, const QString &path,
                                  qint64 size, const QString &id = QString());
    OvMediaItemBase *addNetLiveStream(OvMediaGroup *group, const QString &name, const QString &address, const QString &id = QString());
    OvMediaItemBase *addPicture(OvMediaGroup *group, const QString &name, const QString &path, qint64 size, const QString &id = QString());
    OvMediaItemBase *addNdi(OvMediaGroup *group, const QString &name, const QString &source, const QString &id = QString());
    OvMediaItemBase *addNumClock(OvMediaGroup *group, const QString &name, const QString &id = QString());
    OvMediaItemBase *addPictureSequence(OvMediaGroup *group, const QString &name, const QString &folder, int fps, const QString &id = QString());
    OvMediaItemBase *addScreenShot(OvMediaGroup *group, const QString &name, const st_ScreenShotMediaStru &record, const QString &id = QString());
    OvMediaItemBase *addSimClock(OvMediaGroup *group, const QString &name, const QString &id = QString());
    OvMediaItemBase *addSpout(OvMediaGroup *group, const QString &name, const QString &sender, int width,
                              int height, const QString &id = QString());
    OvMediaItemBase *addSubtitle(OvMediaGroup *group, const QString &name, const st_SubtitleMediaStru &record, const QString &id = QString());
    OvMediaItemBase *addWeather(OvMediaGroup *group, const QString &name, const QString &id = QString());
    OvMediaItemBase *addTable(OvMediaGroup *group, const QString &name, const QString &id = QString());
    OvMediaItemBase *addWebBrowser(OvMediaGroup *group, const QString &name, const BrowserParams &params, const QString &id = QString());
    OvMediaItemBase *addLottery(OvMediaGroup *group, const QString &name, const QString &id = QString());
    // A presentation, Word or spreadsheet file (type 0x40, 0x2000, 0x8000);
    // `settings` are the kind's own stored settings, when not empty. No
    // item for another type, nor for a presentation another item holds.
    OvMediaItemBase *addOfficeFile(OvMediaGroup *group, const QString &name, int type, const QString &path,
                                   qint64 size, const QByteArray &settings, const QString &id = QString());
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

    // Default libraries and items made from library elements (applied
    // locally: a load or a new project never reaches the undo history or
    // the peers).
    // The registered group of the GUID, whatever it was asked for (null when
    // the GUID names another object); else a new group under the parent (the
    // root when null) at the index, accepting the kinds of its group type.
    OvMediaGroup *createGroup(const QString &guid, const QString &name, int groupType, OvMediaNode *parent,
                              int index, bool unfold, bool visible);
    // The fixed libraries; with the defaults of a new project also the
    // first pre-plan groups, the default pre-plans and the demo media.
    void makeDefaultGroups(bool withDefaults);
    // The video, audio and picture files of the folders (each by name, case
    // ignored) into the media library; a new project takes the language's
    // demo folder and the common one.
    void importBuiltinMedia(const QStringList &folders);
    // The item of a library "file" element, registered and appended to the
    // group (when given), with its split parts; null when the element makes
    // no item.
    OvMediaItemBase *createItemFromPack(OvMediaGroup *group, const OvDataPack &element);
    // Media items of the files (kind by extension) with the GUIDs, inserted
    // at the index (-1: appended); a file no kind plays is skipped.
    QList<OvMediaItemBase *> addFiles(OvMediaGroup *group, const QStringList &paths, const QStringList &guids,
                                      int index);
    // A pre-plan item of a library "PrePlan" element appended to the group.
    OvMediaItemBase *addPrePlanItem(OvMediaGroup *group, const OvDataPack &element);
    static int acceptedTypesOf(int groupType);

    // Split inputs. A grid split makes one part per cell of a 1920 x 1080
    // picture, column by column, with the fixed split ids; it is refused
    // (empty result) past the table of ids or when one of the ids is
    // already taken, so a second split never shares ids with the first.
    QList<OvMediaItemBase *> splitIntoGrid(OvMediaItemBase *source, int rows, int columns, OvMediaGroup *target);
    // The parts of the group "{SPLITMEDIA_GROUP_ID}" follow the W6 input
    // cards: the part of card c, port p is the group's child c * 4 + p + 1,
    // enabled when the port is active and named after it; parts no port has
    // are hidden. Nothing happens without the group.
    static const QString splitGroupId;
    OvMediaGroup *splitGroup() const;
    void refreshSplitGroup();
    // One part of the source in the source's group; null when none was made.
    OvMediaItemBase *createSplitPart(const QString &id, const QString &name, OvMediaItemBase *source,
                                     const PointRect &region);

    // Paste of cut (mode 0) or copied (mode 1) groups and pre-plans onto a
    // group or an item, in list order. Moves re-parent the nodes; a move
    // into the node's own subtree is refused. Copies get new ids, unique
    // names and no link to their source. Other modes do nothing.
    void pasteNodes(int mode, const QStringList &ids, const QString &targetId);
    // Detaches the node and inserts it into the parent at the index the
    // function gives after the detach (-1: at the end), both with their
    // messages unless `notify` is off. A parent inside the node's own
    // subtree (the node itself included) is refused (false), so the tree
    // never gains a cycle.
    static bool moveNode(OvMediaNode *node, OvMediaNode *parent, const std::function<int()> &index,
                         bool notify = true);
    // A copy of the pre-plan in the group (appended), with new ids and no
    // clone source; null when none was made.
    OvPrePlanMediaItem *copyPrePlan(OvMediaItemBase *source, OvMediaGroup *group);
    bool clonePrePlanInto(OvMediaItemBase *prePlan, OvMediaGroup *group) override;
    // The pre-plan name "<name>副本-<n>" with the first n no pre-plan has.
    QString copyName(const QString &name) const;

    // Replacement of an item's file, inside the replace command on every
    // station: the first item of the new path below the old item's group is
    // reused, else a new item with the new id takes the old item's place;
    // play lists, pre-plans and (through the program replacer) programs
    // switch to it without a switch effect, and the old item leaves
    // afterwards. A new item still opening its file after the replace wait
    // switches no user and the old item stays. Without a replacer
    // set, the station's program manager switches the programs.
    using ProgramReplacer = std::function<void(OvMediaItemBase *oldItem, OvMediaItemBase *newItem,
                                               const QMap<QString, QString> &fileIds, bool switchEffect)>;
    void setProgramReplacer(ProgramReplacer replacer) { m_programReplacer = std::move(replacer); }
    void replaceMedia(OvMediaItemBase *oldItem, const QString &newPath, const QString &newId,
                      const QMap<QString, QString> &fileIds);

    // The saved libraries of a project. Loads apply to this station only.
    OvDataPack mediaLibsPack() const;
    OvDataPack prePlanLibPack() const;
    OvDataPack programLibPack() const;
    OvDataPack subProgramLibPack() const;
    OvDataPack tmpLibPack() const;
    // Merging keeps what the pack still holds, moves it into the pack's
    // places and removes (after detaching their users) the media the pack
    // no longer holds.
    void loadMediaLibs(const OvDataPack &pack, bool merge, OvMediaNode *parent = nullptr);
    void loadPrePlanLib(const OvDataPack &pack, bool merge);
    void loadProgramLib(const OvDataPack &pack);
    void loadSubProgramLib(const OvDataPack &pack);
    void loadTmpLib(const OvDataPack &pack);

    // Lookups.
    OvMediaItemBase *itemById(const QString &id) const;
    OvMediaItemBase *itemByPath(const QString &path) const;
    std::shared_ptr<OvMediaItemBase> itemHandle(const QString &guid) const;
    // Compares with "\" taken as "/".
    bool hasItemWithPath(const QString &path) const;
    // Every registered item playing the path, compared the same way, through
    // the path index (in no tree order).
    QList<OvMediaItemBase *> itemsWithPath(const QString &path) const;
    int itemCount() const;
    bool isAlive(OvMediaNode *node) const;
    OvMediaGroup *activeGroup() const;
    void setActiveGroup(OvMediaGroup *group) { m_activeGroup = group; }
    // The library whose tab the library panel showed last (never the
    // pre-plans library), while it lives; set by the panel.
    OvMediaGroup *currentLibrary() const { return m_currentLibrary; }
    void setCurrentLibrary(OvMediaGroup *library) { m_currentLibrary = library; }
    // Position in its group of the node last picked in the panel's list, -1
    // for none; new pre-plans go after it.
    int selectedIndex() const { return m_selectedIndex; }
    void setSelectedIndex(int index) { m_selectedIndex = index; }
    // No pre-plan outside the temporary library is marked used any more.
    void clearPrePlanUsedMarks();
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
    // Makes room for `more` items in the library's tables, the safe-object
    // registry and the file watcher, so adding many grows each table once.
    void reserveItems(int more);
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
    QPixmap projectPicture(const QString &guid) const override;
    void refreshPrePlanEntries(OvMediaItemBase *prePlan, OvMediaItemBase *media) override;
    void refreshPrePlanFileSizes(OvMediaItemBase *media) override;
    void keepProjectPicture(const QString &guid, const QPixmap &picture) override;
    int typeTraits(int mediaType) const override;

public slots:
    // New source states for the items of the file, found through the index
    // by path: work grows with the files reported, not with the library.
    void onMediaSystemFileChanged(const QString &path, bool exists);

protected:
    void customEvent(QEvent *event) override;

private:
    struct PendingPlayList
    {
        OvPlayListMediaItem *playList;
        st_PlayListParam record;
        bool merged; // an item already here takes the whole record again
    };
    struct LoadSeen
    {
        QSet<OvMediaGroup *> groups;
        QSet<OvMediaItemBase *> items;
        // Play lists whose entries are filled once every item of the
        // document is there (an entry may name an item written after it).
        QVector<PendingPlayList> playListEntries;
    };
    void loadGroupTree(const OvDataPack &element, bool merge, LoadSeen &seen, OvMediaNode *parent);
    void loadFileElement(const OvDataPack &element, bool merge, LoadSeen &seen, OvMediaNode *parent);
    void loadPlayListElement(const OvDataPack &element, bool merge, LoadSeen &seen, OvMediaNode *parent);
    // Where a play list read under `parent` goes: that group when it holds
    // play lists, else the first play list library.
    OvMediaGroup *playListHome(OvMediaNode *parent) const;
    void fillPlayLists(const LoadSeen &seen);
    // The item of the new file made for a replacement, or null.
    OvMediaItemBase *addReplacement(OvMediaItemBase *oldItem, OvMediaGroup *group, const QString &newPath,
                                    const QString &newId);
    // Waits, bounded, while the replacement opens its file, so its users
    // take its size and length; false when either item left meanwhile.
    bool waitForReplacement(const QString &oldId, const QString &newId);
    void removeUnseen(const QList<OvMediaItemBase *> &existing, const LoadSeen &seen);
    OvDataPack groupedLibPack(const QString &packName, int groupType, const QString &groupElement) const;
    void loadGroupedLib(const OvDataPack &pack, int groupType);
    OvMediaGroup *copyGroup(OvMediaGroup *source, OvMediaNode *parent, int index, int groupType, int acceptedTypes);
    void moveOntoGroup(OvMediaGroup *sourceGroup, OvMediaItemBase *sourceItem, OvMediaGroup *target);
    void moveOntoItem(OvMediaGroup *sourceGroup, OvMediaItemBase *sourceItem, OvMediaItemBase *target);
    void copyOntoGroup(OvMediaGroup *sourceGroup, OvMediaItemBase *sourceItem, OvMediaGroup *target);
    void copyOntoItem(OvMediaGroup *sourceGroup, OvMediaItemBase *sourceItem, OvMediaItemBase *target);
    void makeDefaultPrePlans();
    void makeDefaultProgramFolders();
    void fillEffectsGroup();
    // The parts listed in a "split" element of the item's element.
    void readSplitElement(OvMediaItemBase *item, const OvDataPack &split);
    OvMediaItemBase *makeSplitPart(OvDataPack pack, const QString &id, const QString &name,
                                   OvMediaItemBase *source, OvMediaGroup *group, const PointRect &region);

    struct CoreEntry
    {
        QPointer<OvCoreMediaCreator> creator;
        std::shared_ptr<OvMediaItemBase> owner;
    };

    // An item's handle and its path as indexed, so that a changed path is
    // found again; one table serves both, one look-up per item added.
    struct ItemEntry
    {
        std::shared_ptr<OvMediaItemBase> item;
        QString indexedPath;
    };

    // The clean absolute form the watcher reports.
    static QString fileKey(const QString &path);
    // With m_registryMutex held: the entry's item under its present path,
    // and out of the index under the path it was indexed with.
    // Gives the file key of the path it indexed.
    QString indexPath(const QString &guid, ItemEntry &entry);
    void unindexPath(const QString &guid, const ItemEntry &entry);
    // Registers and indexes the item under its GUID unless the GUID is taken.
    // `file` takes the file key of the item's path.
    bool enterItem(const QString &guid, const std::shared_ptr<OvMediaItemBase> &item, QString &file);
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
    // Whether a worker runs the item's initialisation right now.
    bool isInitialising(OvMediaItemBase *item);
    void forgetRemovedItem(OvMediaItemBase *item);
    void applyFileState(OvMediaItemBase *item, const QString &path, bool exists);
    // A picture's own file or its optimised copy came or went.
    void applyPictureFileState(OvMediaItemBase *item, const QString &path, bool exists);
    // Bus messages: settings changed (1102), project closing (1159) and a
    // picture's optimisation switched (1626).
    void onSettingsChanged(const QStringList &keys);
    void onProjectClosing();
    void onPictureOptChanged(OvImageMediaItem *picture);
    // A removed pre-plan's clones take its own clone source.
    static void handOverClones(OvPrePlanMediaItem *removed);
    QList<OvMediaItemBase *> itemsInGuidOrder() const;
    // The same items, those in the library's groups in the order the groups
    // hold them, then the others in guid order.
    QList<OvMediaItemBase *> itemsInTreeOrder() const;

    std::unique_ptr<OvMediaGroup> m_root;

    mutable std::mutex m_coreMutex;
    std::map<IOrvaneRenderObject *, CoreEntry> m_cores;

    QPointer<OvMediaGroup> m_activeGroup;
    QPointer<OvMediaGroup> m_currentLibrary;
    int m_selectedIndex = -1;
    // The optimised copies watched for the pictures playing them: copy path
    // to picture GUID.
    QHash<QString, QString> m_watchedCopies;

    mutable std::mutex m_registryMutex;
    using ItemTable = OvStringTable<ItemEntry>;
    // Path to the items playing it, by GUID.
    using PathIndex = OvStringTable<OvItemsByGuid>;
    ItemTable m_items;
    // Each item's path as stored, and as the file the watcher reports when
    // that differs: a path in its clean absolute form (nearly every path) is
    // its own file key, and the first index answers for it.
    PathIndex m_itemsByPath;
    PathIndex m_itemsByFile;
    // How many indexed paths hold a backslash (compared as slashes).
    int m_backslashPaths = 0;

    OvFileWatcher *m_watcher = nullptr;

    // Queued initialisations, each holding its item's handle, in the order
    // they were asked for; an item leaves the queue when its run starts. A
    // few workers on the pool take items from the queue until it is empty;
    // during a batch none is woken before the batch ends. A worker whose
    // queue ran dry waits a little for the next item before it ends, so
    // items added one after another find a worker instead of starting one.
    void startWorkers();
    // Queues the registered item its handle holds.
    void queueJob(std::shared_ptr<OvMediaItemBase> handle);
    // Queues the initialisation of an item just added; eventsRan when the
    // addition let the event loop run.
    void queueAddedJob(std::shared_ptr<OvMediaItemBase> handle, bool eventsRan);
    // Keeps the item's initialisation with the held ones, handed to the
    // queue together: when enough are held, at the next addition queued at
    // once, when the event loop runs next, or when the batch ends.
    void holdJob(std::shared_ptr<OvMediaItemBase> handle);
    // Queues the held items and wakes the workers for them, unless a batch
    // runs.
    void handOverHeldJobs();
    // Queues the held items. Called with m_jobMutex held.
    void queueHeldJobs(std::vector<std::shared_ptr<OvMediaItemBase>> &dropped);
    // Queues the item, taking its handle, unless it is queued already.
    // Called with m_jobMutex held.
    bool enqueueJob(OvMediaItemBase *item, std::shared_ptr<OvMediaItemBase> &handle);
    // The GUIDs of the items whose files have the clean absolute path, in
    // GUID order. Called with m_registryMutex held.
    QStringList guidsOfFile(const QString &file) const;
    void runQueuedJobs();
    void waitForQueuedJob(std::unique_lock<std::mutex> &lock);
    // Lets every worker end once the queue is empty, and waits for them.
    bool endWorkers(int waitMs);
    mutable std::mutex m_jobMutex;
    std::condition_variable m_jobQueued;
    int m_sleepingWorkers = 0;
    int m_lookingWorkers = 0;  // waiting for an item without sleeping
    // The queue's length and the leave flag, set under the lock and read
    // without it too.
    std::atomic<size_t> m_queuedCount{0};
    std::atomic<bool> m_workersLeave{false};
    // The queue in one ring that only the main thread grows: workers taking
    // items free nothing, and items queued under its room allocate nothing.
    OvTicketRing<std::shared_ptr<OvMediaItemBase>> m_pendingJobs;
    // Each queued item's ticket in the ring.
    OvPointerTable<OvTicketRing<std::shared_ptr<OvMediaItemBase>>::Ticket> m_queuedJobs;
    // The items queued during a batch, handed to the queue in one go when it
    // ends, and the later ones of a quick succession of additions, handed
    // over hundreds at a time: the workers do not meet the main thread at
    // the queue's lock for each new one. Main thread only.
    std::vector<std::shared_ptr<OvMediaItemBase>> m_heldJobs;
    // A hand-over of the held items waits in the event loop.
    bool m_handOverPosted = false;
    // Items added since an addition last let the event loop run.
    int m_addedSinceEvents = 0;
    int m_runningWorkers = 0; // started and not ended
    int m_workerCap = 1;
    // Workers started beyond the cap because the running ones stopped
    // ending; they go as their workers end.
    int m_extraWorkers = 0;
    // Runs ended so far, and as the stall check was armed.
    quint64 m_endedRuns = 0;
    quint64 m_endedRunsAtCheck = 0;
    // Armed while items wait and no further worker may start.
    QTimer m_stallCheck;
    void checkStalledWorkers();
    // Set while a clear removes the items after every worker ended: the
    // jobs it dropped never run, so their items are not waited for.
    bool m_noJobsRun = false;
    int m_busyWorkers = 0;    // of those, running an item
    OvPointerSet m_runningJobs;   // the items they run
    // Handles of finished runs, dropped on the main thread by one queued call.
    std::vector<std::shared_ptr<OvMediaItemBase>> m_finishedJobs;
    void dropFinishedJobs();
    // Keeps the job tables from shrinking to nothing: items added one after
    // another enter and leave them at once, and a table that grows and
    // shrinks with each one reallocates every time.
    void keepJobTablesRoom();
    QThreadPool m_jobs;
    // When an addition last let the event loop run.
    QElapsedTimer m_sinceEvents;
    // Items of the batch added since the clock was last read.
    int m_batchItemsUnclocked = 0;
    // Lets the event loop run when it is due for an item of the type; true
    // when it ran.
    bool letEventsRun(int type);

    ProgramReplacer m_programReplacer;
    QPointer<OvMediaItemBase> m_realPrePlan;
    QPointer<OvMediaItemBase> m_preEditPrePlan;
    QPointer<OvMediaItemBase> m_preEditKv;
    QPointer<OvMediaItemBase> m_realKv;
    int m_batchDepth = 0;
};
