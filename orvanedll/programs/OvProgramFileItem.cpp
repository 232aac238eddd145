#include "programs/OvProgramFileItem.h"

#include "msgbus/OvMsgEngine.h"

#include "programs/OvAudioMixerManager.h"
#include "programs/OvBorderFrame.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramManager.h"
#include "stage/OvPointRectGeometry.h"
#include "stage/OvRenderRectBase.h"
#include "stage/OvRenderRectManager.h"
#include "programs/OvProgramLayerItem.h"

#include "interfaces/IOrvaneMedia.h"
#include "interfaces/IOrvaneRenderItem.h"

#include "msgbus/OvMsgEngine.h"

const QString OvProgramFileItem::noClone = QStringLiteral("{nullptr_guid}");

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
}

OvProgramFileItem::~OvProgramFileItem()
{
    if (OvProgramManager *manager = OvProgramManager::existing())
        manager->fileGone(this);
    OvSafeObject::invalidate(this);
    OvAudioMixerManager::shared()->detach(this);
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
    if (!m_hasRect)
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
    bool handed = true;
    OvRenderRectManager *rects = OvRenderRectManager::instance();
    if (m_rect.renderRect && rects && rects->renderRectExisted(m_rect.renderRect, m_rect.renderRectId)) {
        PLAY_PROPERTY copy = property;
        handed = m_rect.renderRect->setPlayProperty(copy);
    } else if (m_rect.renderItem) {
        handed = SUCCEEDED(m_rect.renderItem->SetPlayProperty(&property));
    }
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
    OvRenderRectManager *rects = OvRenderRectManager::instance();
    if (m_rect.renderRect && rects && rects->renderRectExisted(m_rect.renderRect, m_rect.renderRectId))
        m_rect.renderRect->setLocked(locked, sync);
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

HRESULT OvProgramFileItem::seekCore(qint64 position)
{
    if (!m_core) {
        m_position = position;
        return S_OK;
    }
    m_seekFailed = false;
    const HRESULT result = m_core->Seek(position, 0);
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

void OvProgramFileItem::setRect(const OvProgramFileRect &rect)
{
    // A rectangle made again for the file keeps the border frame it had
    // unless the stage gave it a new one.
    const std::shared_ptr<OvBorderFrame> frame = rect.frame ? rect.frame : m_rect.frame;
    removeRect();
    m_rect = rect;
    m_rect.frame = frame;
    m_hasRect = true;
    updateNameLabel();
}

bool OvProgramFileItem::setBorderFrame(const std::shared_ptr<OvBorderFrame> &frame)
{
    if (!m_hasRect)
        return false;
    m_rect.frame = frame;
    updateNameLabel();
    return true;
}

void OvProgramFileItem::updateNameLabel()
{
    showNameLabel(m_record.name, 3, 3);
}

void OvProgramFileItem::showNameLabel(const QString &text, int hPlace, int vPlace)
{
    OvBorderFrame *frame = m_hasRect ? m_rect.frame.get() : nullptr;
    if (!frame || !m_core)
        return;
    int32_t mode = 0;
    if (FAILED(m_core->GetVideoPreviewMode(&mode)))
        mode = 0;
    const bool shown = mode == 1;
    if (!frame->hasText(NameLabelId)) {
        OvBorderFrame::Text label;
        label.text = text;
        label.pixelSize = NameLabelPixelSize;
        label.hPlace = hPlace;
        label.vPlace = vPlace;
        label.visible = shown;
        frame->addFrameText(NameLabelId, label);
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
    OvRenderRectManager *rects = OvRenderRectManager::instance();
    if (rects && m_rect.renderRect && rects->renderRectExisted(m_rect.renderRect, m_rect.renderRectId))
        rects->removeRenderRect(m_rect.renderRect);
    m_rect = OvProgramFileRect();
    m_hasRect = false;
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
    if (!m_hasRect)
        return false;
    m_rect.visible = visible;
    OvRenderRectManager *rects = OvRenderRectManager::instance();
    if (rects && m_rect.renderRect && rects->renderRectExisted(m_rect.renderRect, m_rect.renderRectId))
        m_rect.renderRect->setVisible(visible, true);
    return true;
}

void OvProgramFileItem::refreshFrame(qint64 time, bool onOutput)
{
    const bool shown = onOutput && time >= m_record.offsettime && time <= endTime();
    if (shown == m_frameShown)
        return;
    m_frameShown = shown;
    OvMsgEngine::instance()->sendPointer(MsgFrameShown, static_cast<void *>(this), false);
}
