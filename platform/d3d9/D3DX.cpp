#include "d3d9/D3DX.h"

#include "d3d9/D3D9SoftConfig.h"
#include "d3d9/D3DXMainEffect.h"
#include "d3d9/D3DXPictureEffects.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>

#include <cstring>
#include <functional>
#include <map>
#include <mutex>

namespace {

QImage readPicture(QImageReader& reader)
{
    QImage image = reader.read();
    if (image.isNull())
        return image;
    return image.convertToFormat(QImage::Format_ARGB32);
}

QImage pictureFromFile(const QString& path)
{
    QImageReader reader(path);
    reader.setAutoTransform(false);
    return readPicture(reader);
}

QImage pictureFromMemory(const void* data, uint32_t size)
{
    if (!data || size == 0)
        return QImage();
    QByteArray bytes = QByteArray::fromRawData(static_cast<const char*>(data), int(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return readPicture(reader);
}

void applyColorKey(QImage& image, uint32_t colorKey)
{
    if (colorKey == 0)
        return;
    for (int y = 0; y < image.height(); ++y) {
        uint32_t* row = reinterpret_cast<uint32_t*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (row[x] == colorKey)
                row[x] = 0;
    }
}

HRESULT writePicture(IDirect3DSurface9* dest, const D3D9Rect* destRect, QImage image, uint32_t colorKey)
{
    if (!dest || image.isNull())
        return D3DERR_INVALIDCALL;
    if (dest->format() != D3DFMT_A8R8G8B8 && dest->format() != D3DFMT_X8R8G8B8)
        return D3DERR_INVALIDCALL;
    const D3D9Rect r = destRect ? *destRect : D3D9Rect{0, 0, int32_t(dest->width()), int32_t(dest->height())};
    if (r.left < 0 || r.top < 0 || r.isEmpty() || uint32_t(r.right) > dest->width() || uint32_t(r.bottom) > dest->height())
        return D3DERR_INVALIDCALL;
    if (image.width() != r.width() || image.height() != r.height())
        image = image.scaled(r.width(), r.height(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                    .convertToFormat(QImage::Format_ARGB32);
    applyColorKey(image, colorKey);
    for (int y = 0; y < r.height(); ++y)
        std::memcpy(dest->bits() + size_t(r.top + y) * dest->pitch() + size_t(r.left) * 4, image.constScanLine(y),
                    size_t(r.width()) * 4);
    dest->touch();
    return S_OK;
}

HRESULT textureFromPicture(IDirect3DDevice9* device, QImage image, uint32_t width, uint32_t height,
                           uint32_t usage, D3DPOOL pool, uint32_t colorKey, D3DXIMAGE_INFO* info,
                           IDirect3DTexture9** texture)
{
    if (!device || !texture)
        return D3DERR_INVALIDCALL;
    *texture = nullptr;
    if (image.isNull())
        return D3DERR_INVALIDCALL;
    if (info) {
        info->Width = uint32_t(image.width());
        info->Height = uint32_t(image.height());
    }
    const uint32_t w = (width == 0 || width == D3DX_DEFAULT) ? uint32_t(image.width()) : width;
    const uint32_t h = (height == 0 || height == D3DX_DEFAULT) ? uint32_t(image.height()) : height;
    IDirect3DTexture9* t = nullptr;
    HRESULT hr = device->CreateTexture(w, h, 1, usage, D3DFMT_A8R8G8B8, pool, &t, nullptr);
    if (FAILED(hr))
        return hr;
    hr = writePicture(t->level0(), nullptr, std::move(image), colorKey);
    if (FAILED(hr)) {
        t->Release();
        return hr;
    }
    *texture = t;
    return S_OK;
}

std::mutex& resourceMutex()
{
    static std::mutex m;
    return m;
}
// A registered picture (a file, or a drawing made on first use) and, once a
// texture of its own size was made from it, those pixels with the colour key
// asked applied: each player start makes the same textures again with the
// same key and shares them. Only that copy is kept; a texture with another
// key or of another size makes the picture again from its source.
struct PictureResource {
    QByteArray file;
    std::function<QImage()> draw;
    uint64_t registration = 0;  // tells a registration from the one it replaced
    bool made = false;  // `kept` holds the result (null: the source is no picture)
    uint32_t keptKey = 0;
    QImage kept;
};

std::map<std::pair<void*, int>, PictureResource>& pictureResources()
{
    // Never destroyed: decoder and render threads may read it while the process exits.
    static auto& resources = *new std::map<std::pair<void*, int>, PictureResource>;
    return resources;
}

bool fitsOwnSize(const QImage& picture, uint32_t width, uint32_t height)
{
    return (width == 0 || width == D3DX_DEFAULT || width == uint32_t(picture.width()))
           && (height == 0 || height == D3DX_DEFAULT || height == uint32_t(picture.height()));
}

// The pixels for a texture of the resource, made outside the lock; `keyed`
// tells whether colorKey is applied already (a texture of the picture's own
// size) or is left to be applied after scaling. Null when nothing is
// registered under the pair (`found` false) or the source is no picture.
QImage resourcePicture(void* module, int resourceId, uint32_t width, uint32_t height, uint32_t colorKey,
                       bool* found, bool* keyed)
{
    *keyed = false;
    QByteArray file;
    std::function<QImage()> draw;
    uint64_t registration = 0;
    {
        std::lock_guard<std::mutex> lock(resourceMutex());
        auto it = pictureResources().find({module, resourceId});
        *found = it != pictureResources().end();
        if (!*found)
            return QImage();
        const PictureResource& resource = it->second;
        if (resource.made && resource.kept.isNull())
            return QImage();
        if (resource.made && resource.keptKey == colorKey && fitsOwnSize(resource.kept, width, height)) {
            *keyed = true;
            return resource.kept;
        }
        file = resource.file;
        draw = resource.draw;
        registration = resource.registration;
    }
    QImage picture = draw ? draw().convertToFormat(QImage::Format_ARGB32)
                          : pictureFromMemory(file.constData(), uint32_t(file.size()));
    const bool own = !picture.isNull() && fitsOwnSize(picture, width, height);
    if (own) {
        applyColorKey(picture, colorKey);
        *keyed = true;
    }
    if (own || picture.isNull()) {
        std::lock_guard<std::mutex> lock(resourceMutex());
        auto it = pictureResources().find({module, resourceId});
        // Unless registered anew meanwhile.
        if (it != pictureResources().end() && it->second.registration == registration) {
            it->second.made = true;
            it->second.keptKey = colorKey;
            it->second.kept = picture;
        }
    }
    return picture;
}

void registerResource(void* module, int resourceId, PictureResource resource)
{
    static uint64_t registrations = 0;
    std::lock_guard<std::mutex> lock(resourceMutex());
    resource.registration = ++registrations;
    pictureResources()[{module, resourceId}] = std::move(resource);
}

}

HRESULT D3DXCreateEffectFromResource(IDirect3DDevice9* device, void*, int resourceId, uint32_t,
                                     ID3DXEffect** effect, std::string* errors)
{
    if (!device || !effect)
        return D3DERR_INVALIDCALL;
    *effect = nullptr;
    if (D3D9SoftConfig::current().failEffectResource == resourceId) {
        if (errors)
            *errors = "effect resource " + std::to_string(resourceId) + ": compilation failed";
        return E_FAIL;
    }
    D3DXEffectDecl decl;
    if (resourceId == D3DXMainEffect::kResourceId) {
        decl = D3DXMainEffect::declaration();
    } else if (!D3DXPictureEffects::declaration(resourceId, &decl)) {
        if (errors)
            *errors = "effect resource " + std::to_string(resourceId) + " not found";
        return D3DERR_NOTAVAILABLE;
    }
    *effect = new ID3DXEffect(device, std::move(decl));
    return S_OK;
}

HRESULT D3DXGetImageInfoFromFile(const QString& path, D3DXIMAGE_INFO* info)
{
    if (!info)
        return D3DERR_INVALIDCALL;
    QImageReader reader(path);
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty())
        return D3DERR_INVALIDCALL;
    info->Width = uint32_t(size.width());
    info->Height = uint32_t(size.height());
    return S_OK;
}

HRESULT D3DXGetImageInfoFromFileInMemory(const void* data, uint32_t size, D3DXIMAGE_INFO* info)
{
    if (!info || !data || size == 0)
        return D3DERR_INVALIDCALL;
    QByteArray bytes = QByteArray::fromRawData(static_cast<const char*>(data), int(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize s = reader.size();
    if (!s.isValid() || s.isEmpty())
        return D3DERR_INVALIDCALL;
    info->Width = uint32_t(s.width());
    info->Height = uint32_t(s.height());
    return S_OK;
}

HRESULT D3DXLoadSurfaceFromFile(IDirect3DSurface9* dest, const D3D9Rect* destRect, const QString& path, uint32_t,
                                uint32_t colorKey)
{
    return writePicture(dest, destRect, pictureFromFile(path), colorKey);
}

HRESULT D3DXLoadSurfaceFromFileInMemory(IDirect3DSurface9* dest, const D3D9Rect* destRect, const void* data,
                                        uint32_t size, uint32_t, uint32_t colorKey)
{
    return writePicture(dest, destRect, pictureFromMemory(data, size), colorKey);
}

HRESULT D3DXLoadSurfaceFromMemory(IDirect3DSurface9* dest, const D3D9Rect* destRect, const void* source,
                                  D3DFORMAT sourceFormat, uint32_t sourcePitch, const D3D9Rect* sourceRect,
                                  uint32_t, uint32_t)
{
    if (!dest || !source || !sourceRect || sourceRect->isEmpty() || sourceRect->left < 0 || sourceRect->top < 0)
        return D3DERR_INVALIDCALL;
    const D3D9Rect d = destRect ? *destRect : D3D9Rect{0, 0, int32_t(dest->width()), int32_t(dest->height())};
    const auto* src = static_cast<const uint8_t*>(source);
    if (IDirect3DSurface9::isBlockFormat(sourceFormat)) {
        if (dest->format() != sourceFormat || sourceRect->left % 4 || sourceRect->top % 4 || d.left % 4 || d.top % 4)
            return D3DERR_INVALIDCALL;
        const int blockBytes = sourceFormat == D3DFMT_DXT1 ? 8 : 16;
        const int rows = std::min((sourceRect->height() + 3) / 4, (d.height() + 3) / 4);
        const int blocks = std::min((sourceRect->width() + 3) / 4, (d.width() + 3) / 4);
        const int destRows = int(dest->rowCount()) - d.top / 4;
        const int destBlocks = (int(dest->width()) + 3) / 4 - d.left / 4;
        for (int y = 0; y < std::min(rows, destRows); ++y)
            std::memcpy(dest->bits() + size_t(d.top / 4 + y) * dest->pitch() + size_t(d.left / 4) * blockBytes,
                        src + size_t(sourceRect->top / 4 + y) * sourcePitch + size_t(sourceRect->left / 4) * blockBytes,
                        size_t(std::min(blocks, destBlocks)) * blockBytes);
        dest->touch();
        return S_OK;
    }
    const int bpp = IDirect3DSurface9::bytesPerTexel(sourceFormat);
    if (dest->format() != sourceFormat || bpp == 0 || d.width() != sourceRect->width() || d.height() != sourceRect->height()
        || d.left < 0 || d.top < 0 || uint32_t(d.right) > dest->width() || uint32_t(d.bottom) > dest->height())
        return D3DERR_INVALIDCALL;
    for (int y = 0; y < d.height(); ++y)
        std::memcpy(dest->bits() + size_t(d.top + y) * dest->pitch() + size_t(d.left) * bpp,
                    src + size_t(sourceRect->top + y) * sourcePitch + size_t(sourceRect->left) * bpp,
                    size_t(d.width()) * bpp);
    dest->touch();
    return S_OK;
}

HRESULT D3DXSaveSurfaceToFile(const QString& path, D3DXIMAGE_FILEFORMAT format, IDirect3DSurface9* surface,
                              const void*, const D3D9Rect* sourceRect)
{
    if (!surface || (surface->format() != D3DFMT_A8R8G8B8 && surface->format() != D3DFMT_X8R8G8B8))
        return D3DERR_INVALIDCALL;
    D3D9Rect r = sourceRect ? *sourceRect : D3D9Rect{0, 0, int32_t(surface->width()), int32_t(surface->height())};
    r.left = std::max(r.left, 0);
    r.top = std::max(r.top, 0);
    r.right = std::min(r.right, int32_t(surface->width()));
    r.bottom = std::min(r.bottom, int32_t(surface->height()));
    if (r.isEmpty())
        return D3DERR_INVALIDCALL;
    const char* kind = format == D3DXIFF_BMP ? "BMP" : (format == D3DXIFF_JPG ? "JPG" : (format == D3DXIFF_PNG ? "PNG" : nullptr));
    if (!kind)
        return D3DERR_INVALIDCALL;
    QImage image(r.width(), r.height(), format == D3DXIFF_PNG ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int y = 0; y < r.height(); ++y)
        std::memcpy(image.scanLine(y), surface->bits() + size_t(r.top + y) * surface->pitch() + size_t(r.left) * 4,
                    size_t(r.width()) * 4);
    return image.save(path, kind) ? S_OK : E_FAIL;
}

HRESULT D3DXCreateTextureFromFileEx(IDirect3DDevice9* device, const QString& path, uint32_t width, uint32_t height,
                                    uint32_t, uint32_t usage, D3DFORMAT, D3DPOOL pool, uint32_t, uint32_t,
                                    uint32_t colorKey, D3DXIMAGE_INFO* info, IDirect3DTexture9** texture)
{
    return textureFromPicture(device, pictureFromFile(path), width, height, usage, pool, colorKey, info, texture);
}

HRESULT D3DXCreateTextureFromFileInMemoryEx(IDirect3DDevice9* device, const void* data, uint32_t size,
                                            uint32_t width, uint32_t height, uint32_t colorKey,
                                            IDirect3DTexture9** texture)
{
    return textureFromPicture(device, pictureFromMemory(data, size), width, height, 0, D3DPOOL_DEFAULT, colorKey,
                              nullptr, texture);
}

void D3DXRegisterPictureResource(void* module, int resourceId, const QByteArray& file)
{
    PictureResource resource;
    resource.file = file;
    registerResource(module, resourceId, std::move(resource));
}

void D3DXRegisterPicturePixels(void* module, int resourceId, const QImage& picture)
{
    const QImage pixels = picture.convertToFormat(QImage::Format_ARGB32);
    D3DXRegisterPictureDrawing(module, resourceId, [pixels] { return pixels; });
}

void D3DXRegisterPictureDrawing(void* module, int resourceId, std::function<QImage()> draw)
{
    PictureResource resource;
    resource.draw = std::move(draw);
    registerResource(module, resourceId, std::move(resource));
}

HRESULT D3DXCreateTextureFromResourceEx(IDirect3DDevice9* device, void* module, int resourceId, uint32_t width,
                                        uint32_t height, uint32_t, uint32_t usage, D3DFORMAT, D3DPOOL pool, uint32_t,
                                        uint32_t, uint32_t colorKey, D3DXIMAGE_INFO* info, IDirect3DTexture9** texture)
{
    bool found = false;
    bool keyed = false;
    QImage picture = resourcePicture(module, resourceId, width, height, colorKey, &found, &keyed);
    if (!found) {
        if (texture)
            *texture = nullptr;
        return D3DERR_NOTAVAILABLE;
    }
    return textureFromPicture(device, std::move(picture), width, height, usage, pool, keyed ? 0 : colorKey, info,
                              texture);
}
