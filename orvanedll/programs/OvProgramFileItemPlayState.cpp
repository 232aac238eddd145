// The program file item's reaction to its core's play states, its play and
// end modes with the end actions, the main-file mark, the sound routing
// and the preview mode of a shared core.
#include "programs/OvProgramFileItem.h"

#include "programs/OvAudioMixerManager.h"
#include "programs/OvProgramCommands.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramManager.h"
#include "programs/OvScreenAreas.h"
#include "programs/OvStageItem.h"
#include "programs/OvSwitchDetector.h"
#include "stage/OvRenderRectBase.h"
#include "stage/OvRenderRectFrame.h"

#include "media/E_MediaType.h"
#include "media/OvCoreSingleCoreMediaItemBase.h"
#include "media/OvMediaItemBase.h"
#include "media/OvMediaManager.h"
#include "media/st_MediaInfoStru.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"
#include "safeobject/OvSafeObjectRegistry.h"

#include "interfaces/IOrvaneAskedState.h"
#include "interfaces/IOrvaneMedia.h"
#include "interfaces/IOrvaneProgram.h"

#include <QMetaObject>
#include <QPointer>
#include <QRectF>
#include <QThread>

#include <algorithm>

namespace {

constexpr unsigned long audioCapableKinds = 0x4A3;
constexpr unsigned long rerouteKinds = 0x800020;
// Video-like kinds whose border frame can show the frame rate.
constexpr unsigned long frameRateKinds = 0x548004A1;
// The trait of a media type that lets its border frame show the sound mark.
constexpr int soundTrait = 0x20;

bool isAudioCapable(unsigned long type)
{
    return (type & audioCapableKinds) != 0;
}

int setting(const char *key)
{
    return OvConfiger::instance() ? OvConfiger::instance()->value(QLatin1String(key)).toInt() : 0;
}

QRectF boundsOf(const PointRect &rect)
{
    const double xs[] = {rect.pt[0].x, rect.pt[1].x, rect.pt[2].x, rect.pt[3].x};
    const double ys[] = {rect.pt[0].y, rect.pt[1].y, rect.pt[2].y, rect.pt[3].y};
    const auto [minX, maxX] = std::minmax_element(std::begin(xs), std::end(xs));
    const auto [minY, maxY] = std::minmax_element(std::begin(ys), std::end(ys));
    return QRectF(QPointF(*minX, *minY), QPointF(*maxX, *maxY));
}

} // namespace

// ------------------------------------------------------------ play state

namespace {

// What a file's or program's core was last asked.
struct CoreAsk
{
    int32_t state = 0;
    int64_t position = -1;
    int64_t order = -1;
};

template <class Core>
bool readCoreAsk(Core *core, CoreAsk &asked)
{
    auto *source = dynamic_cast<IOrvaneAskedState *>(core);
    return source && SUCCEEDED(source->GetAskedState(&asked.state, &asked.position, &asked.order));
}

} // namespace

int OvProgramFileItem::pendingPlayState() const
{
    CoreAsk asked;
    int32_t now = 0;
    if (!m_core || !readCoreAsk(m_core, asked) || FAILED(m_core->GetPlayStatus(&now)))
        return 0;
    // The program's own play, pause or stop, when it came last, is asked of
    // every file it holds.
    CoreAsk ofProgram;
    OvProgramItem *owner = program();
    if (owner && owner->coreObj() && readCoreAsk(owner->coreObj(), ofProgram) && ofProgram.state != 0
        && ofProgram.order > asked.order)
        asked.state = ofProgram.state;
    // Measured against the state reported: the core may have started (or
    // paused) a moment ago and not said so yet. A core that ended, failed or
    // closed takes no play.
    const bool playable = now != PS_OPEN_FAILED && now != PS_PLAY_COMPLETE && now < PS_STOPING;
    if (asked.state == PS_PLAYING && m_playState != Playing && playable)
        return Playing;
    if ((asked.state == PS_PAUSED || asked.state == PS_STOPED) && m_playState == Playing)
        return Paused;
    return 0;
}

qint64 OvProgramFileItem::pendingSeekPosition() const
{
    CoreAsk asked;
    return m_core && readCoreAsk(m_core, asked) ? asked.position : -1;
}

bool OvProgramFileItem::setPlayStateCallback(int kind, std::function<void()> callback)
{
    m_callbacks.insert(kind, std::move(callback));
    return true;
}

void OvProgramFileItem::setPlayState(int kind)
{
    if (kind == m_playState)
        return;
    const unsigned long type = mediaType();
    OvAudioMixerManager *mixer = OvAudioMixerManager::shared();
    if (kind == KindClosed)
        mixer->unbindItem(this);
    if (kind == KindOpened || kind == KindLoaded) {
        m_callbacksSuspended = false;
        QBitArray matrix = m_record.soundChannelArray;
        if (kind == KindOpened)
            matrix = channelMaskForCard(m_record.soundCard, true);
        setSoundCard(m_record.soundCard, false);
        setSoundChannels(matrix, false);
        setVolume(m_record.iVolume, false, true);
        applyFrameRateDisplay(kind);
    }
    const bool reroutes = kind == KindOpened || kind == KindLoaded || kind == Paused || kind == Playing
                          || kind == KindEnded;
    if ((type & rerouteKinds) && reroutes && !mixer->isItemBound(this)) {
        QBitArray matrix = m_record.soundChannelArray;
        if (kind == KindOpened || !m_firstStartDone)
            matrix = channelMaskForCard(m_record.soundCard, true);
        setSoundCard(m_record.soundCard, false);
        setSoundChannels(matrix, false);
    }
    if (kind == KindSeekFailed)
        m_seekFailed = true;
    if (!m_firstStartDone) {
        if (m_core && (kind == KindOpened || kind > KindLoaded)) {
            const OvSwitchDetector *detector = Instance<OvSwitchDetector>::existing();
            const bool switching = detector && detector->switchType() == OvSwitchDetector::Output;
            if (!switching && dynamic_cast<OvCoreSingleCoreMediaItemBase *>(mediaItem())) {
                bool cloneShares = false;
                for (OvProgramFileItem *user : usersOfSameCore(false))
                    cloneShares = cloneShares || isCloneOf(user);
                if (!cloneShares)
                    seekCore(0);
            }
            applyAudioMode();
            m_firstStartDone = true;
        } else if (kind == KindLoaded) {
            m_firstStartDone = true;
        }
    }
    // What each kind does once its core has opened (a start position, a
    // play list's first member, a count-down's display) follows the core's
    // own report.
    if (kind == KindOpened)
        onCoreOpened();
    runEndAction(kind);
    m_playState = kind;
    if (!OvSafeObjectRegistry::instance()->isAlive(this))
        return;
    OvProgramManager *manager = OvProgramManager::existing();
    if (manager && manager->currentFile() == this)
        OvMsgEngine::instance()->sendMessage(this, MsgRemoteState, static_cast<OvProgramFileItem *>(this), true);
    emit playStateChanged(kind);
}

void OvProgramFileItem::applyFrameRateDisplay(int kind)
{
    OvRenderRectFrame *frame = borderFrame();
    if (!frame || !(mediaType() & frameRateKinds))
        return;
    if (kind == KindLoaded) {
        frame->setFPSVisible(false);
        return;
    }
    frame->setFPSVisible(OvConfiger::instance()->getConfigBool(QStringLiteral("ShowFPS")));
    frame->setFPSSource(renderCore() ? renderCore() : m_core);
}

void OvProgramFileItem::runEndAction(int kind)
{
    if (m_callbacksSuspended || !m_callbacks.contains(kind))
        return;
    OvProgramItem *owner = program();
    if (!owner || !owner->isOutput() || (m_record.playMode != 1 && m_record.playMode != 2))
        return;
    if (hasRect() && renderRect()->info().switchFlag != st_RenderRectInfo::SwitchNone)
        return;
    // The end action may remove this file's program: it runs after the
    // report has been taken, and only while the item lives.
    QPointer<OvProgramFileItem> self(this);
    QMetaObject::invokeMethod(this, [self, kind] {
        if (!self)
            return;
        const auto found = self->m_callbacks.constFind(kind);
        if (found != self->m_callbacks.constEnd() && found.value())
            found.value()();
    }, Qt::AutoConnection);
}

bool OvProgramFileItem::mayRunEndActions() const
{
    return OvProgramCommands::instance()->mayRunEndActions();
}

void OvProgramFileItem::registerEndAction(int mode)
{
    setPlayStateCallback(KindEnded, [this, mode] {
        if (!mayRunEndActions())
            return;
        OvProgramItem *owner = program();
        if (!owner)
            return;
        QString preplan;
        if (mode == 2) {
            for (OvProgramFileItem *other : owner->getAllFiles()) {
                if (other != this)
                    other->clearPlayStateCallbacks();
            }
            preplan = OvProgramCommands::instance()->currentPreplanRoot();
        } else {
            for (OvProgramFileItem *other : owner->getAllFiles()) {
                if (other != this && other->isRenderRectVisible())
                    other->clearPlayStateCallbacks();
            }
            preplan = m_record.nextPlayResourceId;
        }
        if (preplan.isEmpty())
            return;
        const QString stage = owner->isOutput() ? OvStageItem::realOutputGuid : OvStageItem::preeditGuid;
        OvProgramCommands::instance()->openPreplan(preplan, stage);
    });
}

// ------------------------------------------------------------ end and play modes

void OvProgramFileItem::setEndMode(int mode, bool force, bool applyToOthers, bool sync)
{
    if (!force && mode == m_record.endMode)
        return;
    m_record.endMode = mode;
    if (mode == 0 || mode == 1) {
        PLAY_PROPERTY property = m_playProperty;
        property.inPlaylist = mode;
        setPlayProperty(property, true);
        clearPlayStateCallbacks();
    } else if (mode == 2 || mode == 3) {
        PLAY_PROPERTY property = m_playProperty;
        property.inPlaylist = 1;
        setPlayProperty(property, true);
        registerEndAction(mode);
        OvProgramItem *owner = program();
        if (applyToOthers && owner) {
            for (OvProgramFileItem *other : owner->getAllFiles()) {
                if (other == this || isCloneOf(other))
                    continue;
                if (other->hasRect() && other->renderRect()->info().switchFlag == st_RenderRectInfo::SwitchOut)
                    continue;
                if (other->m_record.endMode != 2 && other->m_record.endMode != 3)
                    continue;
                other->clearPlayStateCallbacks();
                other->m_record.nextPlayResourceId.clear();
                other->setPlayMode(0, false, true);
                other->setEndMode(4, false, false, true);
            }
        }
    }
    refreshFrameFlags();
    if (mode == 2 || mode == 3)
        setMainFile(true, true);
    if (sync)
        syncToClones(SyncEndMode);
    notifyChanged(ChangedEndMode);
}

void OvProgramFileItem::setPlayMode(int mode, bool force, bool sync)
{
    if (!force && mode == m_record.playMode)
        return;
    const bool playList = (mediaType() & MT_PlayList) != 0;
    switch (mode) {
    case 3:
        setEndMode(2, false, false, true);
        mode = playList ? 2 : 1;
        break;
    case 4:
        setEndMode(3, false, false, true);
        mode = playList ? 2 : 1;
        break;
    case 5:
        setEndMode(0, false, false, true);
        mode = 1;
        break;
    case 6:
        setEndMode(0, false, false, true);
        mode = 2;
        break;
    default:
        break;
    }
    m_record.playMode = mode;
    setLoop(mode == 0);
    PLAY_PROPERTY property = m_playProperty;
    property.playMode = mode;
    const qint64 mediaDuration = m_mediaDuration;
    if (mode == 0) {
        const bool ownDuration = dynamic_cast<OvCoreSingleCoreMediaItemBase *>(mediaItem())
                                 || (mediaType() & MT_Picture);
        if (ownDuration) {
            property.playtime = mediaDuration;
        } else {
            property.playtime = -1;
            m_record.playtime = mediaDuration;
        }
        m_record.nextPlayResourceId.clear();
    } else if (mode == 1 && !force) {
        m_record.playtime = mediaDuration;
        property.playtime = mediaDuration;
    } else if (mode == 2 && m_record.enableTimeCut && !force) {
        property.playtime = property.endtime - property.starttime;
        property.playCount = 1;
    }
    setPlayProperty(property, sync);
    notifyChanged(ChangedPlayMode);
}

void OvProgramFileItem::setPlayCount(int count, bool sync)
{
    if (m_record.playMode != 2 || count == m_record.playCount)
        return;
    PLAY_PROPERTY property = m_playProperty;
    property.playCount = count;
    m_record.playCount = count;
    setPlayProperty(property, sync);
}

void OvProgramFileItem::setNextPlayResourceId(const QString &id, bool force, bool sync)
{
    if (!force && id == m_record.nextPlayResourceId)
        return;
    m_record.nextPlayResourceId = id;
    if (sync)
        syncToClones(SyncNextResource);
    setEndMode(m_record.endMode, true, false, true);
    notifyChanged(ChangedEndMode);
}

bool OvProgramFileItem::setTimeCutEnabled(bool on, bool force)
{
    if (m_playProperty.starttime == 0 && m_playProperty.endtime == 0 && on)
        m_playProperty.endtime = m_mediaDuration;
    if (!force && on == m_record.enableTimeCut)
        return false;
    PLAY_PROPERTY property = m_playProperty;
    property.enableTimeCut = on ? 1 : 0;
    m_record.enableTimeCut = on;
    if (property.playMode == 2) {
        if (on)
            property.playtime = property.endtime - property.starttime;
        else
            property.playtime = dynamic_cast<OvCoreSingleCoreMediaItemBase *>(mediaItem()) ? m_mediaDuration : -1;
    }
    return setPlayProperty(property, true);
}

bool OvProgramFileItem::canBeMainFile() const
{
    if (mediaType() & MT_Debug)
        return false;
    OvProgramItem *owner = program();
    if (!owner)
        return true;
    return !owner->getOneFile([this](OvProgramFileItem *file) {
        return file != this && (file->m_record.endMode == 2 || file->m_record.endMode == 3);
    });
}

void OvProgramFileItem::setMainFile(bool value, bool exclusive)
{
    if (value == m_record.mainfile)
        return;
    if (value) {
        if (!canBeMainFile())
            return;
        OvProgramItem *owner = program();
        if (exclusive && owner) {
            for (OvProgramFileItem *other :
                 owner->getFiles([this](OvProgramFileItem *file) { return file != this && file->m_record.mainfile; }))
                other->setMainFile(false, true);
        }
    }
    m_record.mainfile = value;
    notifyChanged(ChangedMainFile, true);
    refreshFrameFlags();
}

void OvProgramFileItem::refreshFrameFlags()
{
    OvRenderRectFrame *frame = borderFrame();
    if (!frame)
        return;
    FRAME_PROPERTY property = frame->frameProperty();
    quint32 word = quint32(property.handleFlags) & ~quint32(0xFFC);
    static const quint32 endModeMarks[] = {0x40, 0x400, 0x100, 0x80, 0x200};
    if (m_record.endMode >= 0 && m_record.endMode <= 4)
        word |= endModeMarks[m_record.endMode];
    if (m_record.mainfile)
        word |= 0x1000;
    else
        word &= ~quint32(0x1000);
    // The core draws the sound mark only for kinds whose sound the operator
    // can switch.
    if (m_record.enableaudio && (OvMediaManager::instance()->typeTraits(int(mediaType())) & soundTrait))
        word |= 0x4;
    if (m_record.bIndependentPlay)
        word |= 0x800;
    property.handleFlags = int32_t(word);
    renderRect()->setFrameProperty(OvRenderRectBase::Border, property);
}

// ------------------------------------------------------------ sound

int OvProgramFileItem::mediaChannelCount() const
{
    OvMediaItemBase *media = mediaItem();
    return media && media->record() ? media->record()->iSoundChannelNum : 0;
}

QBitArray OvProgramFileItem::channelMaskForCard(int card, bool reset) const
{
    const int c = OvAudioMixerManager::shared()->channelCount(card);
    const int n = mediaChannelCount();
    const QBitArray &current = m_record.soundChannelArray;
    if (n * c == current.size())
        return current;
    QBitArray result(n * c);
    const int k = n ? current.size() / n : 0;
    for (int i = 0; i < n; ++i) {
        bool any = false;
        for (int j = 0; j < c; ++j) {
            const bool on = !reset && j < k && i * k + j < current.size() && current.testBit(i * k + j);
            result.setBit(i * c + j, on);
            any = any || on;
        }
        if (!any && reset && i < c)
            result.setBit(i * (c + 1));
    }
    return result;
}

QBitArray OvProgramFileItem::fitChannelMask(int card, const QBitArray &old, int oldRows, bool defaults) const
{
    const int c = OvAudioMixerManager::shared()->channelCount(card);
    const int n = mediaChannelCount();
    if (n == 0)
        return QBitArray();
    const QBitArray &current = m_record.soundChannelArray;
    if (n * c == current.size() && oldRows == -1)
        return current;
    const int k = (oldRows != 0 && oldRows != -1) ? old.size() / oldRows : current.size() / n;
    const int rowsBefore = (oldRows != 0 && oldRows != -1) ? oldRows : n;
    QBitArray result(n * c);
    for (int i = 0; i < n; ++i) {
        bool any = false;
        for (int j = 0; j < c; ++j) {
            const int at = i * k + j;
            const bool on = j < k && at < old.size() && old.testBit(at);
            result.setBit(i * c + j, on);
            any = any || on;
        }
        if (!any && defaults && i < c && (i >= k || i >= rowsBefore))
            result.setBit(i * (c + 1));
    }
    return result;
}

void OvProgramFileItem::setSoundCard(int card, bool sync)
{
    m_record.soundCard = card;
    const int c = OvAudioMixerManager::shared()->channelCount(card);
    const int n = mediaChannelCount();
    QBitArray identity(n * c);
    for (int i = 0; i < qMin(n, c); ++i)
        identity.setBit(i * c + i);
    m_record.soundChannelArray = identity;
    OvAudioMixerManager::shared()->bindItem(this, card);
    if (sync)
        syncToClones(SyncSoundCard);
    notifyChanged(ChangedSound);
}

void OvProgramFileItem::setSoundChannels(const QBitArray &matrix, bool sync)
{
    m_record.soundChannelArray = matrix;
    m_record.soundChannelArray = channelMaskForCard(m_record.soundCard, false);
    OvAudioMixerManager::shared()->updateItemChannels(this, m_record.soundChannelArray);
    if (sync)
        syncToClones(SyncSoundChannels);
    notifyChanged(ChangedSound, true);
}

void OvProgramFileItem::applyAudioMode()
{
    OvProgramItem *owner = program();
    if (owner && owner->isPreedit() && m_core) {
        bool audibleOnOutput = false;
        for (OvProgramFileItem *user : usersOfSameCore(false)) {
            OvProgramItem *userProgram = user->program();
            audibleOnOutput = audibleOnOutput || (userProgram && userProgram->isOutput() && user->isAudioEnabled());
        }
        if (!audibleOnOutput)
            m_core->EnableStream(1, 0);
    }
    const OvSwitchDetector *detector = Instance<OvSwitchDetector>::existing();
    if (detector && detector->switchType() == OvSwitchDetector::FileReplace)
        return;
    if (owner && setting("AudioMode") == 0 && isAudioCapable(mediaType())) {
        OvProgramFileItem *audible = owner->getOneProgramFileAuioEnabled(this);
        if (audible && (m_record.cloneID == noClone || m_record.cloneID != audible->cloneID()))
            setAudioEnabled(false, true);
    }
}

// ------------------------------------------------------------ preview

int OvProgramFileItem::previewModeFor(const PointRect &rect) const
{
    const int mode = setting("CanvasPreviewMode");
    const QRectF area = boundsOf(rect);
    bool shown = false;
    for (const PointRect &output : OvScreenAreas::shared()->outputAreas())
        shown = shown || boundsOf(output).intersects(area);
    int result = 0;
    if (mode == 1)
        result = shown ? 0 : 2;
    else if (mode == 2)
        result = shown ? 0 : 1;
    if ((mediaType() & MT_Audio) && result == 1)
        result = 2;
    return result;
}

void OvProgramFileItem::applyPreviewMode()
{
    if (!m_core)
        return;
    QList<OvProgramFileItem *> users = usersOfSameCore(true);
    if (!users.contains(this))
        users.prepend(this);
    int wanted = users.first()->previewMode();
    for (OvProgramFileItem *user : users) {
        if (user->previewMode() == 0)
            wanted = 0;
    }
    if ((mediaType() & MT_Audio) && wanted == 1)
        wanted = 2;
    int32_t current = 0;
    if (SUCCEEDED(m_core->GetVideoPreviewMode(&current)) && current != 0 && current != wanted)
        m_core->SetVideoPreviewMode(wanted);
    for (OvProgramFileItem *user : users)
        user->updateNameLabel();
}

bool OvProgramFileItem::reopenCore()
{
    OvMediaItemBase *media = mediaItem();
    IOrvaneRenderObject *core = renderCore();
    if (!m_core || !media || !core)
        return false;
    QList<OvProgramFileItem *> users = usersOfSameCore(true);
    if (!users.contains(this))
        users.append(this);
    for (OvProgramFileItem *user : users)
        user->m_callbacksSuspended = true;
    m_core->Close();
    for (OvProgramFileItem *user : users)
        OvAudioMixerManager::shared()->unbindItem(user);
    // The core finishes closing on its own threads before it opens again.
    QThread::msleep(500);
    const long opened = media->openCore(core);
    if (opened >= 0)
        media->setInitState(3);
    return opened == 0;
}
