#include "programs/OvProgramFileItem.h"

#include "msgbus/OvMsgEngine.h"

#include "programs/OvBorderFrame.h"
#include "stage/OvPointRectGeometry.h"
#include "stage/OvRenderRectBase.h"
#include "stage/OvRenderRectManager.h"
#include "programs/OvProgramLayerItem.h"

#include "interfaces/IOrvaneMedia.h"
#include "interfaces/IOrvaneRenderItem.h"

OvProgramFileItem::OvProgramFileItem(const st_ProgramFileInfoStru &record, IOrvaneMedia *core)
    : m_record(record)
    , m_core(core)
{
    m_record.bindTo(m_binder);
    OvDataPack pack = m_binder.pack();
    pack.setName(QStringLiteral("file"));
    pack.appendChild(m_record.effects);
    if (m_core)
        m_core->AddRef();
}

OvProgramFileItem::~OvProgramFileItem()
{
    removeRect();
    if (m_core)
        m_core->Release();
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
    const HRESULT result = m_core ? m_core->Seek(position, 0) : S_OK;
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
