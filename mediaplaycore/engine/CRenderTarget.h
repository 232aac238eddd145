#pragma once
// A surface the engine composes onto. Settings are double-buffered: setters
// write the pending record, the render thread takes it over once per frame.
#include "engine/CBaseObject.h"
#include "engine/CCriticalData.h"
#include "interfaces/IOrvaneRenderTarget.h"
#include "interfaces/RenderTypes.h"

#include <atomic>
#include <string>

struct RENDER_TARGET_SETTINGS {
    std::wstring name;
    HWND window = 0;
    int32_t width = 0;
    int32_t height = 0;
    uint32_t backColor = 0xFF000000u;
    int32_t waterMark = 0;
    int32_t testOutput = 0;
    int32_t testLineDirect = 1;
    int32_t testInfoX = 0;
    int32_t testInfoY = 0;
    int32_t preventCrash = 0;
    int32_t syncTimestamp = 0;
    int32_t captureToMobile = 0;
    int32_t fps = 0;
    int32_t outputDisplayNo = 0;
    int32_t printOutputDisplayNo = 0;
    int32_t visible = 1;
    int32_t spliceRow = 0;
    int32_t spliceColumn = 0;
};

class CRenderTarget : public IOrvaneRenderTarget, public CCriticalData, public CBaseObject {
public:
    CRenderTarget();

    HRESULT QueryInterface(REFIID riid, void** ppv) override;
    ULONG AddRef() override { return AddRefObject(); }
    ULONG Release() override { return CBaseObject::Release(); }

    HRESULT SetName(const wchar_t* name) override;
    HRESULT BindCanvas() override;
    HRESULT BindRealTexture() override;
    HRESULT BindWindow(HWND window) override;
    HRESULT SetSize(int32_t width, int32_t height) override;
    HRESULT GetSize(int32_t* width, int32_t* height) override;
    HRESULT SetBackColor(int32_t color) override;
    HRESULT SetPreventCrash(int32_t enable) override;
    HRESULT SetCaptureToMobile(int32_t enable) override;
    HRESULT SetWaterMark(int32_t enable) override;
    HRESULT SetTestOutput(int32_t enable) override;
    HRESULT SetSyncTimestamp(int32_t enable) override;
    HRESULT SetFPS(int32_t enable) override;
    HRESULT SetOutputDisplayNo(int32_t number) override;
    HRESULT PrintOutputDisplayNo(int32_t enable) override;
    HRESULT SetVisible(int32_t visible) override;
    HRESULT SetSpliceMode(int32_t rows, int32_t columns) override;
    HRESULT SetTestLineDirect(int32_t direction) override;
    HRESULT SetTestInfoLoc(int32_t x, int32_t y) override;

    // Engine side (render thread).
    bool Update() override;
    const RENDER_TARGET_SETTINGS& Committed() const { return m_committed; }
    int32_t BindKind() const { return m_bindKind.load(); }
    RenderObjectId TargetTexture() const { return m_targetTexture; }
    // A new texture is counted for the kept index of frames on windows.
    void SetTargetTexture(RenderObjectId id);
    RenderObjectId WindowTexture() const { return m_windowTexture; }
    void SetWindowTexture(RenderObjectId id, int32_t width, int32_t height);
    int32_t WindowTextureWidth() const { return m_windowTextureWidth; }
    int32_t WindowTextureHeight() const { return m_windowTextureHeight; }

private:
    ~CRenderTarget() override = default;

    template <class Field, class Value>
    HRESULT setField(Field RENDER_TARGET_SETTINGS::*field, Value value)
    {
        return WriteLocked([&] { m_pending.*field = value; });
    }

    RENDER_TARGET_SETTINGS m_committed;
    RENDER_TARGET_SETTINGS m_pending;
    std::atomic<int32_t> m_bindKind{TARGET_UNBOUND};
    RenderObjectId m_targetTexture = 0;
    RenderObjectId m_windowTexture = 0;
    int32_t m_windowTextureWidth = 0;
    int32_t m_windowTextureHeight = 0;
};
