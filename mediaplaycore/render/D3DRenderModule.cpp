#include "render/D3DRenderModule.h"

#include "comlite/OvBstr.h"
#include "d3d9/IDirect3D9.h"
#include "d3d9/IDirect3DDevice9.h"
#include "interfaces/MaxTextureSize.h"

#include <QString>

#include <sys/syscall.h>
#include <unistd.h>

namespace {
std::mutex g_direct3DMutex;
IDirect3D9* g_direct3D = nullptr;
int g_direct3DKind = 1;
int g_direct3DCreations = 0;
std::mutex g_publishedMutex;
IDirect3DDevice9* g_published = nullptr;
std::atomic<bool> g_threePlane{false};
std::atomic<uint32_t> g_drawCount{0};

IDirect3D9* createDirect3D(int kind)
{
    if (kind == 1) {
        IDirect3D9* object = nullptr;
        return Direct3DCreate9Ex(D3D_SDK_VERSION, &object) == S_OK ? object : nullptr;
    }
    return Direct3DCreate9(D3D_SDK_VERSION);
}

IDirect3D9* ensureLocked(int kind)
{
    if (g_direct3D && kind != g_direct3DKind) {
        g_direct3D->Release();
        g_direct3D = nullptr;
    }
    if (!g_direct3D) {
        g_direct3D = createDirect3D(kind);
        if (g_direct3D)
            ++g_direct3DCreations;
    }
    g_direct3DKind = kind;
    return g_direct3D;
}
}

uint32_t D3DCurrentThreadId()
{
    thread_local const uint32_t id = static_cast<uint32_t>(::syscall(SYS_gettid));
    return id;
}

IDirect3D9* D3DRenderModule::direct3D(int kind)
{
    std::lock_guard<std::mutex> lock(g_direct3DMutex);
    return ensureLocked(kind == 1 ? 1 : 0);
}

int D3DRenderModule::direct3DKind()
{
    std::lock_guard<std::mutex> lock(g_direct3DMutex);
    return g_direct3DKind;
}

void D3DRenderModule::releaseDirect3D()
{
    std::lock_guard<std::mutex> lock(g_direct3DMutex);
    if (g_direct3D)
        g_direct3D->Release();
    g_direct3D = nullptr;
}

int D3DRenderModule::direct3DCreations()
{
    std::lock_guard<std::mutex> lock(g_direct3DMutex);
    return g_direct3DCreations;
}

// The limits live with the interfaces, where the picture decoders read them too.
int32_t D3DRenderModule::maxTextureWidth() { return MaxTextureSize::width(); }
int32_t D3DRenderModule::maxTextureHeight() { return MaxTextureSize::height(); }
void D3DRenderModule::setMaxTextureSize(int32_t width, int32_t height)
{
    MaxTextureSize::set(width, height);
}

void D3DRenderModule::publishDevice(IDirect3DDevice9* device)
{
    std::lock_guard<std::mutex> lock(g_publishedMutex);
    if (device)
        device->AddRef();
    if (g_published)
        g_published->Release();
    g_published = device;
}

IDirect3DDevice9* D3DRenderModule::publishedDevice()
{
    std::lock_guard<std::mutex> lock(g_publishedMutex);
    if (g_published)
        g_published->AddRef();
    return g_published;
}

bool D3DRenderModule::threePlaneUpload() { return g_threePlane.load(); }
void D3DRenderModule::setThreePlaneUpload(bool on) { g_threePlane = on; }
uint32_t D3DRenderModule::drawCount() { return g_drawCount.load(); }
void D3DRenderModule::countDraw() { ++g_drawCount; }

uint32_t D3DRenderModule::adapterCount()
{
    std::lock_guard<std::mutex> lock(g_direct3DMutex);
    IDirect3D9* d3d = ensureLocked(g_direct3DKind);
    return d3d ? d3d->GetAdapterCount() : 0;
}

bool D3DRenderModule::adapterInfo(int32_t adapter, ADAPTER_INFO* info)
{
    if (!info || adapter < 0)
        return false;
    std::lock_guard<std::mutex> lock(g_direct3DMutex);
    IDirect3D9* d3d = ensureLocked(g_direct3DKind);
    if (!d3d || uint32_t(adapter) >= d3d->GetAdapterCount())
        return false;
    D3DADAPTER_IDENTIFIER9 id;
    D3DDISPLAYMODE mode;
    D3DCAPS9 caps;
    if (d3d->GetAdapterIdentifier(uint32_t(adapter), 0, &id) != S_OK
        || d3d->GetAdapterDisplayMode(uint32_t(adapter), &mode) != S_OK
        || d3d->GetDeviceCaps(uint32_t(adapter), D3DDEVTYPE_HAL, &caps) != S_OK)
        return false;
    char guid[39];
    OvGuidToText(id.DeviceIdentifier, guid);
    info->description = SysAllocString(QString::fromLocal8Bit(id.Description).toStdWString().c_str());
    info->deviceId = SysAllocString(QString::fromLatin1(guid).toStdWString().c_str());
    info->displayWidth = int32_t(mode.Width);
    info->displayHeight = int32_t(mode.Height);
    info->refreshRate = int32_t(mode.RefreshRate);
    info->maxTextureWidth = int32_t(caps.MaxTextureWidth);
    info->maxTextureHeight = int32_t(caps.MaxTextureHeight);
    return true;
}

bool D3DRenderModule::createSharedDevice(int32_t adapter, HWND window)
{
    IDirect3D9* d3d = nullptr;
    if (Direct3DCreate9Ex(D3D_SDK_VERSION, &d3d) != S_OK || !d3d)
        return false;
    D3DCAPS9 caps;
    if (d3d->GetDeviceCaps(uint32_t(adapter), D3DDEVTYPE_HAL, &caps) == S_OK)
        setMaxTextureSize(int32_t(caps.MaxTextureWidth), int32_t(caps.MaxTextureHeight));
    const uint32_t flags = ((caps.DevCaps & D3DDEVCAPS_HWTRANSFORMANDLIGHT) ? D3DCREATE_HARDWARE_VERTEXPROCESSING
                                                                             : D3DCREATE_SOFTWARE_VERTEXPROCESSING)
        | D3DCREATE_MULTITHREADED;
    D3DPRESENT_PARAMETERS pp;
    pp.hDeviceWindow = window;
    pp.PresentationInterval = D3DPRESENT_INTERVAL_DEFAULT;
    IDirect3DDevice9Ex* device = nullptr;
    if (d3d->CreateDeviceEx(uint32_t(adapter), D3DDEVTYPE_HAL, window, flags, &pp, nullptr, &device) == S_OK && device) {
        publishDevice(device);
        device->Release();
    }
    d3d->Release();
    return true;
}
