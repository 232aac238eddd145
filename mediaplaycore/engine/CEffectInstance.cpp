#include "engine/CEffectInstance.h"

#include "engine/PlayerCoreLog.h"

extern "C" {
#include <libavutil/frame.h>
}

CEffectInstance::CEffectInstance(const wchar_t* effectName, std::shared_ptr<IVideoRender> renderer)
    : CBaseObject(L"CEffectInstance"), m_renderer(std::move(renderer))
{
    m_pending.name = effectName ? effectName : L"";
    m_committed.name = m_pending.name;
}

CEffectInstance::~CEffectInstance()
{
    m_outputEffect.reset();
    if (m_coverTexture && m_renderer)
        m_renderer->ReleaseTexture(m_coverTexture);
}

HRESULT CEffectInstance::QueryInterface(REFIID, void** ppv)
{
    if (ppv)
        *ppv = nullptr;
    return E_NOINTERFACE;
}

HRESULT CEffectInstance::SetParam(const wchar_t* name, int32_t type, const wchar_t* value)
{
    if (!name || !value)
        return E_POINTER;
    const std::wstring_view key(name);
    if (key == kCoverImageName) {
        // Never read a memory address out of a text.
        qCWarning(lcPlayerCore, "CEffectInstance::SetParam: the cover picture is set with SetCoverImage");
        return E_INVALIDARG;
    }
    // A name already set keeps its entry and, mostly, its text's storage.
    return WriteLocked([&] {
        auto it = m_pending.params.find(key);
        if (it == m_pending.params.end())
            it = m_pending.params.emplace(std::wstring(key), EFFECT_PARAM{}).first;
        it->second.type = type;
        it->second.value.assign(value);
    });
}

HRESULT CEffectInstance::SetOutputSize(int32_t width, int32_t height)
{
    return WriteLocked([&] {
        m_pending.outputWidth = width;
        m_pending.outputHeight = height;
    });
}

HRESULT CEffectInstance::SetClearColor(uint32_t color)
{
    return WriteLocked([&] { m_pending.clearColor = color; });
}

HRESULT CEffectInstance::SetCoverImage(const MEMORY_IMAGE_INFO* info)
{
    if (!info)
        return E_POINTER;
    // Copied before taking the lock, into the storage the cover before the
    // last one had: a drag hands in a mask of the same size on every move.
    std::lock_guard<std::mutex> spare(m_spareCoverLock);
    const HRESULT hr = OvPictureCopy::copyFrom(*info, 4, "cover", &m_spareCover);
    if (FAILED(hr))
        return hr;
    if (m_spareCover.empty())
        return S_OK;  // a record without pixels leaves the cover as it is
    return WriteLocked([&] {
        std::swap(m_pendingCover, m_spareCover);
        m_coverChanged = true;
    });
}

HRESULT CEffectInstance::CopyFrom(IOrvaneEffectInstance* other)
{
    auto* source = dynamic_cast<CEffectInstance*>(other);
    if (!source)
        return E_FAIL;
    if (source == this)
        return S_OK;
    // Read the other's pending side under its own lock first, then write ours,
    // so the two locks are never held together.
    EFFECT_PARAM_SET params;
    OvPicture cover;
    int32_t phase = 0;
    const HRESULT hr = source->WriteLocked([&] {
        params = source->m_pending;
        cover = source->m_pendingCover;
        phase = source->m_phase;
    });
    if (FAILED(hr))
        return hr;
    return WriteLocked([&] {
        m_pending = std::move(params);
        if (!cover.empty()) {
            m_pendingCover = std::move(cover);
            m_coverChanged = true;
        }
        m_phase = phase;
    });
}

bool CEffectInstance::Update()
{
    if (!TryBeginRead())
        return m_changed;
    if (!(m_pending == m_committed)) {
        m_committed = m_pending;
        m_changed = true;
    }
    if (m_coverChanged) {
        if (m_renderer) {
            if (m_coverTexture && (m_coverWidth != m_pendingCover.width || m_coverHeight != m_pendingCover.height)) {
                m_renderer->ReleaseTexture(m_coverTexture);
                m_coverTexture = 0;
            }
            if (!m_coverTexture)
                m_renderer->CreateTexture(m_pendingCover.width, m_pendingCover.height, 0, 1, &m_coverTexture);
            m_coverWidth = m_pendingCover.width;
            m_coverHeight = m_pendingCover.height;
            if (AVFrame* frame = OvPictureCopy::makeFrame(m_pendingCover, &m_coverFrames)) {
                const TextureUploadParams params{0, 0, 0};
                m_renderer->UpdateTexture(frame, 0, &params, m_coverTexture);
                av_frame_free(&frame);
            }
        }
        m_coverChanged = false;
        m_changed = true;
    }
    EndRead();
    return m_changed;
}
