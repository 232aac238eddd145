#pragma once
// Values and records of the software Direct3D 9 device: formats, pools,
// usages, render states, vertex formats and the records passed to the device.
// The numbers are this layer's own except where callers store them.
#include "comlite/OvComTypes.h"

#include <cstdint>

enum D3DFORMAT : int32_t {
    D3DFMT_UNKNOWN = 0,
    D3DFMT_A8R8G8B8,   // 32-bit texels, bytes B G R A in memory
    D3DFMT_X8R8G8B8,   // as A8R8G8B8, alpha read as 1
    D3DFMT_L8,         // one byte of luminance
    D3DFMT_A8L8,       // two bytes: luminance, alpha
    D3DFMT_G32R32F,    // two 32-bit floats (red first)
    D3DFMT_DXT1,       // 4x4 blocks of 8 bytes
    D3DFMT_DXT5,       // 4x4 blocks of 16 bytes
    D3DFMT_YV12,       // planar Y, then V, then U at half size (off-screen only)
    D3DFMT_NV12,       // planar Y, then interleaved U V at half size (off-screen only)
    D3DFMT_YUY2,       // packed Y0 U Y1 V (off-screen only)
    D3DFMT_UYVY,       // packed U Y0 V Y1 (off-screen only)
    D3DFMT_D16,
    D3DFMT_INDEX16,
    D3DFMT_INDEX32,
};

enum D3DPOOL : int32_t {
    D3DPOOL_DEFAULT = 0,
    D3DPOOL_MANAGED = 1,
    D3DPOOL_SYSTEMMEM = 2,
};

enum D3DDEVTYPE : int32_t { D3DDEVTYPE_HAL = 1 };

constexpr uint32_t D3DUSAGE_RENDERTARGET = 0x1;
constexpr uint32_t D3DUSAGE_WRITEONLY = 0x8;
constexpr uint32_t D3DUSAGE_DYNAMIC = 0x200;

constexpr uint32_t D3DLOCK_DISCARD = 0x2000;
constexpr uint32_t D3DLOCK_READONLY = 0x10;

constexpr uint32_t D3DCREATE_SOFTWARE_VERTEXPROCESSING = 0x20;
constexpr uint32_t D3DCREATE_HARDWARE_VERTEXPROCESSING = 0x40;
constexpr uint32_t D3DCREATE_MULTITHREADED = 0x4;
constexpr uint32_t D3DDEVCAPS_HWTRANSFORMANDLIGHT = 0x10000;

constexpr uint32_t D3DCLEAR_TARGET = 0x1;
constexpr uint32_t D3DCLEAR_ZBUFFER = 0x2;
constexpr uint32_t D3DCLEAR_STENCIL = 0x4;

// Flexible vertex format bits; the device reads vertices in this order:
// position (3 or 4 floats), diffuse colour (ARGB), texture pairs.
constexpr uint32_t D3DFVF_XYZ = 0x002;
constexpr uint32_t D3DFVF_XYZRHW = 0x004;
constexpr uint32_t D3DFVF_DIFFUSE = 0x040;
constexpr uint32_t D3DFVF_TEX1 = 0x100;
constexpr uint32_t D3DFVF_TEX2 = 0x200;

enum D3DPRIMITIVETYPE : int32_t {
    D3DPT_TRIANGLELIST = 4,
    D3DPT_TRIANGLESTRIP = 5,
    D3DPT_TRIANGLEFAN = 6,
};

enum D3DRENDERSTATETYPE : int32_t {
    D3DRS_ZENABLE = 7,
    D3DRS_SRCBLEND = 19,
    D3DRS_DESTBLEND = 20,
    D3DRS_CULLMODE = 22,
    D3DRS_ALPHABLENDENABLE = 27,
    D3DRS_LIGHTING = 137,
};

enum D3DTRANSFORMSTATETYPE : int32_t {
    D3DTS_VIEW = 2,
    D3DTS_PROJECTION = 3,
    D3DTS_WORLD = 256,
};

enum D3DBLEND : uint32_t {
    D3DBLEND_ZERO = 1,
    D3DBLEND_ONE = 2,
    D3DBLEND_SRCALPHA = 5,
    D3DBLEND_INVSRCALPHA = 6,
};

enum D3DCULL : uint32_t { D3DCULL_NONE = 1 };

enum D3DSAMPLERSTATETYPE : int32_t {
    D3DSAMP_ADDRESSU = 1,
    D3DSAMP_ADDRESSV = 2,
};
enum D3DTEXTUREADDRESS : uint32_t {
    D3DTADDRESS_WRAP = 1,
    D3DTADDRESS_CLAMP = 3,
};
enum D3DTEXTURESTAGESTATETYPE : int32_t {
    D3DTSS_COLOROP = 1,
    D3DTSS_COLORARG1 = 2,
};
constexpr uint32_t D3DTOP_SELECTARG1 = 2;
constexpr uint32_t D3DTA_TEXTURE = 2;

enum D3DTEXTUREFILTERTYPE : int32_t {
    D3DTEXF_NONE = 0,
    D3DTEXF_POINT = 1,
    D3DTEXF_LINEAR = 2,
};

enum D3DSWAPEFFECT : int32_t { D3DSWAPEFFECT_DISCARD = 1 };
constexpr uint32_t D3DPRESENT_INTERVAL_DEFAULT = 0;
constexpr uint32_t D3DPRESENT_INTERVAL_ONE = 1;
constexpr uint32_t D3DPRESENT_INTERVAL_IMMEDIATE = 0x80000000u;

enum D3DMULTISAMPLE_TYPE : int32_t { D3DMULTISAMPLE_NONE = 0 };

// Result codes the device gives besides S_OK / E_FAIL.
constexpr HRESULT D3DERR_DEVICELOST = static_cast<HRESULT>(0x88760868u);
constexpr HRESULT D3DERR_DEVICENOTRESET = static_cast<HRESULT>(0x88760869u);
constexpr HRESULT D3DERR_NOTAVAILABLE = static_cast<HRESULT>(0x8876086Au);
constexpr HRESULT D3DERR_INVALIDCALL = static_cast<HRESULT>(0x8876086Cu);
constexpr HRESULT D3DERR_OUTOFVIDEOMEMORY = static_cast<HRESULT>(0x8876017Cu);

struct D3DLOCKED_RECT {
    int32_t Pitch = 0;
    void* pBits = nullptr;
};

struct D3DSURFACE_DESC {
    D3DFORMAT Format = D3DFMT_UNKNOWN;
    uint32_t Usage = 0;
    D3DPOOL Pool = D3DPOOL_DEFAULT;
    uint32_t Width = 0;
    uint32_t Height = 0;
};

struct D3DVIEWPORT9 {
    uint32_t X = 0;
    uint32_t Y = 0;
    uint32_t Width = 0;
    uint32_t Height = 0;
    float MinZ = 0.0f;
    float MaxZ = 1.0f;
};

struct D3DPRESENT_PARAMETERS {
    uint32_t BackBufferWidth = 0;
    uint32_t BackBufferHeight = 0;
    D3DFORMAT BackBufferFormat = D3DFMT_UNKNOWN;
    uint32_t BackBufferCount = 1;
    D3DMULTISAMPLE_TYPE MultiSampleType = D3DMULTISAMPLE_NONE;
    uint32_t MultiSampleQuality = 0;
    D3DSWAPEFFECT SwapEffect = D3DSWAPEFFECT_DISCARD;
    HWND hDeviceWindow = 0;
    int32_t Windowed = 1;
    int32_t EnableAutoDepthStencil = 0;
    D3DFORMAT AutoDepthStencilFormat = D3DFMT_D16;
    uint32_t Flags = 0;
    uint32_t FullScreen_RefreshRateInHz = 0;
    uint32_t PresentationInterval = D3DPRESENT_INTERVAL_DEFAULT;
};

// What the last present of a swap chain showed: refresh counts number the
// display's blanks; the time is the blank's, in nanoseconds of the monotonic
// clock (the software device's performance counter).
struct D3DPRESENTSTATS {
    uint32_t PresentCount = 0;
    uint32_t PresentRefreshCount = 0;
    uint32_t SyncRefreshCount = 0;
    int64_t SyncQPCTime = 0;
    int64_t SyncGPUTime = 0;
};

struct D3DCAPS9 {
    uint32_t DevCaps = 0;
    uint32_t MaxTextureWidth = 0;
    uint32_t MaxTextureHeight = 0;
};

struct D3DDISPLAYMODE {
    uint32_t Width = 0;
    uint32_t Height = 0;
    uint32_t RefreshRate = 0;
    D3DFORMAT Format = D3DFMT_X8R8G8B8;
};

struct D3DADAPTER_IDENTIFIER9 {
    char Description[512] = {};
    GUID DeviceIdentifier = {};
};

// Row-vector 4x4 matrix: m[row][column]; a point transforms as p * M.
struct D3DXMATRIX {
    float m[4][4];
};

struct D3DXVECTOR3 {
    float x, y, z;
};

struct D3DXVECTOR4 {
    float x, y, z, w;
};

struct D3DXVECTOR2 {
    float x, y;
};

// Left, top, right (exclusive), bottom (exclusive) in pixels.
struct D3D9Rect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    int32_t width() const { return right - left; }
    int32_t height() const { return bottom - top; }
    bool isEmpty() const { return right <= left || bottom <= top; }
};

struct D3D9Point {
    int32_t x = 0;
    int32_t y = 0;
};
