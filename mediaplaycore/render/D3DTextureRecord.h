#pragma once
// One texture of the Direct3D renderer: sizes, kind, content code, source,
// upload state, the Direct3D planes and surfaces, and the last frame.
#include "interfaces/RenderTypes.h"

#include "d3d9/IDirect3DTexture9.h"

#include <string>

struct AVFrame;

// How the planes hold the picture (GetTextureFormat).
enum D3DContentCode : int32_t {
    CONTENT_BGRA = 1,
    CONTENT_RGBA = 2,
    CONTENT_YUV420_PLANES = 3,
    CONTENT_YUYV = 5,
    CONTENT_UYVY = 6,
    CONTENT_NV12_PLANES = 7,
    CONTENT_DXT = 9,
    CONTENT_HAP_YCOCG = 10,
    CONTENT_FLOAT_MAP = 11,
    CONTENT_BGR24 = 12,
    CONTENT_RGB24 = 13,
    CONTENT_YUV444 = 14,
};

// Kinds of texture records.
enum D3DTextureKind : int32_t {
    TEXTURE_KIND_RENDER_TARGET = 1,
    TEXTURE_KIND_RESOURCE = 3,
    TEXTURE_KIND_FILE = 4,
};

struct D3DTextureRecord {
    int32_t width = 0;
    int32_t height = 0;
    int32_t requestedWidth = 0;
    int32_t requestedHeight = 0;
    int32_t kind = 0;
    int32_t contentCode = 0;
    void* module = nullptr;
    int32_t resource = 0;
    std::wstring path;
    RenderObjectId videoProcessor = 0;
    TextureUploadParams upload{};
    // Slots handed out by GetNativeTexture: plane 0, then planes 1 and 2.
    IDirect3DTexture9* planes[3] = {nullptr, nullptr, nullptr};
    IDirect3DSurface9* readBack = nullptr;
    IDirect3DSurface9* staging = nullptr;
    AVFrame* frame = nullptr;
    IUnknown* interop[2] = {nullptr, nullptr};
    float pixelAspect = 1.0f;

    // Releases planes, read-back and staging surfaces (device objects).
    void releaseSurfaces()
    {
        for (IDirect3DTexture9*& p : planes)
            if (p) {
                p->Release();
                p = nullptr;
            }
        if (readBack) {
            readBack->Release();
            readBack = nullptr;
        }
        if (staging) {
            staging->Release();
            staging = nullptr;
        }
    }
};
