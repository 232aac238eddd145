#pragma once
// Helper functions of the software device in the shape the renderer calls
// them: effects from the built-in resources, picture files in and out,
// textures from files and registered resources, block uploads.
#include "d3d9/IDirect3DDevice9.h"
#include "d3d9/ID3DXEffect.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <functional>
#include <string>

constexpr uint32_t D3DX_DEFAULT = 0xFFFFFFFFu;
constexpr uint32_t D3DX_FILTER_DEFAULT = 0xFFFFFFFFu;

enum D3DXIMAGE_FILEFORMAT : int32_t {
    D3DXIFF_BMP = 0,
    D3DXIFF_JPG = 1,
    D3DXIFF_PNG = 3,
};

struct D3DXIMAGE_INFO {
    uint32_t Width = 0;
    uint32_t Height = 0;
};

// Effects: resource 301 is "main", 302 .. 341 the picture effects. On a
// failure the error text says why and no effect is handed out.
HRESULT D3DXCreateEffectFromResource(IDirect3DDevice9* device, void* module, int resourceId, uint32_t flags,
                                     ID3DXEffect** effect, std::string* errors);

HRESULT D3DXGetImageInfoFromFile(const QString& path, D3DXIMAGE_INFO* info);
HRESULT D3DXGetImageInfoFromFileInMemory(const void* data, uint32_t size, D3DXIMAGE_INFO* info);
// Loads a picture into the whole surface (or destRect), scaled to fit;
// colorKey, when not 0, turns that ARGB colour transparent black.
HRESULT D3DXLoadSurfaceFromFile(IDirect3DSurface9* dest, const D3D9Rect* destRect, const QString& path,
                                uint32_t filter, uint32_t colorKey);
HRESULT D3DXLoadSurfaceFromFileInMemory(IDirect3DSurface9* dest, const D3D9Rect* destRect, const void* data,
                                        uint32_t size, uint32_t filter, uint32_t colorKey);
// Copies pixels of the given format and pitch; for DXT formats the source
// rectangle is in pixels on block edges and only whole blocks are read.
HRESULT D3DXLoadSurfaceFromMemory(IDirect3DSurface9* dest, const D3D9Rect* destRect, const void* source,
                                  D3DFORMAT sourceFormat, uint32_t sourcePitch, const D3D9Rect* sourceRect,
                                  uint32_t filter, uint32_t colorKey);
// BMP, JPEG or PNG of a 32-bit surface (or a rectangle of it).
HRESULT D3DXSaveSurfaceToFile(const QString& path, D3DXIMAGE_FILEFORMAT format, IDirect3DSurface9* surface,
                              const void* palette, const D3D9Rect* sourceRect);

// A texture of the picture's own size when width or height is D3DX_DEFAULT,
// else scaled to width x height.
HRESULT D3DXCreateTextureFromFileEx(IDirect3DDevice9* device, const QString& path, uint32_t width, uint32_t height,
                                    uint32_t mipLevels, uint32_t usage, D3DFORMAT format, D3DPOOL pool,
                                    uint32_t filter, uint32_t mipFilter, uint32_t colorKey, D3DXIMAGE_INFO* info,
                                    IDirect3DTexture9** texture);
HRESULT D3DXCreateTextureFromFileInMemoryEx(IDirect3DDevice9* device, const void* data, uint32_t size,
                                            uint32_t width, uint32_t height, uint32_t colorKey,
                                            IDirect3DTexture9** texture);
// Picture resources are registered by module and id (encoded picture files).
void D3DXRegisterPictureResource(void* module, int resourceId, const QByteArray& file);
// A picture resource registered as pixels, for pictures drawn in the process:
// no file to write and read back.
void D3DXRegisterPicturePixels(void* module, int resourceId, const QImage& picture);
// A picture resource drawn when a texture is first made from it (and again
// only for another colour key or size): a process that never makes one never
// holds its pixels. draw may run on any thread.
void D3DXRegisterPictureDrawing(void* module, int resourceId, std::function<QImage()> draw);
HRESULT D3DXCreateTextureFromResourceEx(IDirect3DDevice9* device, void* module, int resourceId, uint32_t width,
                                        uint32_t height, uint32_t mipLevels, uint32_t usage, D3DFORMAT format,
                                        D3DPOOL pool, uint32_t filter, uint32_t mipFilter, uint32_t colorKey,
                                        D3DXIMAGE_INFO* info, IDirect3DTexture9** texture);
