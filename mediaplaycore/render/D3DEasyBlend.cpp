#include "render/D3DEasyBlend.h"

#include <atomic>

namespace {
std::atomic<int> g_easyBlendCalls{0};
}

int D3DEasyBlend::callCount() { return g_easyBlendCalls.load(); }

bool D3DEasyBlend::IsAvailable() { return false; }

int32_t D3DEasyBlend::Initialize(const std::string&, D3DEasyBlendMesh*)
{
    ++g_easyBlendCalls;
    return kEasyBlendNotAvailable;
}
int32_t D3DEasyBlend::Uninitialize(D3DEasyBlendMesh* mesh)
{
    ++g_easyBlendCalls;
    if (mesh)
        mesh->initialised = false;
    return 0;
}
int32_t D3DEasyBlend::InitDeviceObjects(D3DEasyBlendMesh*, IDirect3DDevice9*)
{
    ++g_easyBlendCalls;
    return kEasyBlendNotAvailable;
}
int32_t D3DEasyBlend::RestoreDeviceObjects(D3DEasyBlendMesh*, IDirect3DDevice9*)
{
    ++g_easyBlendCalls;
    return kEasyBlendNotAvailable;
}
int32_t D3DEasyBlend::InvalidateDeviceObjects(D3DEasyBlendMesh*, IDirect3DDevice9*)
{
    ++g_easyBlendCalls;
    return 0;
}
int32_t D3DEasyBlend::DeleteDeviceObjects(D3DEasyBlendMesh*, IDirect3DDevice9*)
{
    ++g_easyBlendCalls;
    return 0;
}
int32_t D3DEasyBlend::SetInputTexture2D(D3DEasyBlendMesh*, IDirect3DTexture9*)
{
    ++g_easyBlendCalls;
    return kEasyBlendNotAvailable;
}
int32_t D3DEasyBlend::DirectXSwap(D3DEasyBlendMesh*, IDirect3DDevice9*)
{
    ++g_easyBlendCalls;
    return kEasyBlendNotAvailable;
}
