#pragma once
// The one process-wide front of the programs: every creation, removal and
// look-up of programs and file items goes to the program registry the host
// installs (setRegistry); without one, creations answer null, walks see the
// programs built outside a registry only, removals answer false. Around it
// the manager keeps the current selection (one file item or one control
// item), builds the progress and alignment packs stations exchange, closes
// every program when a project closes and switches placed files to another
// media item when an item's file is replaced. It is also the container of
// expired file items. Main thread only.
#include "programs/OvExpiredObjContainer.h"

#include "datapack/OvDataPack.h"
#include "interfaces/PlayerTypes.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class IProgramClassMaker;
class IProgramRegistry;
class OvControlItem;
class OvMediaItemBase;
class OvProgramFileItem;
class OvProgramItem;
class OvProgramLayerItem;
class OvStageItem;
struct IOrvaneRenderObject;

class OvProgramManager : public QObject, public OvExpiredObjContainer
{
public:
    // Bus messages the manager sends and takes.
    enum Message {
        MsgProjectClosing = 1159,
        MsgRemoveFile = 1264,
        MsgCurrentFile = 1290,
        MsgCurrentControl = 1502,
        MsgDebugToolSwitched = 1634,
    };

    static OvProgramManager *instance();
    // The manager when it exists (null before the first instance() and after
    // release); provider slot 12 answers it.
    static OvProgramManager *existing();

    // Keeps a strong reference to the new registry and drops the previous
    // one. Programs built outside a registry join the new one.
    virtual void setRegistry(std::shared_ptr<IProgramRegistry> registry);
    // What a registry builds the library's classes with.
    virtual IProgramClassMaker *classMaker();
    std::shared_ptr<IProgramRegistry> registry() const { return m_registry; }

    // --- creation, each through the registry and timed ("Timing" category)
    OvProgramFileItem *addMedia2Program(const QString &guid, OvMediaItemBase *media, IOrvaneRenderObject *core,
                                        OvProgramLayerItem *layer, const PointRect &rect, int where, bool visible,
                                        bool create);
    OvProgramFileItem *addMedia2Program(const OvDataPack &filePack, IOrvaneRenderObject *core,
                                        OvProgramLayerItem *layer, bool visible, bool create);
    std::shared_ptr<OvProgramFileItem> createProgFileItem(const OvDataPack &filePack, OvProgramItem *program,
                                                          IOrvaneRenderObject *core);
    OvProgramItem *createProgram(const OvDataPack &programPack, bool w6 = false);

    // --- removal and order
    bool removeProgram(OvProgramItem *program);
    bool removeProgramById(const QString &guid);
    bool removeStagePrograms(OvStageItem *stage);
    // Pauses each program at the next frame and removes it.
    void closeAllPrograms();
    void swapPrograms(OvProgramItem *first, OvProgramItem *second);

    // --- programs built outside the registry announce themselves
    void enlist(OvProgramItem *program);
    void discharge(OvProgramItem *program);

    // --- look-up
    QList<OvProgramItem *> programs() const;
    QList<OvProgramItem *> realStagePrograms() const;
    QList<OvProgramItem *> preeditStagePrograms() const;
    OvProgramItem *currentCanvasProgram() const;
    OvProgramItem *programOfCore(const void *coreProgram) const;
    OvProgramItem *programAt(int index) const;
    // The n-th file of all programs, programs in registry order; null past
    // the end.
    OvProgramFileItem *fileAt(int n) const;
    int totalFileCount() const;

    // --- selection: one file item or one control item, never both
    OvProgramFileItem *currentFile() const { return m_currentFile; }
    OvControlItem *currentControl() const { return m_currentControl; }
    void setCurrentFile(OvProgramFileItem *file);
    void setCurrentControl(OvControlItem *control);
    // A file item or control item that goes clears the selection it held.
    void fileGone(const OvProgramFileItem *file);
    void controlGone(const OvControlItem *control);
    // Makes the program's canvas the current canvas of its stage.
    void showProgramCanvas(OvProgramItem *program);

    // --- station packs
    OvDataPack fileProgressPacks() const;
    OvDataPack playAlignmentPacks() const;

    // The media item a replacement switches the placed files to.
    struct MediaSwitch
    {
        QString oldId;
        QString newId;
        QString newName;
        int width = 0;
        int height = 0;
    };
    // Every file of every program that shows the old media is replaced, in
    // its place in its layer, by a file item of the new media with the same
    // settings; the new file item takes the id the map holds for the old
    // one (a new GUID when the map has none). A switch effect is not built:
    // the files change at once, and a file that was playing is followed by
    // a playing one. Returns how many files were switched.
    int replaceMedia(const MediaSwitch &change, const QMap<QString, QString> &fileIds, bool switchEffect);

    // The library replaced a media item: what each file of the media was
    // last asked (play, pause, a seek) is noted, the programs of the output
    // and pre-edit stages that show it stop, the pre-edit cores are renewed,
    // and every group of files sharing one core of the old media is handed
    // to batchReplaceMedia with the notes (the guid map's entries fixing new
    // GUIDs). Files of the old media that no core group reaches (programs
    // not open) switch in place. False when a station wait ran out.
    bool replaceMediaInPrograms(OvMediaItemBase *oldMedia, OvMediaItemBase *newMedia,
                                const QMap<QString, QString> &guidMap);
    // Replaces the files (with their clone siblings when asked) by the
    // media, carrying each one's play state; a file in the pre-edit stage's
    // current program is replaced paused. False when nothing was replaced
    // or a station wait ran out.
    // What a replaced file hands to its replacement: the play state it
    // stands in or was last asked (a play on its way counts as playing),
    // and the target of a seek asked that its core has not taken up (-1
    // when there is none). Noted by the old file's GUID.
    struct CarriedPlay
    {
        int state = 0;
        qint64 seek = -1;
    };
    using CarriedPlays = QHash<QString, CarriedPlay>;
    static CarriedPlay carriedPlay(const OvProgramFileItem *file);
    // `noted` holds what was noted of the files before they were touched
    // (the library's replacement stops their programs first); a file it
    // does not name carries what it stands in now.
    bool batchReplaceMedia(const QMap<QString, QString> &guidMap, const QList<OvProgramFileItem *> &files,
                           OvMediaItemBase *media, int mode, bool withClones, const CarriedPlays &noted = {});
    // The media dropped on a file item of the time line replaces it (and,
    // with the Alt key held, its clone siblings) one file at a time, with
    // no switch fade meanwhile (a run-time override; the stored length is
    // never written): by a clone of a file of the same program that already
    // shows the media, with the old file's settings, else through
    // replaceProgramFile. `flag` is kept for the replace-begin command.
    // False when a station wait ran out or a file was not replaced.
    bool replaceFileMedia(OvProgramFileItem *file, OvMediaItemBase *media, bool flag);
    // Replaces the file by a new item of the media through the replace-begin
    // and replace-end commands, carrying its play state over (a file of the
    // pre-edit stage's current program is replaced paused). `newGuid`
    // "{nullptr_guid}" or empty gets a fresh GUID; the new item shares
    // `cloneSource` when given. `carried`, `takeAll` and `keepCloneId` go to
    // the replace-begin command. Null, with nothing changed, while this
    // station or a showing peer stays busy switching, or when the file or
    // the media has gone.
    OvProgramFileItem *replaceProgramFile(OvProgramFileItem *file, OvMediaItemBase *newMedia, bool carried,
                                          QString newGuid, IOrvaneRenderObject *cloneSource, int takeAll,
                                          bool keepCloneId);
    // The replacing file takes over the replaced one's look (clip, colours,
    // opacity, mirrors), lock (with its clone siblings), start opacity, keep
    // aspect, transparency, lost-signal state and effects.
    static void copyFileSettings(OvProgramFileItem *target, const OvProgramFileItem *source);
    // The file items of the same program that show the same core under the
    // same clone id (with `officeToo`, any office kind of that id).
    static QList<OvProgramFileItem *> cloneSiblings(const OvProgramFileItem *file, bool officeToo);
    QList<OvProgramFileItem *> withCloneSiblings(const QList<OvProgramFileItem *> &files) const;
    // The replacement file item for the batch commands: a new item of the
    // media in the old file's layer, just before it; the old one stays.
    OvProgramFileItem *makeReplacement(OvProgramFileItem *old, OvMediaItemBase *media, const QString &newGuid);
    // Takes the replaced file out of its program.
    void removeReplaced(OvProgramFileItem *old);

    // Before a seek: every program of the pre-edit stage (W6 programs aside)
    // gives its files that share a core with another program cores of their
    // own, so that the seek moves only the program it is meant for. Every
    // station runs it in step under one sync point named after it. Returns
    // how many programs were handed to the core replacer.
    int preeditReplaceAllFileCore();

    // --- the project's "Programs" pack (child 1 of the project's root pack)
    // What a station's pack recorded of a file's run: position, whether it
    // played and the office page (1-based).
    struct FileRunState
    {
        qint64 position = 0;
        bool autoPlay = false;
        int page = 1;
    };
    using FileRunStates = QHash<QString, FileRunState>;
    static constexpr int loadedWaitMs = 20000;
    // The time a restored file is ahead of its recorded position beyond the
    // time spent loading: the load finishes within about that.
    static constexpr qint64 restoreLeadMs = 1000;

    // One record per program of the registry, programs being switched out
    // left out; run-time values only in the data-stream form.
    OvDataPack programsPack() const;
    // Rebuilds the programs from their pre-plans on their stages. With
    // restoreRunState (a station taking over the master's project) the
    // programs play or pause at once, and their files play, pause, seek and
    // turn pages as the pack recorded once the new programs have loaded (or
    // the wait ran out, which is logged and reported as false to
    // `restored`); the wait is driven by a timer, never a nested loop.
    // Returns how many programs it made.
    int loadPrograms(const OvDataPack &programs, bool restoreRunState,
                     std::function<void(bool loadedInTime)> restored = {});
    // The program's own pack, when its record names no pre-plan the project
    // keeps; `keptContentOf` reads it back (a null handle when the record has none).
    static void keepContentWithoutSource(const OvProgramItem *program, OvDataPack &record);
    static OvDataPack keptContentOf(const OvDataPack &record);
    // The run-time file records of a program record, later ones winning;
    // a malformed or oversized record adds nothing and answers false.
    static bool readFileRunStates(const QByteArray &bytes, FileRunStates &states);
    // Plays or pauses the file at the next frame time, seeks it to the
    // recorded position plus the time since `loadStart` plus the lead, and
    // turns an office file to its page through the office page command:
    // on this station alone when it follows its master (`hereOnly`), else
    // with the command's own sync flags. A file without a record is left.
    static void applyFileRunState(OvProgramFileItem *file, const FileRunStates &states, qint64 loadStart,
                                  bool hereOnly = false);
    // The default pre-plans on the real and pre-edit stages when they show
    // no program.
    void openDefaultPreplans();
    // The program side of sending the pre-edit stage out: every program of
    // the output stage is marked leaving (switch flag 2), and every pre-edit
    // program gets a new output program (switch flag 1) from a clone of its
    // pre-plan (one clone per pre-plan; names from the map). Returns the new
    // programs' GUIDs; a pre-edit program without its pre-plan, or a clone
    // without the program pack it needs, is skipped with a warning.
    QStringList outputPreedit(const QMap<QString, QString> &nameMap);

    // A slave that reloads the project it has open in place follows the
    // master's stage programs from the master's project root pack: on the
    // real and pre-edit stages that show the master's pre-plan, files the
    // master no longer has leave and play or pause follows the master's; a
    // stage that shows another pre-plan opens the master's here alone.
    // Then the files the master has and this station lacks are made in
    // their layers, every layer takes the master's drawing order, and every
    // file the master's run state. Returns how many files were removed.
    int followMasterPrograms(const OvDataPack &projectRoot);
    // The master's file records by GUID, in the master's render order.
    static QList<OvDataPack> masterFileRecords(const OvDataPack &projectRoot);
    // The master's files that are not here, made in their layers (a file
    // whose layer is not here is passed over; a clone shares the core of
    // the file here with its clone id). Returns how many were made.
    int createMissingFiles(const QList<OvDataPack> &masterFiles);
    // A display station (its role bits are exactly the display role) drops
    // the master's files whose area none of its outputs shows.
    static bool isDisplayOnly();
    static int removeFilesOffOutputs(const QMap<QString, OvDataPack> &masterFiles);
    // The followed program's files take the master's settings where they
    // differ; a stopped one opens its core again.
    static void takeMasterSettings(OvProgramItem *program, const QMap<QString, OvDataPack> &masterFiles);
    // The layer with the GUID among the programs here, or null.
    OvProgramLayerItem *layerById(const QString &guid) const;
    // Each layer of the program draws its files in the master's order
    // (files the master does not list first, in their own order).
    static void applyRenderOrder(OvProgramItem *program, const QStringList &masterOrder);

    // The project's part "Programs": pack and load through the manager.
    static void installProjectPart();

protected:
    void customEvent(QEvent *event) override;

public:
    // Released with the library's singletons (provider slot 12 answers null
    // after that).
    bool deleteAtRelease = true;

    // Made once through instance(); the released-singleton list deletes it.
    OvProgramManager();
    ~OvProgramManager() override;

private:

    OvProgramFileItem *placeReplacement(OvProgramLayerItem *layer, OvProgramFileItem *file,
                                        const MediaSwitch &change, const QString &newFileId);
    static void playReplacement(OvProgramFileItem *made);
    static void seekReplacement(const QString &guid, qint64 position);
    // A clone of `base` in the old file's place with its settings; the old
    // file goes only once the clone exists. Null when none was made.
    static OvProgramFileItem *replaceByClone(OvProgramFileItem *old, OvProgramFileItem *base);
    // What each program file of the media's cores carries.
    static CarriedPlays carriedPlays(OvMediaItemBase *media);
    bool switchFile(OvProgramLayerItem *layer, OvProgramFileItem *file, const MediaSwitch &change,
                    const QString &newFileId);
    // Whether the file plays: its own state, else its core's report.
    static bool isPlaying(const OvProgramFileItem *file);
    void removeDebugItems();
    QList<OvProgramItem *> stagePrograms(const QString &stageGuid) const;

    std::shared_ptr<IProgramRegistry> m_registry;
    // Programs built outside any registry while none is installed.
    QList<OvProgramItem *> m_unregistered;
    OvProgramFileItem *m_currentFile = nullptr;
    OvControlItem *m_currentControl = nullptr;
};
