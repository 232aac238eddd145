#pragma once
// The one user-operation facade: the window, the panels, the control inputs
// and the tester ask it for every change of the show. Each operation checks
// that the objects it names are alive, makes the fresh GUIDs new objects
// need, builds one command and posts it (a few execute at once). It reports
// nothing to its caller; a refusal is logged. A command whose family is not
// in this build is not silent either: the operator is told in the status bar.
//
// It installs itself as the shell's facade and hands the project and station
// operations to the project operations that were installed before it.
// One object for the process (Instance<OvUserCallerImpl>); main thread only.
#include "library/OvPrePlanIds.h"
#include "shell/OvUserOperations.h"

#include "command/OvCommandTypes.h"
#include "datapack/OvDataPack.h"
#include "singleton/Instance.h"

#include <QFileInfo>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <list>
#include <memory>

class OvMediaItemBase;
struct st_CapDevParam;
struct st_NDIConnectDataStru;
struct st_ScreenShotMediaStru;
struct st_SpoutSourceParam;
struct st_SubtitleMediaStru;
class OvConfiger;
class OvContentArgWriter;
struct st_PlayListParam;
class OvProgramFileItem;
class OvProgramItem;
class OvFolderImport;
class OvProgramLayerItem;
class OvStageItem;
struct PointRect;
struct OvRenderEditChangeItem;
struct st_MonitorInfoStru;
struct st_ProgramFileInfoStru;

class OvUserCallerImpl : public QObject, public OvUserOperations, public Instance<OvUserCallerImpl>
{
    Q_OBJECT
public:
    bool deleteAtRelease = true;
    // Bus messages of the import and the switch detector's idle type.
    enum { MsgImported = 1612, MsgProjectClosing = 1159 };
    // Bounds of a folder import: how deep it goes below the chosen folder
    // and how many files it adds at most.
    static inline int importDepthLimit = 32;
    static inline int importFileLimit = 10000;

    OvUserCallerImpl();
    ~OvUserCallerImpl() override;

    // --- project and station operations: the project operations' own.
    void openProject(const QString &projectFile) override;
    void createProject(const QString &mainFile, const QString &templateName) override;
    void closeProject(bool askToSave, bool deferred) override;
    void saveProject(std::function<void(bool saved)> done = {}) override;
    // The save a peer asked for (request 11010): the peers are not asked
    // to save in turn, so two stations never ask each other forever.
    void saveProjectForPeer();
    void saveProjectAs(const QString &path) override;
    void requestQuit(bool deferred) override;
    void syncProjectToPeers() override;
    void sendProjectToPeers(const QStringList &stations, bool evenWhenSyncOff = true) override;
    void deleteRecentProject(int position, bool deleteProject) override;

    // --- media library and pre-plans
    void addMediaGroup(const QString &groupGuid, const QString &name, int groupType, const QString &parentGuid,
                       int index, bool flag1, bool flag2);
    void deleteMediaGroup(const QString &groupGuid);
    void renameMediaGroup(const QString &groupGuid, const QString &name);
    void removeMedia(const QString &mediaGuid);
    void renameMedia(const QString &mediaGuid, const QString &name);
    void replaceMedia(const QString &mediaGuid, const QString &path);
    void moveMediaNodes(const QStringList &nodes, const QString &targetGroup, int mode);
    void seekPreplan(const QString &prePlanGuid, qint64 position);
    // --- the pre-plan task queue: one opening runs at a time, and of the
    // openings that wait only the newest survives. The running one ends
    // when the switch detector reports no switch, or when its command
    // ended without starting one (refused, or stopped early), or after the
    // watchdog's time.
    void openPreplan(const QString &prePlanGuid, const QString &stageGuid, int openMode, int keepLocal) override;
    void openTimeCodePreplan(const QString &prePlanGuid, const QString &newGuid, const QString &stageGuid,
                             int openMode);
    void handleTask();
    void onSwitchTypeChanged(int type);
    void onProjectClosing();
    OvCMD::CommandPtr currentTask() const { return m_currentTask; }
    int pendingTaskCount() const { return int(m_pendingTasks.size()); }
    static inline int taskWatchdogMs = 20000;
    // The folder tree (or one file) imported into the group: from the
    // invoker, one command per turn of the event loop.
    void importFolder(const QString &folder, const QString &groupGuid);
    // The same import whole, now, inside one batch of the library.
    void importFolderNow(const QString &folder, const QString &groupGuid);
    void addPreplanFromStage(const QString &stageGuid, const QString &name, const QString &groupGuid, int dataType,
                             int createType, int invokeType);
    void updatePreplanFromStage(const QString &prePlanGuid, const QString &stageGuid, int createType);
    // Takes the pre-plan off the stage: the programs of the pre-plan (or of
    // the first pre-plan cloned from it that shows there) on that stage are
    // removed through the remove-program command, at once, and its using
    // state is recomputed.
    void revokePreplan(const QString &prePlanGuid, const QString &stageGuid);

    // --- adding media: the media library panel's add functions hand their
    // dialogs' results here; each posts one add command (the picture
    // optimisation switch runs at once and gives the command's result). The
    // caller makes the new item's GUID.
    void addCaptureDevice(const QString &mediaGuid, const QString &groupGuid, const st_CapDevParam &device);
    void addFiles(const QString &groupGuid, const QStringList &paths, const QStringList &mediaGuids);
    void addNdiSource(const QString &mediaGuid, const QString &groupGuid, const st_NDIConnectDataStru &source);
    void addScreenCapture(const QString &mediaGuid, const QString &groupGuid, const st_ScreenShotMediaStru &capture);
    void addSpoutSource(const QString &mediaGuid, const QString &groupGuid, const st_SpoutSourceParam &sender);
    void addPictureSequence(const QString &mediaGuid, const QString &folder, int fps, const QString &groupGuid);
    void addSubtitle(const QString &mediaGuid, const QString &groupGuid, const st_SubtitleMediaStru &subtitle);
    std::any setImageAutoOptimize(int on, int width, int height);
    // Runs a content command built from its arguments at once (the panels'
    // own entries); a family this build lacks is named in the status bar.
    bool runContentCommand(int typeId, const OvContentArgWriter &args, const char *operation)
    {
        return execute(typeId, args, operation);
    }

    // --- programs and program files
    void playProgram(const QString &programGuid);
    void pauseProgram(const QString &programGuid);
    void stopProgram(const QString &programGuid);
    void groupSeekProgram(const QString &programGuid, qint64 position);
    void addMediaToProgram(const QString &mediaGuid, const QString &layerGuid, const PointRect &rect, int value,
                           bool allowClone);
    void cloneProgramFile(const QString &fileGuid);
    void removeProgramFile(const QString &fileGuid) override;
    void playProgramFile(const QString &fileGuid);
    void pauseProgramFile(const QString &fileGuid);
    void stopProgramFile(const QString &fileGuid);
    void seekProgramFile(const QString &fileGuid, qint64 position);
    void setProgramFileVolume(const QString &fileGuid, int volume);
    void setProgramFileMute(const QString &fileGuid, int mute);
    void setProgramFileRenderLevel(const QString &fileGuid, int level);
    void lockProgramFile(const QString &fileGuid, int lock);
    void setProgramFileOfficeSetting(const QString &fileGuid, int first, int second);
    void enableProgramFileEffect(const QString &fileGuid, int effectId, int enabled);
    // The effect's parameters as their pack (the effects area makes it);
    // a cover (type 2) also carries the file's custom cover shape.
    void modifyProgramFileEffect(const QString &fileGuid, int effectType, const OvDataPack &effectPack,
                                 const QString &coverShape = QString());
    void reloadProgramFile(const QString &fileGuid);
    void setProgramFileBaseSetting(const QString &fileGuid, qint64 flags, const st_ProgramFileInfoStru &record,
                                   const QVariantMap &extra);
    // New rectangles and angles of program files on their canvas, in one
    // posted command, as the canvas editor commits a move.
    void changeRenderRects(const QList<OvRenderEditChangeItem> &entries);
    // Shows the file's debug overlay, or makes an existing one follow the file.
    void toggleProgramFileDebug(const QString &fileGuid, const QString &newGuid);
    void reloadOfficeMedia(const QString &mediaGuid);
    void modifyPreplanAttr(const QString &prePlanGuid, const QString &name, const QVariantList &attributes, int value);
    // The pre-plan's name, invoke type and file records in one command,
    // posted like every edit so each station stores the same records.
    void modifyPreplanFiles(const QString &prePlanGuid, const QString &name, const QList<st_ProgramFileInfoStru> &files,
                            int invokeType);
    void batchProducePreplans(const QStringList &mediaGuids, const QString &fileGuid);
    // Replaces the files' media on every station; with Alt held their clones
    // too.
    void replaceFiles(const QStringList &fileGuids, const QString &mediaGuid);

    // --- stages and outputs
    void playStages(bool real);
    void pauseStages(bool real);
    void stopStages(bool real);
    void pauseAllStages(bool realMode) override { pauseStages(realMode); }
    void startRealStagesAfterLoad(bool play) override;
    void playStageFrom(const QString &stageGuid, qint64 startTime) override;
    void backupProject(const QString &projectGuid) override;
    void clearStage(const QString &stageGuid, int unused = 0);
    void setBlackOutput(bool black) override;
    void setBlackOutput(bool black, int switchLength);
    // Sends the pre-edit stage's programs to the output on every station.
    void preeditOutput(bool play);
    // Copies what the output shows into the pre-edit stage; refused with a
    // warning while editing is locked.
    void copyOutputToPreedit(int unused = 0);

    // --- displays
    void addMonitor(const st_MonitorInfoStru &record);
    void addScreen(const st_MonitorInfoStru &record);
    void modifyMonitor(const QString &guid, const st_MonitorInfoStru &record);
    void removeMonitor(const QString &guid);
    void setBrightness(int value);
    void setContrast(int value);
    void setAllMonitorsEnabled(bool enabled);
    void updateScreenLayers(const QStringList &screenGuids);

    // --- global state
    void setGlobalMute(bool mute) override;
    void setGlobalVolume(int volume);
    void setWorkMode(int mode, bool flag) override;
    void applySysSetting(const QVariantMap &settings) override;
    void toggleLock(bool lock) override;
    // A pre-plan of what the stage shows, added at once at the position of
    // the group; the new pre-plan's GUID, or empty when none was made.
    QString addPreplanFromStageNow(const QString &stageGuid, const QString &name, const QString &groupGuid,
                                   int createType, int position);

    // The make-and-post helpers of the panels, the remote control and the
    // tester. Only the base-setting helper runs at once and gives its result.
    static std::any runProgramFileBaseSetting(const QString &fileGuid, int flags, const st_ProgramFileInfoStru &record);
    static void postAddFile(const QString &groupGuid, const QString &path, const QString &mediaGuid);
    static void postAddNetLiveStream(const QString &first, const QString &second, const QString &third);
    static void postAddPlaylist(const QString &id, const st_PlayListParam &list);

    // The start clock of play, pause and stop: the frame boundary two frames
    // ahead on a station that shares the player clock, else 0 (at once).
    static qint64 startClock();
    // The file order of the import: case-insensitive, runs of digits by value.
    static bool naturalFileOrder(const QFileInfo &first, const QFileInfo &second);

    // Where the facade finds a layer (layers are found through their program).
    static OvProgramLayerItem *findLayer(const QString &guid);
    // Registered in the safe-object registry, or a live layer.
    static bool isRegistered(const QString &guid);

    // What a command that runs at once reported: its result.
    std::any lastResult() const { return m_lastResult; }
    // Sees every command the facade posts, before it is queued (a command
    // log, the tester).
    using PostObserver = std::function<void(const OvCMD::CommandPtr &)>;
    void setPostObserver(PostObserver observer) { m_postObserver = std::move(observer); }

private:
    OvUserOperations *projectOperations() const;
    void watchSwitches();
    void runTask(OvCMD::CommandPtr task);
    void releaseTask(OvCMD::CommandPtr task, const char *why);
    // Builds the command of the id from the arguments and posts or runs it;
    // a family that is not built is logged and named in the status bar. The
    // commands of this library are made through their own constructors, so
    // their packs are the ones their classes read.
    bool post(int typeId, const OvContentArgWriter &args, const char *operation);
    bool execute(int typeId, const OvContentArgWriter &args, const char *operation);
    // Posts the command, or queues it behind a held place (holdPost) so that
    // commands reach this station and the others in the order they were
    // asked for.
    void postBuilt(const OvCMD::CommandPtr &command);
    // A place in the order of posted commands for one whose making waits
    // (for the player core's pictures); the posts after it wait behind it.
    quint64 holdPost();
    // The held place's command (null: none after all); what waited behind
    // it is posted in order as far as the next held place.
    void fillHeldPost(quint64 place, const OvCMD::CommandPtr &command);
    void postNow(const OvCMD::CommandPtr &command);
    bool executeBuilt(const OvCMD::CommandPtr &command);
    OvCMD::CommandPtr build(int typeId, const OvContentArgWriter &args, const char *operation) const;
    // Logs a refused operation with what was missing.
    static void refuse(const char *operation, const QString &why);
    static QStringList stagesFor(bool real);
    // The facade's settings, one of its switches, and a program file by GUID.
    static OvConfiger *facadeSettings();
    static bool facadeSetting(const char *key);
    static OvProgramFileItem *facadeFileItem(const QString &guid);
    void stageControl(bool real, int mode);
    struct PreplanKinds
    {
        int dataType;
        int createType;
        int invokeType;
    };
    // The record of a new pre-plan of the stage; false (logged) when the
    // stage or the group is gone.
    // The KV pictures are those given, or taken here when none are given.
    bool preplanRecordFromStage(const QString &stageGuid, const QString &name, const QString &groupGuid,
                                const PreplanKinds &kinds, OvDataPack &recordPack,
                                const OvPrePlanIds::PictureMap *pictures = nullptr,
                                OvPrePlanIds::GuidMap *renewedFiles = nullptr);

    // The programs the stage shows that the pre-plan is updated from (none,
    // logged, when the stage or the pre-plan is gone or it shows none), and
    // the update command of them with the key visuals given.
    static QList<OvProgramItem *> stageShownBy(const QString &prePlanGuid, const QString &stageGuid);
    OvCMD::CommandPtr updateFromStage(const QString &prePlanGuid, const QString &stageGuid, int createType,
                                      const OvPrePlanIds::PictureMap &pictures);

    // Folder import: the walk made (null, logged, when the folder or the
    // group is not there), its steps from the next one on, each in a later
    // turn of the event loop, and its end.
    std::shared_ptr<OvFolderImport> startImport(const QString &folder, const QString &groupGuid);
    void continueImport(const std::shared_ptr<OvFolderImport> &import);
    void endImport(const OvFolderImport &import);

    QPointer<QObject> m_projectOperationsObject;
    OvUserOperations *m_projectOperations = nullptr;
    std::list<OvCMD::CommandPtr> m_pendingTasks;
    OvCMD::CommandPtr m_currentTask;
    std::any m_lastResult;
    PostObserver m_postObserver;
    // Posts in their order: a held place (place != 0) and what waits behind it.
    struct OrderedPost
    {
        quint64 place = 0;
        OvCMD::CommandPtr command;
    };
    std::list<OrderedPost> m_orderedPosts;
    quint64 m_lastHeldPlace = 0;
    bool m_watchingSwitches = false;
    QTimer *m_taskWatchdog = nullptr;
};
