#pragma once
// One program: an ordered list of layers of placed media, shown on one
// canvas of a stage and played by one program object of the player core.
// It is saved as the program pack "Program" (its record's keys, a
// "LayerList" child with one "layer" pack per layer holding one "file" pack
// per file), which its binder serves from the live record.
//
// Play operations act on the core program and keep the playing flag
// ("runtime_bAutoPlay"); without a core object they answer 1 (S_FALSE) and
// change only the flags. Everything runs on the main thread.
#include "programs/OvInstructionWatch.h"
#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramLayerItem.h"
#include "programs/st_ProgramInfoStru.h"

#include "datapack/OvDataBinder.h"
#include "safeobject/OvSafeObject.h"

#include "comlite/IUnknown.h"

#include <QList>
#include <QObject>
#include <QRecursiveMutex>
#include <QSet>

#include <functional>
#include <memory>
#include <vector>

struct IOrvaneMedia;
struct IOrvaneProgram;
struct IOrvaneRenderItem;
struct IVideoPlayerCOM;
class OvCanvasItem;
class OvAbstractRenderObject;
class OvRenderRectBase;
class OvControlItem;
class OvStageItem;
class OvTimeLine;

class OvProgramItem : public QObject, public OvSafeObject
{
public:
    using LayerPtr = std::shared_ptr<OvProgramLayerItem>;
    using FilePtr = std::shared_ptr<OvProgramFileItem>;
    using FileFilter = std::function<bool(OvProgramFileItem *)>;

    // Bus messages a program sends and takes.
    enum Message {
        MsgOpenBegin = 1253,
        MsgOpenEnd = 1254,
        MsgCloseBegin = 1255,
        MsgLayerAdded = 1256,
        MsgLayerDeleted = 1257,
        MsgPlayAction = 1265,
        MsgRefreshFrames = 1266,
        MsgStateReported = 1272,
        MsgCurrentLayer = 1288,
        MsgCoreState = 1300,
        MsgRenamed = 1503,
        MsgMediaRenamed = 1711,     // (old name, new name) of a media item
    };
    // The program's state as curState answers it and 1265 carries it.
    enum CurState { StatePlaying = 0, StatePaused = 1, StateStopped = 2 };
    // Codes of the player core's state reports the program reacts to.
    enum CoreState { CoreSeeked = 6, CorePaused = 8, CorePlaying = 9, CoreStopped = 13 };

    OvProgramItem(const QString &guid, const QString &name, QObject *parent = nullptr);
    ~OvProgramItem() override;

    // --- identity and record
    QString guid() const { return m_info.guid; }
    QString getName() const { return m_info.name; }
    void setName(const QString &name) { m_info.name = name; }
    bool equalId(const QString &text) const { return safeId() == text; }
    bool equalName(const QString &text) const { return m_info.name == text; }
    st_ProgramInfoStru getProgramInfo() const { return m_info; }
    // The pre-plan the program was opened from, by GUID, with that pre-plan's
    // data type (0 pre-plan, 1 program, 2 sub-program).
    void setFromPreplan(const QString &preplanGuid, int dataType);
    int dataType() const { return m_dataType; }
    int invokeType() const { return m_invokeType; }
    void setInvokeType(int type) { m_invokeType = type; }
    bool isMain() const { return m_dataType == 1 && m_invokeType == 0; }
    bool isW6() const { return m_info.bIsW6; }
    bool isProgramPlaying() const { return m_info.runtime_bAutoPlay; }
    void setProgramPlaying(bool playing);
    bool isSeeked() const { return m_seeked; }
    int getCoreState() const { return m_coreState; }
    int opFlag() const { return m_opFlag; }
    void setOpFlag(int flag) { m_opFlag = flag; }
    qint64 getInsertOffset() const { return m_info.insertOffset; }
    void setInsertOffset(qint64 offset) { m_info.insertOffset = offset; }
    int getVolume() const { return m_info.volume; }
    void setVolume(int volume);
    // Plain fields for callers; none of them reaches the core.
    int switchFlag() const { return m_switchFlag; }
    void setSwitchFlag(int flag) { m_switchFlag = flag; }
    bool isProgramUsing() const { return m_programUsing; }
    void setProgramUsing(bool used) { m_programUsing = used; }
    bool isClockSync() const { return m_clockSync; }
    bool isLoop() const { return m_info.loop; }
    void setLoop(bool loop) { m_info.loop = loop; }
    bool isEnable() const { return m_info.enable; }
    void setIsEnable(bool enable) { m_info.enable = enable; }
    float getAlpha() const { return m_info.alpha; }
    void setAlpha(float alpha) { m_info.alpha = alpha; }
    float getBrightness() const { return m_info.brightness; }
    void setBrightness(float brightness) { m_info.brightness = brightness; }
    float getConstrat() const { return m_info.contrast; }
    void setConstrat(float contrast) { m_info.contrast = contrast; }
    float getStaturation() const { return m_info.saturation; }
    void setStaturation(float saturation) { m_info.saturation = saturation; }
    float getEclosion() const { return m_info.eclosion; }
    void setEclosion(float eclosion) { m_info.eclosion = eclosion; }
    void setProgress(qint64 progress) { m_info.runtime_progress = progress; }
    // The program's time line (held by the time line itself).
    OvTimeLine *timeLine() const { return m_timeLine; }
    void setTimeLine(OvTimeLine *timeLine) { m_timeLine = timeLine; }
    // Offers the key to the current layer (never the default first one);
    // false when nobody took it.
    bool executeShortcut(int key) const;
    // Has every file apply its own sound switch again.
    void updateFileSetting();
    // Every file takes the values of its key-frame effects at the program
    // time (OvProgramFileItem::applyTimeEffects): each frame time while the
    // program plays, once when it pauses or stops, and when the time line
    // moves the pointer (1266).
    void applyTimeEffects(qint64 time);
    static constexpr int keyFrameIntervalMs = 16;

    // --- pack
    OvDataPack bindData() const { return m_binder.pack(); }
    // Attaches the binder: the pack's bound keys go to the record.
    void bind(const OvDataPack &pack);
    // Closes an opened program, links the pre-plan "from" names, binds.
    void setData(const OvDataPack &pack);
    // Writes the program's state, with its files' run state, into the pack.
    void packdata(OvDataPack pack);
    static OvDataPack makeProgramPack(const QString &guid, const QString &name, const QStringList &layerGuids);
    // A copy of this program's pack with the layers of the programs appended,
    // renamed inside the copy where their names are taken; with shift their
    // files move by their program's insert offset, else they start at 0.
    OvDataPack merge(const QList<OvProgramItem *> &programs, bool shift) const;
    static OvDataPack mergeProgramsPack(QList<OvProgramItem *> programs, const QString &name);

    // --- layers
    LayerPtr addLayer(const st_ProgramLayerInfoStru &record);
    LayerPtr addLayer(const QString &guid, const QString &name, int index);
    // Builds a layer with its files from a saved "layer" pack, which moves
    // under this program's "LayerList".
    LayerPtr addLayer(OvDataPack layerPack, bool create);
    void changeLayer(OvProgramLayerItem *layer, int index);
    bool deleteLayer(OvProgramLayerItem *layer);
    QList<LayerPtr> getLayers() const;
    int indexOf(const OvProgramLayerItem *layer) const;
    OvProgramLayerItem *getLayer(int index) const;
    void setCurrentLayer(OvProgramLayerItem *layer);
    OvProgramLayerItem *getCurrentLayer() const;
    QString uniqueLayerName() const;
    bool hasLayerName(const QString &name) const;
    int getLayerFileStartIndex(const OvProgramLayerItem *layer) const;
    void clearLayer();

    // --- files, walked layer by layer in order
    QList<OvProgramFileItem *> getAllFiles(unsigned long typeMask = ~0ul) const;
    int fileCount(unsigned long typeMask = ~0ul) const { return getAllFiles(typeMask).size(); }
    bool haveMediaType(unsigned long typeMask) const { return fileCount(typeMask) > 0; }
    bool isEmpty() const;
    QList<OvProgramFileItem *> getFiles(const FileFilter &filter) const;
    OvProgramFileItem *getOneFile(const FileFilter &filter) const;
    void enumFiles(const FileFilter &filter, const std::function<void(OvProgramFileItem *)> &action) const;
    OvProgramFileItem *getProgramFileOfCloneID(const QString &id) const;
    int getFileIndexInProgram(const OvProgramFileItem *file) const;
    OvProgramFileItem *getOneProgramFileAuioEnabled(const OvProgramFileItem *except) const;
    void setLocked(bool locked);

    // --- core program
    // Makes the core program from the player object (false when refused).
    bool createProgCoreObj(IVideoPlayerCOM *player);
    void deleteCoreObj();
    IOrvaneProgram *coreObj() const { return m_core; }
    bool isOpened() const { return m_core != nullptr; }
    bool isLoaded() const;
    HRESULT addRenderItem(IOrvaneRenderItem *item);
    HRESULT deleteRenderItem(IOrvaneRenderItem *item);

    // --- stage
    void open(OvStageItem *stage, bool visible);
    bool close();
    OvCanvasItem *renderCanvas() const { return m_canvas; }
    OvStageItem *performStage() const;
    bool isOutput() const;
    bool isPreedit() const;
    // Takes a canvas of the stage as open does and shows or hides it; the
    // answer is always null (callers read the canvas with renderCanvas).
    OvCanvasItem *startRender(OvStageItem *stage, bool visible);
    // As close, but the core program and the refresh timer stay.
    void endRender();
    bool isVisible() const;
    void setProgramVisible(bool visible);

    // --- playback
    virtual HRESULT play(qint64 clock);
    virtual HRESULT pause(qint64 clock);
    virtual HRESULT stop(qint64 clock = 0);
    HRESULT seek(qint64 position, qint64 clock);
    // Blocks (no events run) until the core reports the last seek done, at
    // most the time-out; at once when no seek of the core is pending. True
    // when the seek was reported done.
    bool waitForCoreSeek(int timeoutMs);
    // Moves the whole program to the position (the peers too when this
    // station is the master) and resumes what was playing.
    void groupSeek(qint64 position);
    // Moves every file of the program by the step (ms) from where it is.
    void seekStep(qint64 step);
    HRESULT playEx(bool flag, const QList<OvProgramFileItem *> &files, qint64 clock);
    HRESULT pauseEx(bool flag, const QList<OvProgramFileItem *> &files, qint64 clock);
    HRESULT seekEx(qint64 position, const QList<OvProgramFileItem *> &files, qint64 clock);
    // Plays or pauses the render items of the rectangles (null entries are
    // left out) and shows the rectangles.
    HRESULT playWithRender(bool flag, QList<OvRenderRectBase *> rects, qint64 clock);
    HRESULT pauseWithRender(bool flag, QList<OvRenderRectBase *> rects, qint64 clock);
    qint64 getProgress();
    CurState curState();
    qint64 duration();
    void updateDuration() { duration(); }
    void setDuration(qint64 duration);
    // Has the core program follow the other program's progress.
    HRESULT syncPlayProgress(OvProgramItem *other);
    // Lets every file show or hide its frame for the time (-1: the current
    // progress), when the program sits on the stage the mode addresses (the
    // output stage in "RealMode", else the others).
    void refreshFileFrame(qint64 time);
    qint64 getMinDuration() const;
    // Asks the operator for a new duration, never below the minimum; true
    // when one was set.
    bool intputDuration();

    // Labels of the time line placed on the program's layers (not owned).
    // Bus message with a label built from a saved "ctrl" pack (its pointer).
    enum { MsgLabelBuilt = 1268 };
    void appendLabel(OvControlItem *label) { m_labels.append(label); }
    void removeLabel(OvControlItem *label) { m_labels.removeOne(label); }
    QList<OvControlItem *> labels() const { return m_labels; }
    bool hasLabel(const QString &name) const;
    QSet<QString> getLabelsName() const;
    // The offset of the first label of that name (both trimmed), where a
    // jump instruction to it goes; -1 when no label has it.
    qint64 getControlLabelTime(const QString &label) const;
    std::vector<qint64> gatherAllKeyPoints() const;
    // The 500 ms watch: files entering their last two seconds that hand over
    // to a follow-up resource make the other playing files end their run.
    void watchFileEnds();

    // --- canvas placement and hit testing
    // Makes the file's rectangle on the canvas at the placement in place of
    // the file's earlier ones (null without a canvas or a file); writes the
    // placement and the fitted aspect into the file's record. Office files
    // get a text-mask sub-frame on the canvas, subtitles their scrolling.
    OvRenderRectBase *renderFileOnCanvas(OvProgramFileItem *file, const PointRect &placement, bool visible);
    virtual bool addProgFile(OvProgramLayerItem *layer, const FilePtr &file, bool visible);
    int clearContent(bool removeLayers, bool includeLocked);
    void getFileItemsHitPoint(const DPOINT &point, QList<OvProgramFileItem *> &list) const;
    OvProgramFileItem *getTopFileItemHitPoint(const DPOINT &point) const;

protected:
    void customEvent(QEvent *event) override;
    void timerEvent(QTimerEvent *event) override;

private:
    void followKeyFrames(bool playing);
    void attachLayerPack(const OvDataPack &layerPack, int index);
    LayerPtr appendLayer(const LayerPtr &layer, int index, const OvDataPack &pack);
    void keepTimeLineLength();
    void reportCoreState(int state);
    void sendPlayAction(CurState code);
    OvDataPack layerList() const;
    // Removes the rectangles still drawing into the canvas as it goes.
    void dropCanvasRects();
    // Processes events until the program's seek settled or 5 s passed;
    // false when the program went meanwhile.
    // The core of the matching file in the programs of the pre-plan this
    // program's pre-plan was cloned from, or null.
    IOrvaneMedia *cloneSourceCore(const QString &resourceId) const;
    // On the output stage, a file marked to continue the progress of the
    // same media in another program shown there takes that file's play
    // settings into its record; returns the core to share, or null.
    IOrvaneMedia *continueProgressFrom(st_ProgramFileInfoStru &record) const;
    QList<OvProgramFileItem *> playingFiles() const;
    void replaceFileCores();
    HRESULT renderAction(bool play, bool flag, QList<OvRenderRectBase *> rects, qint64 clock);
    std::vector<IOrvaneMedia *> coresOf(const QList<OvProgramFileItem *> &files) const;

    IOrvaneProgram *m_core = nullptr;
    IVideoPlayerCOM *m_player = nullptr;
    OvCanvasItem *m_canvas = nullptr;
    mutable QRecursiveMutex m_layerLock;
    st_ProgramInfoStru m_info;
    OvDataBinder m_binder;
    QList<LayerPtr> m_layers;
    QList<OvControlItem *> m_labels;
    OvProgramLayerItem *m_currentLayer = nullptr;
    int m_dataType = 0;
    int m_invokeType = 0;
    int m_opFlag = 0;
    int m_coreState = CorePaused;
    bool m_seeked = true;
    quint64 m_seekReportsSeen = 0;   // the core's seek reports before the last seek
    int m_refreshTimer = 0;
    int m_keyFrameTimer = 0;
    int m_switchFlag = 0;
    bool m_programUsing = false;
    bool m_clockSync = false;
    OvTimeLine *m_timeLine = nullptr;
    // Carries out the labels as playback reaches them.
    OvInstructionWatch m_instructions{this};
};
