#pragma once
// One piece of media placed on a program: its record, kept in its own "file"
// pack, the layer it sits in, the core media that plays it, its play state
// and the rectangle that shows it on the program's canvas.
#include "programs/OvExpiredObject.h"
#include "programs/st_ProgramFileInfoStru.h"

#include "media/OvRenderRectOwner.h"

#include "datapack/OvDataBinder.h"

#include "interfaces/PlayerTypes.h"

#include <QBitArray>
#include <QMap>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

struct IOrvaneMedia;
struct IOrvaneRenderItem;
struct IOrvaneRenderObject;
class OvEffectImage;
class OvMediaItemBase;
class OvRenderRectBase;
class OvRenderRectFrame;
class OvCanvasItem;
class OvProgramLayerItem;
class OvProgramItem;
class OvTimeEffect;
class OvTimeEffectValues;

// The item is a safe object under its GUID and an expired object of the
// program manager. Its play state follows its core's reports (setPlayState);
// its end mode decides what happens when the file ends; setting changes are
// announced on the bus (1274, with the changed setting's flag) and copied to
// its clones (same core, same clone id).
//
// The item owns the render rectangles that show it (made and removed through
// the rectangle manager, which hands each to its owner); the first one is
// its rectangle on the program's canvas, whose border sub-frame carries the
// name label, the status marks and the frame rate. Main thread only.
class OvProgramFileItem : public QObject, public OvExpiredObject, public virtual OvRenderRectOwner
{
    Q_OBJECT

public:
    // Play states the program reads.
    enum PlayState { CloseOnAdd = 3, Paused = 8, Playing = 9 };
    // Play-status kinds with a meaning of their own here.
    enum StateKind { KindOpened = 2, KindLoaded = 3, KindSeekFailed = 6, KindEnded = 11, KindClosed = 15 };
    enum Message { MsgSettingChanged = 1274, MsgCloned = 1259, MsgRemoteState = 2608, MsgRectChanged = 1451 };
    // Flags of the 1274 change message.
    enum ChangeFlag : qint64 {
        ChangedPlayMode = 2,
        ChangedEndMode = 4,
        ChangedYCStretch = 8,
        ChangedPicture = 16,
        ChangedContinueProgress = 64,
        ChangedLostSignal = 256,
        ChangedLocked = 1024,
        ChangedPlayProperty = 2048,
        ChangedSound = 4096,
        ChangedMirror = 0x8000,
        ChangedAny = 0x10000,
        ChangedMainFile = 0x8000000000000LL,
        ChangedAll = -1,
    };
    // What syncToClones copies, one bit per setting.
    enum CloneSync : quint64 {
        SyncLocked = 0x2,
        SyncAudio = 0x4,
        SyncKeepAspect = 0x8,
        SyncVolume = 0x10,
        SyncPlayProperty = 0x20,
        SyncEndMode = 0x40,
        SyncPlayMode = 0x80,
        SyncNextResource = 0x100,
        SyncStartAlpha = 0x200,
        SyncPlayCount = 0x400,
        SyncContinueProgress = 0x4000,
        SyncYCStretch = 0x8000,
        SyncLostSignal = 0x10000,
        SyncTransparent = 0x40000,
        SyncSoundCard = 0x80000,
        SyncSoundChannels = 0x100000,
    };
    static const QString noClone;   // "{nullptr_guid}"

    explicit OvProgramFileItem(const st_ProgramFileInfoStru &record, IOrvaneMedia *core = nullptr);
    ~OvProgramFileItem() override;
    OvProgramFileItem(const OvProgramFileItem &) = delete;
    OvProgramFileItem &operator=(const OvProgramFileItem &) = delete;

    QString guid() const { return m_record.guid; }
    QString cloneID() const { return m_record.cloneID; }
    unsigned long mediaType() const { return static_cast<unsigned long>(m_record.type); }
    st_ProgramFileInfoStru &record() { return m_record; }
    const st_ProgramFileInfoStru &record() const { return m_record; }
    // The "file" pack bound to the record (with the effects as its child),
    // which the file's layer pack holds.
    OvDataPack pack() const { return m_binder.pack(); }

    OvProgramLayerItem *layer() const { return m_layer; }
    void setLayer(OvProgramLayerItem *layer) { m_layer = layer; }
    OvProgramItem *program() const;

    IOrvaneMedia *coreObj() const { return m_core; }
    // Closes the core media and forgets it.
    void closeCore();
    // Holds another core media (a reference of its own), dropping the old
    // one's reference without closing it: its media item closes it.
    void setCoreObj(IOrvaneMedia *core);

    // The position last read from the core, and reading it again (the last
    // one stays when there is no core to ask).
    qint64 cachedPosition() const { return m_position; }
    virtual qint64 refreshPosition();
    void setCachedPosition(qint64 position) { m_position = position; }
    // Moves the core media to the position at once; without a core only the
    // cached position moves.
    HRESULT seekCore(qint64 position) { return seekCore(position, 0); }
    // The same at an execution time of the player clock (0: at once).
    HRESULT seekCore(qint64 position, qint64 clock);
    // The core's position in ms; false (position untouched) when there is
    // no core or the core could not tell.
    bool corePosition(qint64 &position) const;
    qint64 corePosition() const;
    bool isSeekFailed() const { return m_seekFailed; }

    int playState() const { return m_playState; }
    // The play state a file whose core was closed on adding (CloseOnAdd)
    // stands for: what a replacement of it goes on in.
    int secondState() const { return m_secondState; }
    void setSecondState(int state) { m_secondState = state; }
    // The play state a replacement of the file goes on in: the second state
    // while the core is closed, else the play state.
    int carriedPlayState() const { return m_playState == CloseOnAdd ? m_secondState : m_playState; }
    // The play state (Playing or Paused) last asked of the file's core, by
    // the file or through its program, while the state reported (playState)
    // does not show it yet: a play call still queued, or held until the
    // program's files loaded, a core still opening, or a core that started
    // and has not said so. 0 when the report shows what was asked, the core
    // cannot tell, or it ended, failed or closed.
    int pendingPlayState() const;
    // The target of a seek asked of the core that the core has not taken up
    // yet; -1 when there is none.
    qint64 pendingSeekPosition() const;
    // The player core's report of the file's play state: sound routing, the
    // first start, the end action registered under the kind.
    virtual void setPlayState(int state);
    bool setPlayStateCallback(int kind, std::function<void()> callback);
    void clearPlayStateCallbacks() { m_callbacks.clear(); }
    bool hasPlayStateCallback(int kind) const { return m_callbacks.contains(kind); }
    bool callbacksSuspended() const { return m_callbacksSuspended; }
    void setCallbacksSuspended(bool on) { m_callbacksSuspended = on; }
    bool firstStartDone() const { return m_firstStartDone; }

    // --- play and end modes
    void setEndMode(int mode, bool force, bool applyToOthers, bool sync);
    void setPlayMode(int mode, bool force, bool sync);
    void setPlayCount(int count, bool sync);
    void setNextPlayResourceId(const QString &id, bool force, bool sync);
    bool setTimeCutEnabled(bool on, bool force);
    void setLoop(bool loop);
    virtual bool canBeMainFile() const;
    virtual void setMainFile(bool value, bool exclusive);
    // The play timing kept for the rectangle (and so for the core's item).
    const PLAY_PROPERTY &currentPlayProperty() const { return m_playProperty; }
    // Stores the timing, mirrors it into the record and hands it to the
    // rectangle's render item; false without a rectangle.
    bool setPlayProperty(const PLAY_PROPERTY &property, bool sync);
    // The status marks the core draws on the border frame (end mode, main
    // file, sound, independent play).
    void refreshFrameFlags();

    // --- sound
    bool setVolume(float volume, bool sync, bool force);
    virtual bool setAudioEnabled(bool on, bool sync);
    void setLocked(bool locked, bool sync);
    // The media's channels routed to the card's channels (n x c bits).
    QBitArray channelMaskForCard(int card, bool reset) const;
    QBitArray fitChannelMask(int card, const QBitArray &old, int oldRows, bool defaults) const;
    void setSoundCard(int card, bool sync);
    void setSoundChannels(const QBitArray &matrix, bool sync);
    // One audible file per program ("AudioMode" 0), a silent pre-edit copy.
    virtual void applyAudioMode();
    int mediaChannelCount() const;

    // --- preview
    virtual int previewModeFor(const PointRect &rect) const;
    virtual int previewMode() const { return previewModeFor(m_record.position); }
    void applyPreviewMode();
    // Closes the core for every user, waits and has the media open it again;
    // true when the reopening succeeded.
    virtual bool reopenCore();

    // --- clones
    void setCloneID(const QString &id) { m_record.cloneID = id; }
    bool isCloneOf(const OvProgramFileItem *other) const;
    virtual void syncToClones(quint64 flags);
    bool cloneSyncEnabled() const { return m_cloneSyncEnabled; }
    void setCloneSyncEnabled(bool on) { m_cloneSyncEnabled = on; }
    // The file items that use this item's core (this one with includeSelf).
    QList<OvProgramFileItem *> usersOfSameCore(bool includeSelf) const;
    // Whether a cut must fade this file in: its core is not shared with a
    // file of another program on another stage, nor, when the file
    // continues its progress, with one of another program on this stage.
    bool needsSwitchIn() const;
    bool hasOtherCoreUser(bool ignoreClonesInProgram) const;
    // A clone of this item through the program manager, sharing the core,
    // placed in the layer (this item's when null); id "invalid" puts both
    // in one clone group.
    OvProgramFileItem *cloneWithMedia(OvDataPack pack, OvProgramLayerItem *layer, bool append, const QString &id);
    // A copy of this item (same media and core) in another program's layer
    // with the record's settings and this item's timing; null without layer.
    OvProgramFileItem *copyToProgram(const QString &guid, OvProgramLayerItem *layer,
                                     const st_ProgramFileInfoStru &record);
    // Called on an item that already shows the new media: a clone of it
    // made from the pack that takes the replaced item's place (right behind
    // it in its layer), picture settings, lock and effects.
    OvProgramFileItem *cloneForReplacement(OvDataPack pack, OvProgramLayerItem *layer,
                                           OvProgramFileItem *replaced);
    // Makes this new item continue where the replaced item stood: clone id
    // (with either keep flag), sound, picture, play and end modes (with
    // takeModes), lock, progress, lost-signal state and effects.
    void takeSettingsFrom(OvProgramFileItem *old, bool keepCloneA, bool keepCloneB, bool forceIndependent,
                          bool takeModes);

    // The media item the file shows and its core object (kinds that take
    // cores of a media item answer them).
    virtual OvMediaItemBase *mediaItem() const { return nullptr; }
    virtual IOrvaneRenderObject *renderCore() const { return nullptr; }

    // --- whole records
    // Applies a whole record, as the base-setting command's redo and undo
    // do: every setter runs in one batch, announced at its end with every
    // flag set; the item keeps its GUID and media size.
    void setFileInfo(const st_ProgramFileInfoStru &record, bool playAlso);
    // Whether the position (the program's progress when negative) lies in
    // the file's span on a time-line program; always true on others.
    bool isInTimeRange(qint64 position) const;

    // --- effect pictures the core reads while the effect lives
    std::shared_ptr<OvEffectImage> coverMask() const { return m_coverMask; }
    void setCoverMask(std::shared_ptr<OvEffectImage> image) { m_coverMask = std::move(image); }
    std::shared_ptr<OvEffectImage> colourStrip() const { return m_colourStrip; }
    void setColourStrip(std::shared_ptr<OvEffectImage> image) { m_colourStrip = std::move(image); }

    // --- key-frame effects
    // The time line makes every file item's key-frame effect set, from the
    // record's stored "timeEffect" pack; the set keeps its own pack in the
    // file's pack while a kind is on. Without a maker a file has no set and
    // keeps what it loaded.
    struct TimeEffectParts
    {
        std::shared_ptr<OvTimeEffect> set;
        const OvTimeEffectValues *values = nullptr;
    };
    using TimeEffectMaker = TimeEffectParts (*)(OvProgramFileItem *file);
    static void setTimeEffectMaker(TimeEffectMaker maker);
    OvTimeEffect *timeEffect() const { return m_timeEffect.set.get(); }
    const OvTimeEffectValues *timeEffectValues() const { return m_timeEffect.values; }
    // Writes the switched-on kinds' values at the program time into what
    // they drive: the rectangle's render effects, its corners and angle
    // (kinds 0, 1, 2), the opacity (kind 6) and the volume (kind 3) the
    // core shows and plays; the record keeps what the user set.
    void applyTimeEffects(qint64 time);

    // --- change messages
    // While a batch runs most change messages wait; the end sends one with
    // every flag set.
    void beginBatch() { ++m_batchDepth; }
    void endBatch();
    void notifyChanged(qint64 flags, bool always = false);

signals:
    void playStateChanged(int state);

public:
    // The core media reported itself opened.
    virtual void onCoreOpened() {}
    virtual bool isLoaded() const;
    bool isLocked() const { return m_record.locked; }
    void setLocked(bool locked) { setLocked(locked, false); }
    bool isAudioEnabled() const { return m_record.enableaudio; }

    // The milliseconds one pass of the file plays: the fixed play time, the
    // time cut (times its count in play mode 2), else the media's length.
    virtual qint64 playDuration() const;
    void setMediaDuration(qint64 duration) { m_mediaDuration = duration; }
    // The time the file ends on its program's time line.
    qint64 endTime() const { return m_record.offsettime + playDuration(); }

    // The media's own picture as the source of the rectangle.
    PointRect sourceRect() const;
    // The play timing the core's render item takes from the record.
    PLAY_PROPERTY playProperty() const { return playPropertyOf(m_record); }
    static PLAY_PROPERTY playPropertyOf(const st_ProgramFileInfoStru &record);

    // --- the rectangle on the program's canvas
    // The first rectangle the item owns, or null.
    OvRenderRectBase *renderRect() const { return getRenderRectAt(0); }
    bool hasRect() const { return renderRect() != nullptr; }
    // The rectangle's render item and border sub-frame, or null.
    IOrvaneRenderItem *renderItem() const;
    OvRenderRectFrame *borderFrame() const;
    bool isRenderRectVisible() const;
    // The rectangle's destination corners; all zero without a rectangle.
    PointRect renderRectPosition() const;
    // The rectangle manager hands each new rectangle of the item here and
    // takes it back on removal: a new border sub-frame gets the name label.
    bool addRenderRect(OvRenderRectBase *rect) override;
    bool removeRenderRect(OvRenderRectBase *rect) override;
    // A rectangle of the item moved or turned (1451): the record follows
    // its first one. What came for a rectangle the item no longer shows
    // first is dropped.
    void followRect(const void *rect);
    // Removes every rectangle of the item through the rectangle manager.
    void removeRect();
    // Keeps a reference to the rectangle's render item until the rectangle
    // goes.
    void holdRenderItem(IOrvaneRenderItem *item);
    // Shows or hides the rectangle; false when the file has none.
    bool setVisible(bool visible);

    // Label 2 of the border frame shows the file's name while its core
    // plays in preview mode 1 (the editors' preview); nothing happens
    // without a rectangle with a border frame or without a core.
    enum { NameLabelId = 2, NameLabelPixelSize = 16 };
    virtual void updateNameLabel();
    // A sub-frame of the item's rectangle was made.
    virtual void onSubFrameCreated(int role);
    // Gives the rectangle its text mask (sub-frame 1) on the canvas (the
    // program's when null) unless it has one; false without rectangle or
    // canvas, or when the player core makes no frame.
    bool addTextMask(OvCanvasItem *canvas = nullptr);

    // The border frame is shown while the program is on the current stage,
    // the program's canvas is highlighted in the frame's window, the file is
    // not being switched out, its layer is visible and the position lies in
    // its span on a time-line program; a change is announced at once with
    // bus message 1018 (the program).
    enum { MsgFrameShown = 1018 };
    void updateFrameVisibility(qint64 position);

protected:
    void showNameLabel(const QString &text, int hPlace, int vPlace);

private:
    st_ProgramFileInfoStru m_record;
    OvDataBinder m_binder;
    OvProgramLayerItem *m_layer = nullptr;
    IOrvaneMedia *m_core = nullptr;
    int m_playState = Paused;
    int m_secondState = Paused;
    qint64 m_mediaDuration = 0;
    qint64 m_position = 0;
    IOrvaneRenderItem *m_heldItem = nullptr;
    PLAY_PROPERTY m_playProperty{};
    QMap<int, std::function<void()>> m_callbacks;
    int m_batchDepth = 0;
    bool m_callbacksSuspended = false;
    bool m_firstStartDone = false;
    bool m_seekFailed = true;
    bool m_cloneSyncEnabled = true;
    std::shared_ptr<OvEffectImage> m_coverMask;
    std::shared_ptr<OvEffectImage> m_colourStrip;
    TimeEffectParts m_timeEffect;
    // The kinds whose values the core shows instead of the record's.
    bool m_opacityDriven = false;
    bool m_volumeDriven = false;
    bool m_geometryDriven = false;

    // The settings a clone takes from this item (the template).
    void passCloneSettings(OvProgramFileItem *clone, bool replacing) const;
    // The rectangle's corners and angle from the position, size and
    // rotation kinds at the time; the record's once they are all off.
    void applyTimeGeometry(const OvTimeEffectValues &values, int at);
    void takeSoundFrom(OvProgramFileItem *old, bool keepClone);
    void takeModesFrom(const st_ProgramFileInfoStru &r);
    void takeSingleAudio(const OvProgramFileItem *old);
    void runEndAction(int kind);
    void registerEndAction(int mode);
    bool mayRunEndActions() const;
    // The frame-rate display of the border frame as the core's play state
    // asks for it.
    void applyFrameRateDisplay(int kind);
};
