#pragma once
// One named render effect with its typed parameters, output size, clear colour
// and cover picture. Setters write the pending set; the render thread applies
// it once per frame.
#include "engine/CBaseObject.h"
#include "engine/CCriticalData.h"
#include "engine/OvPicture.h"
#include "engine/PictureFramePool.h"
#include "interfaces/IOrvaneEffectInstance.h"
#include "interfaces/IVideoRender.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

struct EFFECT_PARAM {
    int32_t type = 0;
    std::wstring value;

    bool operator==(const EFFECT_PARAM& o) const { return type == o.type && value == o.value; }
};

struct EFFECT_PARAM_SET {
    int32_t outputWidth = 0;
    int32_t outputHeight = 0;
    uint32_t clearColor = 0;
    std::wstring name;
    // Ordered by parameter name, code unit by code unit; found by a name's
    // text without making a string of it (SetParam runs per value per
    // change of every effect panel).
    std::map<std::wstring, EFFECT_PARAM, std::less<>> params;

    bool operator==(const EFFECT_PARAM_SET& o) const
    {
        return outputWidth == o.outputWidth && outputHeight == o.outputHeight
            && clearColor == o.clearColor && name == o.name && params == o.params;
    }
};

class CEffectInstance : public IOrvaneEffectInstance, public CCriticalData, public CBaseObject {
public:
    CEffectInstance(const wchar_t* effectName, std::shared_ptr<IVideoRender> renderer);

    HRESULT QueryInterface(REFIID riid, void** ppv) override;
    ULONG AddRef() override { return AddRefObject(); }
    ULONG Release() override { return CBaseObject::Release(); }

    // "coverImage" is not a text parameter: the cover goes through SetCoverImage.
    HRESULT SetParam(const wchar_t* name, int32_t type, const wchar_t* value) override;
    HRESULT SetOutputSize(int32_t width, int32_t height) override;
    HRESULT SetClearColor(uint32_t color) override;
    HRESULT CopyFrom(IOrvaneEffectInstance* other) override;
    HRESULT SetCoverImage(const MEMORY_IMAGE_INFO* info) override;

    // Engine side (render thread).
    bool Update() override;
    const EFFECT_PARAM_SET& Committed() const { return m_committed; }
    RenderObjectId CoverTexture() const { return m_coverTexture; }
    bool Changed() const { return m_changed; }
    void ClearChanged() { m_changed = false; }
    int32_t Phase() const { return m_phase; }
    // A parameter of an unhandled type is reported once per instance, not every frame.
    bool UnhandledTypeReported() const { return m_unhandledTypeReported; }
    void SetUnhandledTypeReported() { m_unhandledTypeReported = true; }
    void SetPhase(int32_t phase) { m_phase = phase; }
    IOutEffect* OutputEffect() const { return m_outputEffect.get(); }
    void SetOutputEffect(std::shared_ptr<IOutEffect> effect) { m_outputEffect = std::move(effect); }
    void ReleaseOutputEffect() { m_outputEffect.reset(); }

    static constexpr const wchar_t* kCoverImageName = L"coverImage";

private:
    ~CEffectInstance() override;

    EFFECT_PARAM_SET m_committed;
    EFFECT_PARAM_SET m_pending;
    std::shared_ptr<IVideoRender> m_renderer;
    RenderObjectId m_coverTexture = 0;
    int32_t m_coverWidth = 0;
    int32_t m_coverHeight = 0;
    OvPicture m_pendingCover;
    // The storage the next cover handed in is copied into (the one before
    // the pending cover), kept by SetCoverImage alone.
    std::mutex m_spareCoverLock;
    OvPicture m_spareCover;
    PictureFramePool m_coverFrames;
    bool m_coverChanged = false;
    bool m_changed = false;
    int32_t m_phase = 0;
    bool m_unhandledTypeReported = false;
    std::shared_ptr<IOutEffect> m_outputEffect;
};
