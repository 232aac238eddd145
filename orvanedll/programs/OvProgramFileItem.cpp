#include "programs/OvProgramFileItem.h"

#include "msgbus/OvMsgEngine.h"

#include "programs/OvAudioMixerManager.h"
#include "programs/OvFileRectFollower.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramLayerItem.h"
#include "programs/OvProgramManager.h"
#include "programs/OvStageItem.h"
#include "stage/OvPointRectGeometry.h"
#include "stage/OvRenderRectBase.h"
#include "stage/OvRenderRectFrame.h"
#include "stage/OvRenderRectManager.h"
#include "stage/OvRenderWindow.h"
#include "stage/OvStageManager.h"

#include "shell/OvInstalledHook.h"

#include "interfaces/IOrvaneMedia.h"
#include "interfaces/IOrvaneRenderItem.h"

const QString OvProgramFileItem::noClone = QStringLiteral("{nullptr_guid}");

using TimeEffectMakerHook = OvInstalledHook<OvProgramFileItem::TimeEffectMaker, OvProgramFileItem>;

void OvProgramFileItem::setTimeEffectMaker(TimeEffectMaker maker)
{
    TimeEffectMakerHook::install(maker);
}

OvProgramFileItem::OvProgramFileItem(const st_ProgramFileInfoStru &record, IOrvaneMedia *core)
    : OvExpiredObject(OvProgramManager::instance())
    , m_record(record)
    , m_core(core)
{
    m_record.bindTo(m_binder);
    OvDataPack pack = m_binder.pack();
    pack.setName(QStringLiteral("file"));
    pack.appendChild(m_record.effects);
    m_playProperty = playPropertyOf(m_record);
    if (m_core)
        m_core->AddRef();
    setSafeId(m_record.guid);
    if (TimeEffectMaker maker = TimeEffectMakerHook::installed())
        m_timeEffect = maker(this);
    else if (m_record.timeEffect.childCount() > 0)
        pack.appendChild(m_record.timeEffect);
}

OvProgramFileItem::~OvProgramFileItem()
{
    if (OvProgramManager *manager = OvProgramManager::existing())
        manager->fileGone(this);
    OvSafeObject::invalidate(this);
    // The key-frame items read this item while they go.
    m_timeEffect = {};
    OvAudioMixerManager::shared()->unbindItem(this);
    removeRect();
    if (m_core)
        m_core->Release();
}

void OvProgramFileItem::notifyChanged(qint64 flags, bool always)
{
    if (!always && m_batchDepth > 0)
        return;
    OvMsgEngine::instance()->sendMessage(this, MsgSettingChanged, flags, false);
}

void OvProgramFileItem::endBatch()
{
    m_batchDepth = qMax(0, m_batchDepth - 1);
    notifyChanged(ChangedAll, true);
}

bool OvProgramFileItem::corePosition(qint64 &position) const
{
    int64_t at = 0;
    if (!m_core || FAILED(m_core->GetCurrentPosition(&at)))
        return false;
    position = at;
    return true;
}

qint64 OvProgramFileItem::corePosition() const
{
    qint64 position = 0;
    return corePosition(position) ? position : 0;
}

bool OvProgramFileItem::setPlayProperty(const PLAY_PROPERTY &property, bool sync)
{
    m_playProperty = property;
    if (!hasRect())
        return false;
    m_record.loop = property.loop != 0;
    m_record.enableTimeCut = property.enableTimeCut != 0;
    m_record.starttime = property.starttime;
    m_record.endtime = property.endtime;
    m_record.offsettime = property.offsettime;
    m_record.playMode = property.playMode;
    m_record.playCount = int(property.playCount);
    m_record.fSpeed = property.fSpeed;
    if (property.playtime > 0)
        m_record.playtime = property.playtime;
    PLAY_PROPERTY copy = property;
    const bool handed = renderRect()->setPlayProperty(copy);
    notifyChanged(ChangedPlayProperty);
    if (sync)
        syncToClones(SyncPlayProperty);
    return handed;
}

void OvProgramFileItem::setLoop(bool loop)
{
    if (m_record.loop == loop)
        return;
    m_record.loop = loop;
    PLAY_PROPERTY property = m_playProperty;
    property.loop = loop ? 1 : 0;
    setPlayProperty(property, true);
}

void OvProgramFileItem::setLocked(bool locked, bool sync)
{
    m_record.locked = locked;
    if (OvRenderRectBase *rect = renderRect())
        rect->setLocked(locked, sync);
    if (sync)
        syncToClones(SyncLocked);
    notifyChanged(ChangedLocked);
}

bool OvProgramFileItem::setVolume(float volume, bool sync, bool force)
{
    if (!force && (volume == m_record.iVolume || !m_core))
        return true;
    m_record.iVolume = volume;
    bool result = true;
    OvProgramItem *owner = program();
    if (m_core && !(owner && owner->isPreedit()))
        result = SUCCEEDED(m_core->SetAudioProperty(int32_t(volume)));
    if (sync)
        syncToClones(SyncVolume);
    notifyChanged(ChangedSound);
    return result;
}

bool OvProgramFileItem::setAudioEnabled(bool on, bool sync)
{
    m_record.enableaudio = on;
    OvProgramItem *owner = program();
    if (m_core && !(owner && owner->isPreedit()))
        m_core->EnableStream(1, on ? 1 : 0);
    if (sync)
        syncToClones(SyncAudio);
    notifyChanged(ChangedSound);
    return true;
}

OvProgramItem *OvProgramFileItem::program() const
{
    return m_layer ? m_layer->program() : nullptr;
}

void OvProgramFileItem::closeCore()
{
    if (!m_core)
        return;
    m_core->Close();
    m_core->Release();
    m_core = nullptr;
}

void OvProgramFileItem::setCoreObj(IOrvaneMedia *core)
{
    if (core == m_core)
        return;
    if (core)
        core->AddRef();
    if (m_core)
        m_core->Release();
    m_core = core;
}

bool OvProgramFileItem::isLoaded() const
{
    int32_t loaded = 0;
    return m_core && SUCCEEDED(m_core->IsLoaded(&loaded)) && loaded;
}

qint64 OvProgramFileItem::refreshPosition()
{
    int64_t position = 0;
    if (m_core && SUCCEEDED(m_core->GetCurrentPosition(&position)))
        m_position = position;
    return m_position;
}

HRESULT OvProgramFileItem::seekCore(qint64 position, qint64 clock)
{
    if (!m_core) {
        m_position = position;
        return S_OK;
    }
    m_seekFailed = false;
    const HRESULT result = m_core->Seek(position, clock);
    m_seekFailed = FAILED(result);
    if (SUCCEEDED(result))
        m_position = position;
    return result;
}

qint64 OvProgramFileItem::playDuration() const
{
    if (m_record.playMode == 1)
        return m_record.playtime;
    const qint64 cut = m_record.enableTimeCut ? m_record.endtime - m_record.starttime : m_mediaDuration;
    const qint64 pass = qMax<qint64>(0, cut);
    return m_record.playMode == 2 ? pass * qMax(1, m_record.playCount) : pass;
}

IOrvaneRenderItem *OvProgramFileItem::renderItem() const
{
    OvRenderRectBase *rect = renderRect();
    return rect ? rect->renderItem() : nullptr;
}

OvRenderRectFrame *OvProgramFileItem::borderFrame() const
{
    OvRenderRectBase *rect = renderRect();
    return rect ? rect->subFrame(OvRenderRectBase::Border) : nullptr;
}

bool OvProgramFileItem::isRenderRectVisible() const
{
    OvRenderRectBase *rect = renderRect();
    return rect && rect->isVisible();
}

PointRect OvProgramFileItem::renderRectPosition() const
{
    OvRenderRectBase *rect = renderRect();
    return rect ? rect->info().dstRect : PointRect{};
}

bool OvProgramFileItem::addRenderRect(OvRenderRectBase *rect)
{
    if (!OvRenderRectOwner::addRenderRect(rect))
        return false;
    if (rect) {
        // Queued or not, the rectangle is asked again when the signal
        // arrives: it may have gone meanwhile.
        connect(rect, &OvRenderRectBase::frameCreateSignal, this,
                [this](OvRenderRectBase::SubFrameRole role) { onSubFrameCreated(role); });
        if (OvFileRectFollower *follower = OvFileRectFollower::instance())
            follower->follow(this, rect);
    }
    return true;
}

bool OvProgramFileItem::removeRenderRect(OvRenderRectBase *rect)
{
    if (!OvRenderRectOwner::removeRenderRect(rect))
        return false;
    if (rect) {
        disconnect(rect, nullptr, this, nullptr);
        if (OvFileRectFollower *follower = OvFileRectFollower::existing())
            follower->forget(this, rect);
    }
    return true;
}

void OvProgramFileItem::followRect(const void *moved)
{
    // Posted with the rectangle as payload: it may have gone (or been
    // replaced) meanwhile.
    OvRenderRectBase *rect = renderRect();
    if (!rect || moved != static_cast<const void *>(rect))
        return;
    // Corners driven by key frames are not the user's: the record keeps
    // what it had until the kinds are off again.
    if (m_geometryDriven)
        return;
    m_record.position = rect->info().dstRect;
    m_record.angle = rect->angle();
}

void OvProgramFileItem::onSubFrameCreated(int role)
{
    if (role == OvRenderRectBase::Border) {
        updateNameLabel();
        refreshFrameFlags();
        // A border made after the core opened shows the frame rate as one
        // made before would have since the opening.
        if (m_firstStartDone && m_playState != KindLoaded && m_playState != KindClosed)
            applyFrameRateDisplay(KindOpened);
    }
}

bool OvProgramFileItem::addTextMask(OvCanvasItem *canvas)
{
    // Transparent and without handles: the mask only carries its labels.
    static constexpr FRAME_PROPERTY textMask{0, 1, FRAME_MODEL_OUTLINE, 0.0f, 0, 0, 0};
    OvRenderRectBase *rect = renderRect();
    if (!canvas && program())
        canvas = program()->renderCanvas();
    return rect && canvas && rect->addSubFrame(OvRenderRectBase::TextMask, textMask, canvas);
}

void OvProgramFileItem::updateNameLabel()
{
    showNameLabel(m_record.name, 3, 3);
}

void OvProgramFileItem::showNameLabel(const QString &text, int hPlace, int vPlace)
{
    OvRenderRectFrame *frame = borderFrame();
    if (!frame || !m_core)
        return;
    int32_t mode = 0;
    if (FAILED(m_core->GetVideoPreviewMode(&mode)))
        mode = 0;
    const bool shown = mode == 1;
    if (frame->frameText(NameLabelId).isEmpty()) {
        frame->addFrameText(NameLabelId, text, NameLabelPixelSize, 0xffffffffu, 0xffffffu, hPlace, vPlace, shown);
        return;
    }
    frame->setFrameTextVisible(NameLabelId, shown);
    frame->updateFrameText(NameLabelId, text, NameLabelPixelSize);
}

void OvProgramFileItem::removeRect()
{
    if (m_heldItem)
        m_heldItem->Release();
    m_heldItem = nullptr;
    if (OvRenderRectManager *rects = Instance<OvRenderRectManager>::existing())
        rects->removeRenderRectByOwner(this);
}

void OvProgramFileItem::holdRenderItem(IOrvaneRenderItem *item)
{
    if (m_heldItem && m_heldItem != item)
        m_heldItem->Release();
    m_heldItem = item;
}

PointRect OvProgramFileItem::sourceRect() const
{
    return OvPointRectGeometry::rectAt(0, 0, m_record.width, m_record.height);
}

PLAY_PROPERTY OvProgramFileItem::playPropertyOf(const st_ProgramFileInfoStru &record)
{
    PLAY_PROPERTY play{};
    play.offsettime = record.offsettime;
    play.starttime = record.starttime;
    play.endtime = record.endtime;
    play.playtime = record.playtime;
    play.loop = record.loop ? 1 : 0;
    play.enableTimeCut = record.enableTimeCut ? 1 : 0;
    play.playMode = record.playMode;
    play.playCount = record.playCount;
    play.fSpeed = record.fSpeed;
    return play;
}

bool OvProgramFileItem::setVisible(bool visible)
{
    OvRenderRectBase *rect = renderRect();
    if (!rect)
        return false;
    rect->setVisible(visible, true);
    return true;
}

void OvProgramFileItem::updateFrameVisibility(qint64 position)
{
    OvRenderRectBase *rect = renderRect();
    OvRenderRectFrame *frame = borderFrame();
    OvAbstractRenderObject *target = frame ? frame->info().destination : nullptr;
    if (!target || target->kind() != OvAbstractRenderObject::WindowKind)
        return;
    auto *window = static_cast<OvRenderWindow *>(target);
    OvProgramItem *owner = program();
    OvStageManager *stages = Instance<OvStageManager>::existing();
    OvCanvasItem *canvas = owner ? owner->renderCanvas() : nullptr;
    const bool shown = owner && stages && owner->performStage() && owner->performStage() == stages->currentStage()
                       && canvas && canvas->isHighLightIn(window)
                       && rect->info().switchFlag != st_RenderRectInfo::SwitchOut && m_layer && m_layer->isVisible()
                       && isInTimeRange(position);
    if (shown != rect->isFrameVisible(OvRenderRectBase::Border))
        OvMsgEngine::instance()->sendPointer(MsgFrameShown, static_cast<void *>(owner), false);
    rect->setFrameVisible(OvRenderRectBase::Border, shown);
}
