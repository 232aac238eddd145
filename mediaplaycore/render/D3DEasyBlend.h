#pragma once
// The calls the renderer makes into the projector-warp SDK. The SDK is not
// available on this platform: IsAvailable says so, and the renderer then
// draws warped items unwarped; were a mesh initialised anyway, it would fail
// with kEasyBlendNotAvailable, as with a calibration file the SDK cannot load.
#include <cstdint>
#include <string>

class IDirect3DDevice9;
class IDirect3DTexture9;

struct D3DEasyBlendMesh {
    bool initialised = false;
    bool deviceObjects = false;
};

class D3DEasyBlend {
public:
    static constexpr int32_t kEasyBlendNotAvailable = 1;
    static bool IsAvailable();
    static int32_t Initialize(const std::string& calibrationFile, D3DEasyBlendMesh* mesh);
    static int32_t Uninitialize(D3DEasyBlendMesh* mesh);
    static int32_t InitDeviceObjects(D3DEasyBlendMesh* mesh, IDirect3DDevice9* device);
    static int32_t RestoreDeviceObjects(D3DEasyBlendMesh* mesh, IDirect3DDevice9* device);
    static int32_t InvalidateDeviceObjects(D3DEasyBlendMesh* mesh, IDirect3DDevice9* device);
    static int32_t DeleteDeviceObjects(D3DEasyBlendMesh* mesh, IDirect3DDevice9* device);
    static int32_t SetInputTexture2D(D3DEasyBlendMesh* mesh, IDirect3DTexture9* texture);
    static int32_t DirectXSwap(D3DEasyBlendMesh* mesh, IDirect3DDevice9* device);
    // Calls made so far (tests check that unused warps never reach the SDK).
    static int callCount();
};
