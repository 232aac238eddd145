#pragma once
// The media library's item for a pre-plan (a cue), a main KV, a picture KV or
// an entry of the program and sub-program libraries. It owns the pre-plan
// record with the packs of its programs, attaches as a core-media user to the
// media its files play, keeps its clone chain (the pre-plans cloned from it
// and the one it was cloned from) and summarises its files: whether any plays
// sound and which end mode marks it in the library. It follows the programs
// opened from it (their opening and removal set its using state, "used" and
// the media manager's stage selections), fires, makes and clones pre-plans.
//
// Main thread only.
#include "library/OvPrePlanIds.h"
#include "library/OvStagePrePlan.h"
#include "library/st_PreplanMediaStru.h"
#include "media/OvMediaItemBase.h"
#include "programs/OvProgramSource.h"
#include "programs/st_ProgramFileInfoStru.h"

#include <QList>
#include <QMap>
#include <QPointer>

#include <functional>

class OvMediaGroup;
class OvProgramItem;
class OvStageItem;

class OvPrePlanMediaItem : public OvMediaItemBase, public OvStagePrePlan, public OvProgramSource
{
    Q_OBJECT
public:
    static constexpr int audibleKindsMask = 0x1483;  // video, audio, network, play list, browser
    static constexpr int noEndModeMark = 4;
    // Bus messages of the programs opened from a pre-plan.
    static constexpr int programOpenedMessage = 1253;
    static constexpr int programRemovedMessage = 1252;
    static constexpr int filesReplacedMessage = 1708;
    static constexpr int thumbnailTakenMessage = 2604;
    static constexpr int thumbnailWidth = 320;
    static constexpr int thumbnailHeight = 240;
    // Using flags, from the first listed program.
    enum UsingFlag { UsingMainOnOutput = 1, UsingMainElsewhere = 2, UsingInsertOnOutput = 4, UsingInsertElsewhere = 8 };
    // Action ids of the end-mode menu; a chosen pre-plan is firstTargetAction
    // plus its index in the media manager's list of pre-plan groups.
    enum EndModeAction {
        LoopAction = 1550,
        FreezeAction = 1551,
        StopAction = 1552,
        NextPrePlanAction = 1553,
        ChosenPrePlanMenu = 1554,
        firstTargetAction = 20480,
    };
    using FileRecords = QList<std::shared_ptr<st_ProgramFileInfoStru>>;
    static const QString mimeType;
    static const QString icon;
    static const QString iconWithoutThumbnail;

    OvPrePlanMediaItem(const QString &guid, const OvDataPack &programPack, const QString &name,
                       OvMediaGroup *group, int createType);
    ~OvPrePlanMediaItem() override;

    // Media-item interface.
    void toPack(OvDataPack pack) override;
    void updateFromPack(const OvDataPack &pack) override;
    // Also names every program pack after the pre-plan.
    void setName(const QString &name, bool notify) override;
    void setSafeId(const QString &guid) override;
    // A picture of the current stage while this pre-plan shows on it, kept
    // with the project; otherwise the thumbnail stays as it is.
    void requestThumbnail() override;
    void attach(OvCoreMediaCreator *creator) override;
    void onInitStateChanged(OvCoreMediaCreator *creator, int &state) override;
    void onSourceStateChanged(OvCoreMediaCreator *creator, int &state) override;
    // A pre-plan plays through its programs, never through a core of its own.
    IOrvaneRenderObject *createCoreMedia(int) override { return nullptr; }
    long openCore(IOrvaneRenderObject *) override { return 1; }
    bool deleteCoreMedia(IOrvaneRenderObject *) override { return true; }

    // Takes the pack (shared) as the program pack and follows its files.
    void setPack(const OvDataPack &programPack, bool refreshThumbnail);
    const OvDataPack &programPack() const { return m_prePlan->programPack; }
    std::shared_ptr<st_PreplanMediaStru> prePlanRecord() const { return m_prePlan; }

    // Record fields.
    QString guid() const { return m_prePlan->resourceid; }
    int createType() const { return m_prePlan->createType; }
    void setCreateType(int type) { m_prePlan->createType = type; }
    int dataType() const override { return m_prePlan->dataType; }
    void setDataType(int type) { m_prePlan->dataType = type; }
    int invokeType() const { return m_prePlan->invokeType; }
    void setInvokeType(int type);
    bool isKV() const { return createType() == PPCT_MainKV || createType() == PPCT_PictureKV; }
    QString shortcut() const { return m_prePlan->shortcut; }
    int kvShortcut() const { return m_prePlan->kvshortcut; }
    bool isUsed() const { return m_prePlan->used; }
    void setUsed(bool used);
    bool isUsing() const override { return m_prePlan->isusing; }
    void setUsing(bool on) override { m_prePlan->isusing = on; }
    int inDuration() const { return m_prePlan->inDuration; }
    void setInDuration(int ms) { m_prePlan->inDuration = ms; }
    int outDuration() const { return m_prePlan->outDuration; }
    void setOutDuration(int ms) { m_prePlan->outDuration = ms; }
    bool timeCodeSend() const { return m_prePlan->timeCodeSnd; }
    qint64 timeCodeOffset() const { return m_prePlan->timeCodeOffset; }
    bool timeCodeLoop() const { return m_prePlan->timeCodeLoop; }
    qint64 timeCodeLoopPeriod() const { return m_prePlan->timeCodeLoopPeroid; }

    int cacheState() const { return m_cacheState; }
    void setCacheState(int state);
    int usingFlags() const { return m_usingFlags; }
    bool isAudioDisabled() const { return m_audioDisabled; }
    int endModeMark() const { return m_endModeMark; }
    bool isInHiddenGroup() const;
    // The pre-plan's position among the pre-plans of its group's thumbnail
    // grid, from 1; 0 until a grid has shown the group.
    int runningNumber() const { return m_runningNumber; }
    void setRunningNumber(int number) { m_runningNumber = number; }

    // Firing: the facade queues the opening of the programs on the stage
    // (null for an empty stage GUID). The current stage is the output stage
    // with "RealMode" on, else the pre-edit stage.
    static bool openOnStage(OvPrePlanMediaItem *prePlan, const QString &stageGuid, int fade, int stationFlag);
    static QString currentStageGuid();
    void openOnCurrentStage();

    // The own shortcut fires the pre-plan on the current stage, once per
    // press. bindShortcut keeps the old one when another registration holds
    // the sequence (false), telling the operator when asked to.
    void setShortcut(const QString &sequence);
    bool bindShortcut(const QString &sequence, bool showTip);
    // The name of the last other pre-plan whose record holds the sequence.
    QString shortcutHolder(const QString &sequence) const;

    // KV call keys Alt+1..Alt+3 (index 0..2, -1 none): one process-wide map
    // from key text to the pre-plan bound to it; a dead owner counts as free.
    void setKvShortcut(int index);
    // Binds the item to every free key present in the map in key order, so
    // it ends on the last one.
    void takeFreeKvKeys();
    static int kvKeyIndex(const QString &text);
    static QString kvKeyText(int index);
    static OvPrePlanMediaItem *kvOwner(const QString &text);
    static QMap<QString, QPointer<OvPrePlanMediaItem>> kvBindings();
    // What pressing the key does: fire its live owner, or free it.
    static void fireKvKey(const QString &text);

    void setTimeCodeSend(bool send, qint64 offsetMs);
    void setTimeCodeLoop(bool loop, qint64 periodMs);

    // Clone chain. Refuses (false, nothing changed) a source that would
    // close a loop: the item itself or a pre-plan cloned from it.
    bool setCloneSource(OvPrePlanMediaItem *source);
    // The source, or with toRoot the first pre-plan of the chain; null
    // without a source.
    OvPrePlanMediaItem *cloneSource(bool toRoot = false) const;
    QList<OvPrePlanMediaItem *> subPrePlans() const;
    // The pre-plans beside the chain's root in the root's group.
    OvPrePlanMediaItem *nextOfRoot() const;
    OvPrePlanMediaItem *previousOfRoot() const;

    // Programs opened from the pre-plan, in registration order.
    void addProgram(OvProgramItem *program) override;
    QList<OvProgramItem *> cloneSourcePrograms() const override;
    OvDataPack programPackFor(bool w6Stage) const override;
    void releaseProgramCores() override;
    OvProgramSource *cloneProgramSource(const QMap<QString, QString> &guidMap) override { return clone(guidMap, nullptr); }
    // With recursive, followed by each sub-pre-plan's own list (one level).
    QList<OvProgramItem *> programs(bool recursive) const;
    bool isLoaded() const;
    // This item when one of its programs performs on the stage, else with
    // recursive the first sub-pre-plan that has one there.
    OvPrePlanMediaItem *findForStage(const OvStageItem *stage, bool recursive);
    void playPrograms(bool play, qint64 clock);
    void stopPrograms(qint64 clock);
    // Replaces the program packs that open programs bound by plain copies at
    // the end of the program pack.
    void refreshPackedFiles() override;
    void refreshUsingState();
    // Recomputes the end-mode mark and the sound state from the file
    // records and announces both.
    void refreshFileSummaries();
    // The pre-plan the program was opened from, or null.
    static OvPrePlanMediaItem *ofProgram(const OvProgramItem *program);
    // Fire the pre-plan after or before the one the current stage shows.
    static void openNext();
    static void openPrevious();

    // The "file" records of the first program, in pack order.
    FileRecords programFiles() const;
    int fileCount() const;
    // Writes the record into every "file" pack with that GUID.
    void updateFileRecord(const QString &fileGuid, const st_ProgramFileInfoStru &record);
    // Applies an end-mode menu action to the file (or its clone master) and
    // returns copies of all file records; empty when no file has the GUID.
    FileRecords setFileEndMode(int action, const QString &fileGuid);
    void setPlayTimeOfMedia(OvMediaItemBase *media);
    void setNameOfMedia(OvMediaItemBase *media);
    void setSizeOfMedia(OvMediaItemBase *media);
    // Points the files playing the old media at the new one.
    void replaceMedia(OvMediaItemBase *newMedia, OvMediaItemBase *oldMedia);

    // Making and cloning. The makers add the new pre-plan through the
    // add-pre-plan command and return it, or null.
    // The KV pictures of the live sources of the programs, by file GUID;
    // files of one program that are clones of one another share one picture.
    // It returns once the render thread took them, the event loop turning
    // without user input meanwhile (OvTurningWait): for a pre-plan made
    // inside a command, which may change the stage again right after.
    static OvPrePlanIds::PictureMap kvPicturesOf(const QList<OvProgramItem *> &programs);
    static constexpr int kvPicturesWaitMs = 10000;
    // The same without the window waiting: they are taken once the
    // programs' files have loaded (a few seconds at most, OvFilesLoadedWait),
    // and `done` follows once on the main thread with the pictures that came
    // (none may).
    static void kvPicturesOfAsync(const QList<OvProgramItem *> &programs,
                                  std::function<void(const OvPrePlanIds::PictureMap &)> done);
    // For a key-visual pre-plan made at once from the live sources of the
    // programs (`renewedFiles`: their files' GUIDs to the pre-plan's): the
    // pictures are taken without the window waiting, and the pre-plan's
    // files become them by an update posted when they came, here and on the
    // other stations. Nothing is updated when the pre-plan is gone or none
    // of its files is one they picture; a picture no file became goes again.
    static void sendKvPicturesWhenTaken(const QString &prePlanGuid, const QList<OvProgramItem *> &programs,
                                        const OvPrePlanIds::GuidMap &renewedFiles);
    // The programs merged into the first one's pack as a pre-plan keeps what
    // a stage shows: named, marked as from the pre-plan and as W6 or not,
    // its layers and files under new GUIDs, the pictured files as pictures.
    // `renewedFiles` gets the files' GUIDs to their new ones.
    static OvDataPack stageProgramPack(QList<OvProgramItem *> programs, bool asProgram, const QString &name,
                                       const QString &prePlanGuid, bool w6, const OvPrePlanIds::PictureMap &pictures,
                                       OvPrePlanIds::GuidMap *renewedFiles = nullptr);
    static OvPrePlanMediaItem *makeFromStage(OvStageItem *stage, const QString &name, OvMediaGroup *group,
                                             int dataType, int createType, int invokeType, const QString &guid);
    static OvPrePlanMediaItem *makeFromProgram(OvProgramItem *program, const QString &name, OvMediaGroup *group,
                                               int dataType, int createType);
    // Copies of the packs, not renewed; without the command the item is
    // made here and registered directly.
    static OvPrePlanMediaItem *makeFromProgramPacks(const QString &guid, const QList<OvDataPack> &programs,
                                                    const QString &name, int dataType, int createType,
                                                    OvMediaGroup *group, bool throughCommand);
    // The merged programs as one main KV in the group (not registered).
    static std::shared_ptr<OvPrePlanMediaItem> makeMainKV(const QString &guid, const QList<OvProgramItem *> &programs,
                                                          const QString &name, OvMediaGroup *group, int createType);
    // The item of the record, placed in the group at the index without
    // notification (not registered).
    static std::shared_ptr<OvPrePlanMediaItem> makeFromRecord(OvMediaGroup *group, const st_PreplanMediaStru &record,
                                                              int index);
    // The program's pack becomes the pre-plan's only program.
    void updateFromProgram(OvProgramItem *program, int mode);
    // A copy with new ids (the map's, else new ones): into the target group,
    // else as a sub-pre-plan of this one in the temporary group.
    OvPrePlanMediaItem *clone(const OvPrePlanIds::GuidMap &guidMap, OvMediaGroup *target);
    OvPrePlanMediaItem *cloneInto(OvMediaGroup *target) { return clone({}, target); }

    // The name for a new item of the library role (E_PreplanDataType).
    static QString makePrePlanName(int kind, bool kv, const QString &proposal);
    // Summaries of the "file" records anywhere below the pack.
    static int endModeMarkOf(const OvDataPack &programPack);
    static bool isAudioDisabledFor(const OvDataPack &programPack);

signals:
    void cacheStateChanged(int state);
    void mediaStateChangedSignal(int state);
    void shortCutChangedSignal(const QString &sequence);
    void kvShortCutChangedSignal();
    void usingStateChanged();
    void invokeTypeChanged();
    void audioDisabledStateChange();
    void usedChanged(bool used);
    void endModeLogoChanged();

protected:
    void customEvent(QEvent *event) override;

private:
    static void openBeside(bool next);
    void onProgramOpened(OvProgramItem *program);
    void onProgramRemoved(OvProgramItem *program);
    OvProgramItem *listedProgram(const void *pointer) const;
    OvPrePlanMediaItem *neighbourOfRoot(bool next) const;
    void attachToFileMedia();
    // The main thread's end of a picture the player core took: shown when it
    // is the newest asked of this pre-plan and its project is still open.
    void takeThumbnailFile(const QString &path, quint64 request, const QString &folder);

    std::shared_ptr<st_PreplanMediaStru> m_prePlan;
    bool m_audioDisabled = true;
    int m_cacheState = 0;
    int m_runningNumber = 0;
    int m_usingFlags = 0;
    QPointer<OvPrePlanMediaItem> m_cloneSource;
    QList<QPointer<OvPrePlanMediaItem>> m_subPrePlans;
    int m_endModeMark = noEndModeMark;
    QList<QPointer<OvProgramItem>> m_programs;
    quint64 m_thumbnailRequests = 0;
};
