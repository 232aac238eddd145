#include "render/CD3DRenderEx.h"

#include "render/D3DEffectNames.h"
#include "render/D3DRenderModule.h"

#include "d3d9/D3D9WindowRegistry.h"
#include "d3d9/D3DX.h"
#include "d3d9/D3DXMath.h"
#include "d3d9/ID3DXFont.h"
#include "d3d9/ID3DXLine.h"
#include "d3d9/IDirect3D9.h"
#include "d3d9/IDirect3DDevice9.h"
#include "d3d9/IDirect3DIndexBuffer9.h"
#include "d3d9/IDirect3DSwapChain9.h"
#include "d3d9/IDirect3DVertexBuffer9.h"

extern "C" {
#include <libavutil/frame.h>
}

#include <QString>

namespace {
constexpr uint32_t kQuadVertexBytes = 24;
constexpr uint32_t k2DVertexBytes = 36;
constexpr uint32_t kDynamicWriteOnly = D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY;

template <class T>
void releaseComObject(T*& p)
{
    if (p) {
        p->Release();
        p = nullptr;
    }
}

std::mutex& outEffectMutex()
{
    static std::mutex m;
    return m;
}
std::map<std::wstring, CD3DRenderEx::OutEffectCreator>& outEffectCreators()
{
    // Never destroyed: the render thread makes effects while the process exits.
    static auto& creators = *new std::map<std::wstring, CD3DRenderEx::OutEffectCreator>;
    return creators;
}
}

CD3DRenderEx::CD3DRenderEx(int32_t kind) : m_kind(kind) {}

CD3DRenderEx::~CD3DRenderEx()
{
    Uninit();
}

int32_t CD3DRenderEx::Init(HWND window, int32_t adapter, uint32_t renderThreadId)
{
    if (m_device)
        return 0;
    IDirect3D9* d3d = D3DRenderModule::direct3D(m_kind);
    if (!d3d)
        return D3D_INIT_NO_DEVICE;
    D3DCAPS9 caps;
    if (d3d->GetDeviceCaps(uint32_t(adapter), D3DDEVTYPE_HAL, &caps) != S_OK)
        return D3D_INIT_NO_DEVICE;
    m_behaviourFlags = ((caps.DevCaps & D3DDEVCAPS_HWTRANSFORMANDLIGHT) ? D3DCREATE_HARDWARE_VERTEXPROCESSING
                                                                         : D3DCREATE_SOFTWARE_VERTEXPROCESSING)
        | D3DCREATE_MULTITHREADED;
    D3DRenderModule::setMaxTextureSize(int32_t(caps.MaxTextureWidth), int32_t(caps.MaxTextureHeight));

    m_presentParams = D3DPRESENT_PARAMETERS();
    m_presentParams.BackBufferFormat = D3DFMT_UNKNOWN;
    m_presentParams.hDeviceWindow = window;
    m_presentParams.AutoDepthStencilFormat = D3DFMT_D16;
    m_presentParams.PresentationInterval = m_verticalSync ? D3DPRESENT_INTERVAL_DEFAULT : D3DPRESENT_INTERVAL_IMMEDIATE;
    if (D3DRenderModule::direct3DKind() == 1) {
        IDirect3DDevice9Ex* device = nullptr;
        if (d3d->CreateDeviceEx(uint32_t(adapter), D3DDEVTYPE_HAL, window, m_behaviourFlags, &m_presentParams,
                                nullptr, &device) != S_OK)
            device = nullptr;
        m_device = device;
    } else if (d3d->CreateDevice(uint32_t(adapter), D3DDEVTYPE_HAL, window, m_behaviourFlags, &m_presentParams,
                                 &m_device) != S_OK) {
        m_device = nullptr;
    }
    if (!m_device)
        return D3D_INIT_NO_DEVICE;
    // A line object that cannot be made leaves shapes without outlines; the
    // device itself is usable, so Init goes on.
    if (!createLines())
        qCWarning(lcD3DRender) << "line objects not created";
    m_points.assign(10, 0.0f);
    m_window = window;
    m_adapter = uint32_t(adapter);
    m_renderThreadId = renderThreadId;
    D3DRenderModule::publishDevice(m_device);
    if (DXVA2CreateVideoService(m_device, &m_processorService) != S_OK)
        m_processorService = nullptr;
    if (m_device->CreateVertexBuffer(4 * kQuadVertexBytes, kDynamicWriteOnly,
                                     D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1, D3DPOOL_DEFAULT, &m_quadBuffer,
                                     nullptr) != S_OK) {
        Uninit();
        return D3D_INIT_NO_QUAD_BUFFER;
    }
    if (m_device->CreateVertexBuffer(uint32_t(m_meshCapacity) * k2DVertexBytes, kDynamicWriteOnly,
                                     D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX2, D3DPOOL_DEFAULT, &m_buffer2D,
                                     nullptr) != S_OK) {
        Uninit();
        return D3D_INIT_NO_2D_BUFFER;
    }
    if (!effectByName(L"main")) {
        Uninit();
        return D3D_INIT_NO_EFFECT;
    }
    applyDefaultState();
    return 0;
}

bool CD3DRenderEx::createLines()
{
    if (D3DXCreateLine(m_device, &m_dottedLine) != S_OK || D3DXCreateLine(m_device, &m_solidLine) != S_OK)
        return false;
    m_dottedLine->SetGLLines(true);
    m_dottedLine->SetPattern(1);
    m_dottedLine->SetPatternScale(0.001f);
    return true;
}

bool CD3DRenderEx::createVertexBuffers()
{
    return m_device->CreateVertexBuffer(4 * kQuadVertexBytes, kDynamicWriteOnly,
                                        D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1, D3DPOOL_DEFAULT, &m_quadBuffer,
                                        nullptr) == S_OK
        && m_device->CreateVertexBuffer(uint32_t(m_meshCapacity) * k2DVertexBytes, kDynamicWriteOnly,
                                        D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX2, D3DPOOL_DEFAULT, &m_buffer2D,
                                        nullptr) == S_OK;
}

void CD3DRenderEx::applyDefaultState()
{
    m_device->SetSamplerState(0, D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP);
    m_device->SetSamplerState(0, D3DSAMP_ADDRESSV, D3DTADDRESS_CLAMP);
    m_device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    m_device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    m_device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    m_device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    m_device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    m_device->SetRenderState(D3DRS_LIGHTING, 0);
    m_device->SetRenderState(D3DRS_ZENABLE, 0);
}

void CD3DRenderEx::releaseDeviceObjects()
{
    for (auto& [id, warp] : m_warps)
        if (warp.mesh)
            D3DEasyBlend::InvalidateDeviceObjects(warp.mesh.get(), m_device);
    for (auto& [id, target] : m_displayTargets) {
        releaseComObject(target.chain);
        releaseComObject(target.cached[0]);
        releaseComObject(target.cached[1]);
    }
    {
        // Readers on other threads keep what they hold: see pinnedReadBack.
        std::lock_guard<std::mutex> lock(m_tableMutex);
        for (auto& [id, record] : m_textures) {
            record.releaseSurfaces();
            releaseComObject(record.interop[1]);
        }
    }
    for (auto& [id, font] : m_fonts)
        releaseComObject(font.font);
    for (auto& [id, vp] : m_processors)
        releaseComObject(vp.processor);
    releaseComObject(m_dottedLine);
    releaseComObject(m_solidLine);
    releaseComObject(m_quadBuffer);
    releaseComObject(m_buffer2D);
    releaseComObject(m_meshIndices);
    m_effects.clear();
    m_requestEffect = nullptr;
    m_requestEffectName.clear();
}

bool CD3DRenderEx::Uninit()
{
    if (m_device) {
        m_device->SetStreamSource(0, nullptr, 0, 0);
        m_device->SetIndices(nullptr);
        m_device->SetTexture(0, nullptr);
    }
    releaseDeviceObjects();
    for (auto& [id, warp] : m_warps) {
        if (warp.mesh) {
            D3DEasyBlend::DeleteDeviceObjects(warp.mesh.get(), m_device);
            D3DEasyBlend::Uninitialize(warp.mesh.get());
            warp.mesh.reset();
        }
    }
    m_displayTargets.clear();
    for (auto& [id, record] : m_textures) {
        record.releaseSurfaces();
        releaseComObject(record.interop[0]);
        releaseComObject(record.interop[1]);
        av_frame_free(&record.frame);
    }
    {
        std::lock_guard<std::mutex> lock(m_tableMutex);
        m_textures.clear();
        m_mappedReadBacks.clear();
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_deferredReleases.clear();
    }
    releaseComObject(m_processorService);
    if (m_device) {
        IDirect3DDevice9* published = D3DRenderModule::publishedDevice();
        if (published == m_device)
            D3DRenderModule::publishDevice(nullptr);
        if (published)
            published->Release();
    }
    releaseComObject(m_device);
    D3DRenderModule::releaseDirect3D();
    m_points.clear();
    m_points.shrink_to_fit();
    return true;
}

bool CD3DRenderEx::SetVerticalSync(int32_t on)
{
    m_verticalSync = on != 0;
    return true;
}

bool CD3DRenderEx::GetAntiAliasMax(int32_t* level)
{
    if (!level)
        return false;
    *level = 0;
    IDirect3D9* d3d = D3DRenderModule::direct3D(m_kind);
    if (!d3d)
        return true;
    for (int type : {16, 8, 4, 2, 1}) {
        if (d3d->CheckDeviceMultiSampleType(m_adapter, D3DDEVTYPE_HAL, D3DFMT_A8R8G8B8, 0,
                                            D3DMULTISAMPLE_TYPE(type), nullptr) == S_OK) {
            *level = type;
            break;
        }
    }
    return true;
}

bool CD3DRenderEx::SetAntiAlias(int32_t samples)
{
    const int32_t type = samples == 1 ? 0 : samples;
    IDirect3D9* d3d = D3DRenderModule::direct3D(m_kind);
    if (!d3d || d3d->CheckDeviceMultiSampleType(m_adapter, D3DDEVTYPE_HAL, D3DFMT_A8R8G8B8, 0,
                                                D3DMULTISAMPLE_TYPE(type), nullptr) != S_OK)
        return false;
    m_multisample = type;
    return true;
}

bool CD3DRenderEx::GetAntiAlias(int32_t* level)
{
    if (!level)
        return false;
    *level = m_multisample == 0 ? 1 : m_multisample;
    return true;
}

bool CD3DRenderEx::GetMaxTextureSize(int32_t* width, int32_t* height)
{
    IDirect3D9* d3d = D3DRenderModule::direct3D(m_kind);
    D3DCAPS9 caps;
    if (!d3d || !width || !height || d3d->GetDeviceCaps(m_adapter, D3DDEVTYPE_HAL, &caps) != S_OK)
        return false;
    *width = int32_t(caps.MaxTextureWidth);
    *height = int32_t(caps.MaxTextureHeight);
    return true;
}

bool CD3DRenderEx::createSwapChain(DisplayTarget& target, const char* operation)
{
    D3DPRESENT_PARAMETERS pp;
    pp.BackBufferWidth = uint32_t(std::max(0, target.width));
    pp.BackBufferHeight = uint32_t(std::max(0, target.height));
    pp.BackBufferFormat = D3DFMT_A8R8G8B8;
    pp.BackBufferCount = 1;
    pp.MultiSampleType = D3DMULTISAMPLE_TYPE(m_multisample);
    pp.MultiSampleQuality = 0;
    pp.SwapEffect = D3DSWAPEFFECT_DISCARD;
    pp.hDeviceWindow = target.window;
    pp.Windowed = 1;
    pp.AutoDepthStencilFormat = D3DFMT_D16;
    pp.PresentationInterval = m_verticalSync ? D3DPRESENT_INTERVAL_DEFAULT : D3DPRESENT_INTERVAL_IMMEDIATE;
    if (m_device->CreateAdditionalSwapChain(&pp, &target.chain) == S_OK && target.chain)
        return true;
    target.chain = nullptr;
    const QString text = QStringLiteral("d3d9调用%1->CreateAdditionalSwapChain失败,[width:%2,height:%3]")
                             .arg(QLatin1String(operation))
                             .arg(target.width)
                             .arg(target.height);
    m_status.reportOnce(RENDER_STATUS_SWAP_CHAIN_FAILED, std::to_string(target.window), text.toStdString());
    return false;
}

bool CD3DRenderEx::CreateDisplayTarget(HWND window, RenderObjectId* id, int32_t width, int32_t height)
{
    if (!m_device || !id)
        return false;
    DisplayTarget target;
    target.window = window;
    target.width = width;
    target.height = height;
    if (width == 0 || height == 0) {
        const auto registered = D3D9WindowRegistry::find(window);
        const QSize size = registered ? registered->clientSize() : QSize();
        target.width = size.width();
        target.height = size.height();
    }
    if (!createSwapChain(target, "CreateDisplayTarget"))
        return false;
    *id = ++m_displayCounter;
    m_displayTargets.emplace(*id, target);
    return true;
}

bool CD3DRenderEx::ResetDisplayTarget(RenderObjectId id, int32_t width, int32_t height)
{
    auto it = m_displayTargets.find(id);
    if (it == m_displayTargets.end() || !m_device)
        return true;
    DisplayTarget& target = it->second;
    const int32_t w = (width != 0 && height != 0) ? width : target.width;
    const int32_t h = (width != 0 && height != 0) ? height : target.height;
    if (w == target.width && h == target.height && target.chain)
        return true;
    releaseComObject(target.chain);
    releaseComObject(target.cached[0]);
    releaseComObject(target.cached[1]);
    DisplayTarget resized = target;
    resized.width = w;
    resized.height = h;
    if (!createSwapChain(resized, "ResetDisplayTarget"))
        return false;
    target.chain = resized.chain;
    target.width = w;
    target.height = h;
    return true;
}

bool CD3DRenderEx::ReleaseDisplayTarget(RenderObjectId id)
{
    auto it = m_displayTargets.find(id);
    if (it == m_displayTargets.end())
        return true;
    releaseComObject(it->second.chain);
    releaseComObject(it->second.cached[0]);
    releaseComObject(it->second.cached[1]);
    if (m_targetKind == RENDER_TARGET_DISPLAY && m_targetId == id && m_device)
        m_device->SetRenderTarget(0, nullptr);
    m_displayTargets.erase(it);
    return true;
}

IDirect3DSwapChain9* CD3DRenderEx::swapChainOf(RenderObjectId displayTarget) const
{
    auto it = m_displayTargets.find(displayTarget);
    return it == m_displayTargets.end() ? nullptr : it->second.chain;
}

bool CD3DRenderEx::BeginScene()
{
    return m_device && m_device->BeginScene() == S_OK;
}

bool CD3DRenderEx::EndScene()
{
    return m_device && m_device->EndScene() == S_OK;
}

bool CD3DRenderEx::EnableAlphaBlend(int32_t mode)
{
    if (m_device && mode == 1)
        m_device->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
    else if (m_device && mode == 2)
        m_device->SetRenderState(D3DRS_ALPHABLENDENABLE, 0);
    return true;
}

bool CD3DRenderEx::SetRenderTarget(int32_t kind, RenderObjectId id)
{
    if (kind == RENDER_TARGET_SURFACE && id != 0) {
        // The call owns this reference, whatever happens.
        IDirect3DSurface9* surface = reinterpret_cast<IDirect3DSurface9*>(uintptr_t(id));
        const bool ok = m_device && m_device->SetRenderTarget(0, surface) == S_OK;
        surface->Release();
        if (ok) {
            m_targetKind = kind;
            m_targetId = id;
        }
        return ok;
    }
    if (!m_device || id == 0)
        return false;
    IDirect3DSurface9* surface = nullptr;
    if (kind == RENDER_TARGET_TEXTURE) {
        D3DTextureRecord* record = texture(id);
        if (!record || !record->planes[0] || record->planes[0]->GetSurfaceLevel(0, &surface) != S_OK)
            return false;
    } else if (kind == RENDER_TARGET_DISPLAY) {
        auto it = m_displayTargets.find(id);
        if (it == m_displayTargets.end() || !it->second.chain || it->second.chain->GetBackBuffer(0, &surface) != S_OK)
            return false;
    } else {
        return false;
    }
    const bool ok = m_device->SetRenderTarget(0, surface) == S_OK;
    surface->Release();
    if (!ok)
        return false;
    m_targetKind = kind;
    m_targetId = id;
    return true;
}

bool CD3DRenderEx::GetRenderTarget(int32_t* kind, RenderObjectId* id)
{
    if (kind)
        *kind = m_targetKind;
    if (id)
        *id = m_targetId;
    return true;
}

bool CD3DRenderEx::SetCamera(const RenderCamera* camera)
{
    if (!camera)
        return false;
    D3DXMATRIX view, projection, product;
    const D3DXVECTOR3 eye{camera->eye[0], camera->eye[1], camera->eye[2]};
    const D3DXVECTOR3 at{camera->lookAt[0], camera->lookAt[1], camera->lookAt[2]};
    const D3DXVECTOR3 up{camera->up[0], camera->up[1], camera->up[2]};
    D3DXMatrixLookAtLH(&view, &eye, &at, &up);
    D3DXMatrixPerspectiveFovLH(&projection, camera->fieldOfView, camera->aspect, camera->nearPlane, camera->farPlane);
    D3DXMatrixMultiply(&product, &view, &projection);
    if (D3DLoadedEffect* main = effectByName(L"main"))
        setParameterMatrix(main, "g_WVP", &product.m[0][0]);
    m_camera = *camera;
    return true;
}

void CD3DRenderEx::GetCamera(RenderCamera* camera)
{
    if (camera)
        *camera = m_camera;
}

bool CD3DRenderEx::SetViewport(const RenderViewport* viewport)
{
    if (!m_device || !viewport)
        return false;
    D3DVIEWPORT9 vp;
    vp.X = uint32_t(std::max(0, viewport->x));
    vp.Y = uint32_t(std::max(0, viewport->y));
    vp.Width = uint32_t(std::max(0, viewport->width));
    vp.Height = uint32_t(std::max(0, viewport->height));
    vp.MinZ = 0.0f;
    vp.MaxZ = 1.0f;
    m_device->SetViewport(&vp);
    m_viewport = *viewport;
    return true;
}

bool CD3DRenderEx::GetViewport(RenderViewport* viewport)
{
    if (viewport)
        *viewport = m_viewport;
    return true;
}

bool CD3DRenderEx::SetDrawMode(int32_t mode)
{
    m_drawMode = mode;
    return true;
}

bool CD3DRenderEx::GetDrawMode(int32_t* mode)
{
    if (mode)
        *mode = m_drawMode;
    return true;
}

int32_t CD3DRenderEx::Present(RenderObjectId id)
{
    if (!m_device || id == 0)
        return PRESENT_NO_TARGET;
    auto it = m_displayTargets.find(id);
    if (it == m_displayTargets.end() || !it->second.chain)
        return PRESENT_NO_TARGET;
    D3DPRESENT_PARAMETERS pp;
    it->second.chain->GetPresentParameters(&pp);
    if (const auto window = D3D9WindowRegistry::find(pp.hDeviceWindow)) {
        if (!window->isVisible() || window->isScrolledAway() || window->isMinimized())
            return PRESENT_SKIPPED;
    }
    return it->second.chain->Present(nullptr, nullptr, 0, nullptr, 0) == S_OK ? PRESENT_OK : PRESENT_FAILED;
}

bool CD3DRenderEx::Clear(uint32_t argb)
{
    return m_device && m_device->Clear(0, nullptr, D3DCLEAR_TARGET, argb, 1.0f, 0) == S_OK;
}

bool CD3DRenderEx::SetBlendMode(int32_t mode)
{
    if (!m_device)
        return true;
    if (mode == 0) {
        m_device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ONE);
        m_device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ZERO);
    } else if (mode == 1) {
        m_device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
        m_device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    }
    return true;
}

bool CD3DRenderEx::ReleaseObject(IUnknown* object)
{
    if (!object)
        return false;
    object->Release();
    return true;
}

int32_t CD3DRenderEx::TestDevice()
{
    if (!m_device)
        return DEVICE_NONE;
    const HRESULT hr = m_device->TestCooperativeLevel();
    if (hr == S_OK)
        return DEVICE_READY;
    return hr == D3DERR_DEVICENOTRESET ? DEVICE_RESETTABLE : DEVICE_LOST;
}

bool CD3DRenderEx::ResetDevice()
{
    if (!m_device)
        return false;
    m_device->SetStreamSource(0, nullptr, 0, 0);
    m_device->SetIndices(nullptr);
    m_device->SetTexture(0, nullptr);
    releaseDeviceObjects();
    m_presentParams.PresentationInterval = m_verticalSync ? D3DPRESENT_INTERVAL_DEFAULT : D3DPRESENT_INTERVAL_IMMEDIATE;
    const HRESULT hr = D3DRenderModule::direct3DKind() == 1
        ? static_cast<IDirect3DDevice9Ex*>(m_device)->ResetEx(&m_presentParams, nullptr)
        : m_device->Reset(&m_presentParams);
    if (hr != S_OK)
        return false;
    for (auto& [id, warp] : m_warps)
        if (warp.mesh)
            D3DEasyBlend::RestoreDeviceObjects(warp.mesh.get(), m_device);
    for (auto& [id, target] : m_displayTargets)
        ResetDisplayTarget(id, 0, 0);
    for (auto& [id, vp] : m_processors)
        createVideoProcessor(vp);
    {
        std::lock_guard<std::mutex> lock(m_tableMutex);
        for (auto& [id, record] : m_textures)
            recreateTexture(record);
    }
    for (auto& [id, font] : m_fonts)
        D3DXCreateFontW(m_device, font.height, 0, 0, 1, false, 1, 0, 0, 0, font.face.c_str(), &font.font);
    if (!createVertexBuffers())
        qCWarning(lcD3DRender) << "vertex buffers not re-created after reset";
    effectByName(L"main");
    createLines();
    applyDefaultState();
    return true;
}

D3DLoadedEffect* CD3DRenderEx::effectOfRequest(const std::string& name)
{
    if (m_requestEffect && name == m_requestEffectName)
        return m_requestEffect;
    D3DLoadedEffect* effect = effectByName(QString::fromStdString(name).toStdWString());
    // An effect that failed to load is looked for again next time.
    m_requestEffect = effect;
    m_requestEffectName = effect ? name : std::string();
    return effect;
}

D3DLoadedEffect* CD3DRenderEx::effectByName(const std::wstring& name)
{
    auto it = m_effects.find(name);
    if (it != m_effects.end())
        return it->second.get();
    if (!m_device)
        return nullptr;
    const int resource = D3DEffectNames::resourceFor(name);
    if (resource == 0)
        return nullptr;
    ID3DXEffect* effect = nullptr;
    std::string errors;
    if (D3DXCreateEffectFromResource(m_device, nullptr, resource, 0x22, &effect, &errors) != S_OK || !effect) {
        const std::string effectName = QString::fromStdWString(name).toStdString();
        m_status.reportOnce(RENDER_STATUS_EFFECT_FAILED, effectName, "effect " + effectName + ": " + errors);
        return nullptr;
    }
    auto loaded = std::make_unique<D3DLoadedEffect>(name, effect);
    D3DLoadedEffect* result = loaded.get();
    m_effects.emplace(name, std::move(loaded));
    return result;
}

IOutEffect* CD3DRenderEx::CreateOutEffect(const wchar_t* name)
{
    if (!name)
        return nullptr;
    OutEffectCreator creator = nullptr;
    {
        std::lock_guard<std::mutex> lock(outEffectMutex());
        auto it = outEffectCreators().find(name);
        if (it != outEffectCreators().end())
            creator = it->second;
    }
    return creator ? creator(m_device) : nullptr;
}

void CD3DRenderEx::RegisterOutEffect(const std::wstring& name, OutEffectCreator creator)
{
    if (name != L"WaveEffect" && name != L"Fragment")
        return;
    std::lock_guard<std::mutex> lock(outEffectMutex());
    outEffectCreators()[name] = creator;
}

bool CD3DRenderEx::InitDxInterop()
{
    return true;
}

bool CD3DRenderEx::SetSharedDevice(IDirect3DDevice9Ex*)
{
    return false;
}

bool CD3DRenderEx::CreateWarp(const wchar_t* calibrationPath, RenderObjectId* id)
{
    if (!m_device || !id || !calibrationPath)
        return false;
    *id = ++m_warpCounter;
    Warp warp;
    warp.path = calibrationPath;
    m_warps.emplace(*id, std::move(warp));
    return true;
}

bool CD3DRenderEx::RemoveWarp(RenderObjectId id)
{
    if (id == 0)
        return false;
    auto it = m_warps.find(id);
    if (it == m_warps.end())
        return true;
    if (it->second.mesh) {
        D3DEasyBlend::InvalidateDeviceObjects(it->second.mesh.get(), m_device);
        D3DEasyBlend::DeleteDeviceObjects(it->second.mesh.get(), m_device);
        D3DEasyBlend::Uninitialize(it->second.mesh.get());
    }
    m_status.forget(RENDER_STATUS_WARP_UNAVAILABLE, std::to_string(id));
    m_warps.erase(it);
    return true;
}

bool CD3DRenderEx::drawWarped(D3DTextureRecord& record, const DrawProperties& properties)
{
    auto it = m_warps.find(properties.warpId);
    if (it == m_warps.end())
        return false;
    Warp& warp = it->second;
    if (!warp.mesh) {
        auto mesh = std::make_unique<D3DEasyBlendMesh>();
        const std::string path = QString::fromStdWString(warp.path).toLocal8Bit().toStdString();
        if (D3DEasyBlend::Initialize(path, mesh.get()) != 0
            || D3DEasyBlend::InitDeviceObjects(mesh.get(), m_device) != 0
            || D3DEasyBlend::RestoreDeviceObjects(mesh.get(), m_device) != 0) {
            m_status.reportOnce(RENDER_STATUS_WARP_UNAVAILABLE, std::to_string(it->first),
                                "warp " + std::to_string(it->first) + ": calibration \"" + path
                                    + "\" cannot be used");
            return false;
        }
        warp.mesh = std::move(mesh);
    }
    D3DEasyBlend::SetInputTexture2D(warp.mesh.get(), record.planes[0]);
    D3DEasyBlend::DirectXSwap(warp.mesh.get(), m_device);
    return true;
}
