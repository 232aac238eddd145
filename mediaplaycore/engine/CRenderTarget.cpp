#include "engine/CRenderTarget.h"

#include "engine/OvFrameDrawChanges.h"
#include "engine/PlayerCoreLog.h"

CRenderTarget::CRenderTarget() : CBaseObject(L"RenderTarget") {}

HRESULT CRenderTarget::QueryInterface(REFIID, void** ppv)
{
    if (ppv)
        *ppv = nullptr;
    return E_NOINTERFACE;
}

HRESULT CRenderTarget::SetName(const wchar_t* name)
{
    const std::wstring text = name ? name : L"";
    qCDebug(lcPlayerCore, "CRenderTarget::SetName Name[%s]", qUtf8Printable(QString::fromStdWString(text)));
    return WriteLocked([&] { m_pending.name = text; });
}

HRESULT CRenderTarget::BindCanvas()
{
    m_bindKind.store(TARGET_CANVAS);
    OvFrameDrawChanges::noteTarget();
    return S_OK;
}

HRESULT CRenderTarget::BindRealTexture()
{
    m_bindKind.store(TARGET_REAL_TEXTURE);
    OvFrameDrawChanges::noteTarget();
    return S_OK;
}

HRESULT CRenderTarget::BindWindow(HWND window)
{
    m_bindKind.store(TARGET_WINDOW);
    OvFrameDrawChanges::noteTarget();
    qCDebug(lcPlayerCore, "CRenderTarget::BindWindow HWND[0x%llx]", static_cast<unsigned long long>(window));
    return setField(&RENDER_TARGET_SETTINGS::window, window);
}

HRESULT CRenderTarget::SetSize(int32_t width, int32_t height)
{
    return WriteLocked([&] {
        m_pending.width = width;
        m_pending.height = height;
    });
}

HRESULT CRenderTarget::GetSize(int32_t* width, int32_t* height)
{
    if (width)
        *width = m_committed.width;
    if (height)
        *height = m_committed.height;
    return S_OK;
}

HRESULT CRenderTarget::SetBackColor(int32_t color)
{
    qCDebug(lcPlayerCore, "CRenderTarget::SetBackColor Color[%x]", static_cast<unsigned>(color));
    return setField(&RENDER_TARGET_SETTINGS::backColor, static_cast<uint32_t>(color));
}

HRESULT CRenderTarget::SetPreventCrash(int32_t v) { return setField(&RENDER_TARGET_SETTINGS::preventCrash, v); }
HRESULT CRenderTarget::SetCaptureToMobile(int32_t v) { return setField(&RENDER_TARGET_SETTINGS::captureToMobile, v); }
HRESULT CRenderTarget::SetWaterMark(int32_t v) { return setField(&RENDER_TARGET_SETTINGS::waterMark, v); }
HRESULT CRenderTarget::SetTestOutput(int32_t v) { return setField(&RENDER_TARGET_SETTINGS::testOutput, v); }
HRESULT CRenderTarget::SetSyncTimestamp(int32_t v) { return setField(&RENDER_TARGET_SETTINGS::syncTimestamp, v); }
HRESULT CRenderTarget::SetFPS(int32_t v) { return setField(&RENDER_TARGET_SETTINGS::fps, v); }
HRESULT CRenderTarget::SetOutputDisplayNo(int32_t v) { return setField(&RENDER_TARGET_SETTINGS::outputDisplayNo, v); }
HRESULT CRenderTarget::PrintOutputDisplayNo(int32_t v) { return setField(&RENDER_TARGET_SETTINGS::printOutputDisplayNo, v); }
HRESULT CRenderTarget::SetVisible(int32_t v) { return setField(&RENDER_TARGET_SETTINGS::visible, v); }
HRESULT CRenderTarget::SetTestLineDirect(int32_t v) { return setField(&RENDER_TARGET_SETTINGS::testLineDirect, v); }

HRESULT CRenderTarget::SetSpliceMode(int32_t rows, int32_t columns)
{
    return WriteLocked([&] {
        m_pending.spliceRow = rows;
        m_pending.spliceColumn = columns;
    });
}

HRESULT CRenderTarget::SetTestInfoLoc(int32_t x, int32_t y)
{
    return WriteLocked([&] {
        m_pending.testInfoX = x;
        m_pending.testInfoY = y;
    });
}

bool CRenderTarget::Update()
{
    if (!TryBeginRead())
        return false;
    m_committed = m_pending;
    EndRead();
    return true;
}

void CRenderTarget::SetWindowTexture(RenderObjectId id, int32_t width, int32_t height)
{
    m_windowTexture = id;
    m_windowTextureWidth = width;
    m_windowTextureHeight = height;
}

void CRenderTarget::SetTargetTexture(RenderObjectId id)
{
    if (id == m_targetTexture)
        return;
    m_targetTexture = id;
    OvFrameDrawChanges::noteTarget();
}
