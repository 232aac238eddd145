#include "engine/CRenderItem.h"

#include "engine/CPlayStatusEvent.h"
#include "engine/CRenderFrame.h"
#include "engine/CRenderTarget.h"
#include "engine/OvFrameDrawChanges.h"
#include "engine/PlayerCoreLog.h"
#include "interfaces/IFileRender.h"
#include "interfaces/IOrvaneEffectInstance.h"

extern "C" {
#include <libavutil/frame.h>
}

#include <algorithm>

namespace {
void addRefObject(IUnknown* object)
{
    if (object)
        object->AddRef();
}

void releaseObject(IUnknown* object)
{
    if (object)
        object->Release();
}

std::vector<CRenderItem::EffectEntry>::iterator findEffect(std::vector<CRenderItem::EffectEntry>& list,
                                                          IOrvaneEffectInstance* effect)
{
    return std::find_if(list.begin(), list.end(),
                        [effect](const CRenderItem::EffectEntry& e) { return e.effect == effect; });
}
} // namespace

CRenderItem::CRenderItem(std::shared_ptr<IVideoRender> renderer)
    : CBaseObject(L"RenderIterm"), m_renderer(std::move(renderer))
{
    m_committed.owner = this;
    m_pending.owner = this;
}

CRenderItem::~CRenderItem()
{
    releaseEntries(&m_committedEffects);
    if (m_renderer) {
        for (int i = 0; i < 2; ++i)
            if (m_workTexture[i])
                m_renderer->ReleaseTexture(m_workTexture[i]);
    }
    releaseEntries(&m_pendingEffects);
    releaseRecordObjects(&m_committed);
    releaseRecordObjects(&m_pending);
    if (m_renderer) {
        if (m_warpId)
            m_renderer->RemoveWarp(m_warpId);
        if (m_maskTexture)
            m_renderer->ReleaseTexture(m_maskTexture);
        if (m_shapeTexture)
            m_renderer->ReleaseTexture(m_shapeTexture);
    }
    CPlayStatusEvent::post(STATUS_RENDER_ITEM_DESTROYED, STATUS_KIND_RENDER_ITEM,
                           static_cast<int64_t>(reinterpret_cast<intptr_t>(this)));
}

HRESULT CRenderItem::QueryInterface(REFIID, void** ppv)
{
    if (ppv)
        *ppv = nullptr;
    return E_NOINTERFACE;
}

void CRenderItem::releaseEntries(std::vector<EffectEntry>* entries)
{
    for (const EffectEntry& e : *entries)
        releaseObject(e.effect);
    entries->clear();
}

void CRenderItem::releaseRecordObjects(RENDER_ITEM_PROPERTY* record)
{
    releaseObject(record->source);
    releaseObject(record->destination);
    record->source = nullptr;
    record->destination = nullptr;
}

HRESULT CRenderItem::SetSource(IOrvaneRenderObject* source, const PointRect* sourceRect,
                               IOrvaneRenderObject* destination, const PointRect* destRect)
{
    if (!sourceRect || !destRect)
        return E_POINTER;
    IOrvaneRenderObject* placed = nullptr;
    int64_t offset = 0;
    const HRESULT answer = WriteLocked([&] {
        if (m_pending.source != source) {
            addRefObject(source);
            releaseObject(m_pending.source);
            m_pending.source = source;
        }
        if (m_pending.destination != destination) {
            addRefObject(destination);
            releaseObject(m_pending.destination);
            m_pending.destination = destination;
        }
        m_pending.sourceRect = *sourceRect;
        m_pending.destRect = *destRect;
        placed = sourceToPlace();
        offset = m_pending.playProperty.offsettime;
    });
    tellPlace(placed, offset);
    return answer;
}

HRESULT CRenderItem::GetRect(IOrvaneRenderObject** source, PointRect* sourceRect,
                             IOrvaneRenderObject** destination, PointRect* destRect)
{
    if (source)
        *source = m_committed.source;
    if (sourceRect)
        *sourceRect = m_committed.sourceRect;
    if (destination)
        *destination = m_committed.destination;
    if (destRect)
        *destRect = m_committed.destRect;
    return S_OK;
}

IOrvaneRenderObject* CRenderItem::PendingSource()
{
    IOrvaneRenderObject* source = nullptr;
    LookLocked([&] {
        source = m_pending.source;
        addRefObject(source);
    });
    return source;
}

HRESULT CRenderItem::SetName(const wchar_t* name)
{
    return WriteLocked([&] { m_pending.name = name ? name : L""; });
}

HRESULT CRenderItem::SetWatermark(int32_t v) { return setField(&RENDER_ITEM_PROPERTY::watermark, v); }
HRESULT CRenderItem::SetAlphaChannelEnabled(int32_t v) { return setField(&RENDER_ITEM_PROPERTY::alphaChannel, v); }
HRESULT CRenderItem::SetVisible(int32_t v) { return setField(&RENDER_ITEM_PROPERTY::visible, v); }
HRESULT CRenderItem::SetYCStretch(int32_t v) { return setField(&RENDER_ITEM_PROPERTY::ycStretch, v); }
HRESULT CRenderItem::SetMaskEnabled(int32_t v) { return setField(&RENDER_ITEM_PROPERTY::maskEnabled, v); }
HRESULT CRenderItem::SetMaskReversed(int32_t v) { return setField(&RENDER_ITEM_PROPERTY::maskReversed, v); }
HRESULT CRenderItem::SetMatteEnabled(int32_t v) { return setField(&RENDER_ITEM_PROPERTY::matteEnabled, v); }
HRESULT CRenderItem::SetMatteColor(uint32_t v) { return setField(&RENDER_ITEM_PROPERTY::matteColor, v); }
HRESULT CRenderItem::SetMatteRange(float v) { return setField(&RENDER_ITEM_PROPERTY::matteRange, v); }
HRESULT CRenderItem::SetFrameOverlays(int32_t v) { return setField(&RENDER_ITEM_PROPERTY::frameOverlays, v); }
HRESULT CRenderItem::SetHdrToSdr(int32_t v) { return setField(&RENDER_ITEM_PROPERTY::hdrToSdr, v); }
HRESULT CRenderItem::SetSpecialShapedEnable(int32_t v) { return setField(&RENDER_ITEM_PROPERTY::specialShapeEnabled, v); }
HRESULT CRenderItem::SetDeforMergeEnable(int32_t v) { return setField(&RENDER_ITEM_PROPERTY::deforMergeEnabled, v); }
HRESULT CRenderItem::SetMirrorHorizontal(int32_t v) { return setField(&RENDER_ITEM_PROPERTY::mirrorHorizontal, v); }
HRESULT CRenderItem::SetMirrorVertical(int32_t v) { return setField(&RENDER_ITEM_PROPERTY::mirrorVertical, v); }
HRESULT CRenderItem::SetClipStretch(int32_t v) { return setField(&RENDER_ITEM_PROPERTY::clipStretch, v); }
HRESULT CRenderItem::SetAspectMode(int32_t v) { return setField(&RENDER_ITEM_PROPERTY::aspectMode, v); }
HRESULT CRenderItem::SetScalableEnable(int32_t v) { return setField(&RENDER_ITEM_PROPERTY::scalableEnabled, v); }

HRESULT CRenderItem::SetVideoProperty(const VIDEO_PROPERTY* property)
{
    if (!property)
        return E_POINTER;
    return setField(&RENDER_ITEM_PROPERTY::videoProperty, *property);
}

HRESULT CRenderItem::SetVolume(int32_t volume)
{
    return setField(&RENDER_ITEM_PROPERTY::volume, volume < 0 ? -1 : volume);
}

HRESULT CRenderItem::GetVideoProperty(VIDEO_PROPERTY* property)
{
    if (!property)
        return E_POINTER;
    *property = m_pending.videoProperty;
    return S_OK;
}

HRESULT CRenderItem::SetPlayProperty(const PLAY_PROPERTY* property)
{
    if (!property)
        return E_POINTER;
    IOrvaneRenderObject* placed = nullptr;
    const HRESULT answer = WriteLocked([&] {
        m_pending.playProperty = *property;
        m_playPropertyGiven = true;
        placed = sourceToPlace();
    });
    tellPlace(placed, property->offsettime);
    return answer;
}

IOrvaneRenderObject* CRenderItem::sourceToPlace()
{
    // Only a property the host gave places the file: before it, the item's
    // default (the start) would open ahead a file placed later.
    if (!m_playPropertyGiven || !m_pending.source)
        return nullptr;
    addRefObject(m_pending.source);
    return m_pending.source;
}

void CRenderItem::tellPlace(IOrvaneRenderObject* source, int64_t offsetMs)
{
    if (!source)
        return;
    if (auto* file = dynamic_cast<IFileOpenAhead*>(source))
        file->PlacedAt(offsetMs);
    releaseObject(source);
}

HRESULT CRenderItem::GetPlayProperty(PLAY_PROPERTY* property)
{
    if (!property)
        return E_POINTER;
    *property = m_pending.playProperty;
    return S_OK;
}

HRESULT CRenderItem::SetRatioEnabled(int32_t enabled, int32_t noBars)
{
    return WriteLocked([&] {
        m_pending.ratioEnabled = enabled;
        m_pending.noBars = noBars;
        m_pending.aspectMode = enabled != 0 ? 1 : 0;
    });
}

HRESULT CRenderItem::SetRatioInfo(float ratio, uint32_t barColor)
{
    return WriteLocked([&] {
        m_pending.ratio = ratio;
        m_pending.barColor = barColor;
    });
}

HRESULT CRenderItem::SetRatioInfoEx(int32_t noBars, float ratio, uint32_t barColor)
{
    return WriteLocked([&] {
        m_pending.noBars = noBars;
        m_pending.ratio = ratio;
        m_pending.barColor = barColor;
    });
}

HRESULT CRenderItem::SetForeColor(int32_t enabled, uint32_t color)
{
    return WriteLocked([&] {
        m_pending.foreColorEnabled = enabled;
        m_pending.foreColor = color;
    });
}

HRESULT CRenderItem::SetDarkCompensate(int32_t enabled, uint32_t color)
{
    return WriteLocked([&] {
        m_pending.darkCompensate = enabled;
        m_pending.darkCompensateColor = color;
    });
}

HRESULT CRenderItem::SetDeforMapDstRect(const PointRect* rect)
{
    if (!rect)
        return E_POINTER;
    return setField(&RENDER_ITEM_PROPERTY::deforMapDstRect, *rect);
}

HRESULT CRenderItem::setPicture(const MEMORY_IMAGE_INFO* info, int32_t bytesPerPixel, const char* what,
                                OvPicture* pending, bool* changed)
{
    if (!info)
        return S_OK;  // nothing to change
    // Copied before taking the lock, so a large picture never holds up the render thread.
    OvPicture picture;
    const HRESULT hr = OvPictureCopy::copyFrom(*info, bytesPerPixel, what, &picture);
    if (FAILED(hr))
        return hr;
    return WriteLocked([&] {
        *pending = std::move(picture);
        *changed = true;
    });
}

HRESULT CRenderItem::SetMaskImageData(const MEMORY_IMAGE_INFO* info)
{
    return setPicture(info, 4, "mask", &m_pendingMask, &m_maskChanged);
}

HRESULT CRenderItem::SetSpecialShapedMapImage(const MEMORY_IMAGE_INFO* info)
{
    return setPicture(info, 8, "shape map", &m_pendingShape, &m_shapeChanged);
}

HRESULT CRenderItem::SetDeforMapImage(const MEMORY_IMAGE_INFO* info)
{
    return setPicture(info, 8, "deformation map", &m_pendingDeform, &m_deformChanged);
}

HRESULT CRenderItem::SetScalablePath(const wchar_t* path)
{
    const std::wstring text = path ? path : L"";
    return WriteLocked([&] {
        if (text != m_scalablePath) {
            m_scalablePath = text;
            m_warpChanged = true;
        }
    });
}

HRESULT CRenderItem::AddEffect(IOrvaneEffectInstance* effect)
{
    if (!effect)
        return E_FAIL;
    return WriteLocked([&] {
        if (findEffect(m_pendingEffects, effect) == m_pendingEffects.end()) {
            effect->AddRef();
            m_pendingEffects.push_back({0, effect});
        }
        m_effectsChanged = true;
    });
}

HRESULT CRenderItem::RemoveEffect(IOrvaneEffectInstance* effect)
{
    if (!effect)
        return E_FAIL;
    return WriteLocked([&] {
        auto it = findEffect(m_pendingEffects, effect);
        if (it != m_pendingEffects.end()) {
            IOrvaneEffectInstance* removed = it->effect;
            m_pendingEffects.erase(it);
            removed->Release();
        }
        m_effectsChanged = true;
    });
}

HRESULT CRenderItem::SetEffectIndex(IOrvaneEffectInstance* effect, int32_t index)
{
    if (!effect)
        return E_FAIL;
    return WriteLocked([&] {
        EffectEntry entry{1, effect};
        auto it = findEffect(m_pendingEffects, effect);
        if (it != m_pendingEffects.end()) {
            entry = *it;  // keeps its enabled value and its reference
            m_pendingEffects.erase(it);
        } else {
            effect->AddRef();
        }
        const int32_t count = static_cast<int32_t>(m_pendingEffects.size());
        const int32_t at = index <= 0 ? 0 : std::min(index, count);
        m_pendingEffects.insert(m_pendingEffects.begin() + at, entry);
        m_effectsChanged = true;
    });
}

HRESULT CRenderItem::SetEffectEnabled(IOrvaneEffectInstance* effect, int32_t enabled)
{
    if (!effect)
        return E_FAIL;
    return WriteLocked([&] {
        auto it = findEffect(m_pendingEffects, effect);
        if (it != m_pendingEffects.end())
            it->enabled = enabled;
        m_effectsChanged = true;
    });
}

void CRenderItem::applyPictureTexture(const OvPicture& picture, RenderObjectId* texture,
                                      int32_t* width, int32_t* height)
{
    if (!m_renderer)
        return;
    if (picture.empty()) {
        if (*texture)
            m_renderer->ReleaseTexture(*texture);
        *texture = 0;
        *width = 0;
        *height = 0;
        return;
    }
    if (*texture && (*width != picture.width || *height != picture.height)) {
        m_renderer->ReleaseTexture(*texture);
        *texture = 0;
    }
    if (!*texture)
        m_renderer->CreateTexture(picture.width, picture.height, 0, 1, texture);
    *width = picture.width;
    *height = picture.height;
    AVFrame* frame = OvPictureCopy::makeFrame(picture);
    if (!frame) {
        qCWarning(lcPlayerCore, "no memory for a %d x %d picture frame", picture.width, picture.height);
        return;
    }
    const TextureUploadParams params{0, 0, 0};
    m_renderer->UpdateTexture(frame, 0, &params, *texture);
    av_frame_free(&frame);
}

void CRenderItem::applyDeformMap()
{
    if (m_pendingDeform.empty()) {
        m_deformBuffer.clear();
        m_deformBuffer.shrink_to_fit();
        m_deformWidth = 0;
        m_deformHeight = 0;
        return;
    }
    m_deformBuffer = m_pendingDeform.pixels;
    m_deformWidth = m_pendingDeform.width;
    m_deformHeight = m_pendingDeform.height;
}

void CRenderItem::applyWarp()
{
    if (!m_renderer)
        return;
    if (m_warpId)
        m_renderer->RemoveWarp(m_warpId);
    m_warpId = 0;
    m_renderer->CreateWarp(m_scalablePath.c_str(), &m_warpId);
}

void CRenderItem::EndWrite()
{
    CCriticalData::EndWrite();
    if (m_dirtySink && !m_dirtyQueued.exchange(true))
        m_dirtySink(this);
}

HRESULT CRenderItem::SetHostNotices(int32_t everyFrame)
{
    if (!m_noticeRequest)
        return E_FAIL;
    m_noticeRequest(this, everyFrame != 0);
    return S_OK;
}

bool CRenderItem::Update()
{
    if (!TryBeginRead())
        return false;
    bool changed = false;
    if (m_effectsChanged) {
        releaseEntries(&m_committedEffects);
        for (const EffectEntry& e : m_pendingEffects) {
            e.effect->AddRef();
            m_committedEffects.push_back(e);
        }
        m_effectsChanged = false;
        m_changedForMedia.store(1);
        changed = true;
    }
    if (!SameRenderItemProperty(m_pending, m_committed)) {
        addRefObject(m_pending.source);
        addRefObject(m_pending.destination);
        releaseRecordObjects(&m_committed);
        m_committed = m_pending;
        m_committedFrame = dynamic_cast<CRenderFrame*>(m_committed.source);
        m_committedTarget = dynamic_cast<CRenderTarget*>(m_committed.destination);
        m_changedForMedia.store(1);
        ++m_committedSerial;
        OvFrameDrawChanges::note();
        changed = true;
    }
    if (m_maskChanged) {
        applyPictureTexture(m_pendingMask, &m_maskTexture, &m_maskWidth, &m_maskHeight);
        m_maskChanged = false;
        changed = true;
    }
    if (m_shapeChanged) {
        applyPictureTexture(m_pendingShape, &m_shapeTexture, &m_shapeWidth, &m_shapeHeight);
        m_shapeChanged = false;
        changed = true;
    }
    if (m_deformChanged) {
        applyDeformMap();
        m_deformChanged = false;
        changed = true;
    }
    if (m_warpChanged) {
        applyWarp();
        m_warpChanged = false;
        changed = true;
    }
    EndRead();
    if (changed && m_changeSink)
        m_changeSink(this);
    return changed;
}

void CRenderItem::ReleaseDeviceObjects()
{
    // The effects' renderer-side objects belong to the effect binding, which
    // drops them when the device goes; here only the item's own textures go.
    for (int i = 0; i < 2; ++i) {
        if (m_workTexture[i] && m_renderer)
            m_renderer->ReleaseTexture(m_workTexture[i]);
        m_workTexture[i] = 0;
        m_workWidth[i] = 0;
        m_workHeight[i] = 0;
    }
}

RenderObjectId CRenderItem::WorkTexture(int index) const
{
    return index == 0 || index == 1 ? m_workTexture[index] : 0;
}

void CRenderItem::SetWorkTexture(int index, RenderObjectId id, int32_t width, int32_t height)
{
    if (index != 0 && index != 1)
        return;
    m_workTexture[index] = id;
    m_workWidth[index] = width;
    m_workHeight[index] = height;
}

void CRenderItem::GetWorkTextureSize(int index, int32_t* width, int32_t* height) const
{
    const bool valid = index == 0 || index == 1;
    if (width)
        *width = valid ? m_workWidth[index] : 0;
    if (height)
        *height = valid ? m_workHeight[index] : 0;
}

void CRenderItem::BuildDrawProperties(DrawProperties* out) const
{
    *out = DrawProperties{};
    const RENDER_ITEM_PROPERTY& r = m_committed;
    out->videoProperty = r.videoProperty;
    out->sourceRect = r.sourceRect;
    out->destRect = r.destRect;
    out->alphaChannel = r.alphaChannel;
    out->ycStretch = r.ycStretch;
    out->ratioEnabled = r.ratioEnabled;
    out->noBars = r.noBars;
    out->ratio = r.ratio;
    out->barColor = r.barColor;
    out->matteEnabled = r.matteEnabled;
    out->matteColor = r.matteColor;
    out->matteRange = r.matteRange;
    out->maskEnabled = r.maskEnabled;
    out->maskReversed = r.maskReversed;
    out->maskTexture = m_maskTexture;
    out->foreColorEnabled = r.foreColorEnabled;
    out->foreColor = r.foreColor;
    out->mapEnabled = r.specialShapeEnabled;
    out->mapTexture = m_shapeTexture;
    const bool fullMesh = m_deformWidth == kDeformMeshSize && m_deformHeight == kDeformMeshSize;
    out->meshEnabled = r.deforMergeEnabled && fullMesh ? 1 : 0;
    out->meshData = fullMesh ? m_deformBuffer.data() : nullptr;
    out->meshWidth = fullMesh ? m_deformWidth : 0;
    out->meshHeight = fullMesh ? m_deformHeight : 0;
    out->hdrToSdr = r.hdrToSdr;
    out->mirrorHorizontal = r.mirrorHorizontal;
    out->mirrorVertical = r.mirrorVertical;
    out->clipStretch = r.clipStretch;
    out->aspectMode = r.aspectMode;
    out->darkCompensate = r.darkCompensate;
    out->darkColor = r.darkCompensateColor;
    out->warpEnabled = r.scalableEnabled;
    out->warpId = m_warpId;
    out->volume = r.volume;
}
