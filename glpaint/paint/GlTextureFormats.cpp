#include "paint/GlTextureFormats.h"

#include "paint/GlTextureRecord.h"

extern "C" {
#include <libavutil/pixfmt.h>
}

namespace {
const GlPlaneFormat kColour = {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, 4, 1};
// Held in BGRA order, as a window holds its picture: a BGRA upload is a copy
// of its rows, and so is a texture copied whole onto a window. (Allocated as
// GL_RGBA8 it would be held in RGBA order, and every upload and every such
// copy converted.)
const GlPlaneFormat kColourBgra = {GL_RGBA, GL_BGRA, GL_UNSIGNED_BYTE, 4, 1, 0, true};
const GlPlaneFormat kLuma = {GL_R8, GL_RED, GL_UNSIGNED_BYTE, 1, 1};
const GlPlaneFormat kChroma = {GL_R8, GL_RED, GL_UNSIGNED_BYTE, 1, 2};
const GlPlaneFormat kChromaPairs = {GL_RG8, GL_RG, GL_UNSIGNED_BYTE, 2, 2};
const GlPlaneFormat kCoordinates = {GL_RG32F, GL_RG, GL_FLOAT, 8, 1};
// Read back decompressed, four bytes a texel.
const GlPlaneFormat kDxt1 = {GL_COMPRESSED_RGB_S3TC_DXT1_EXT, GL_RGBA, GL_UNSIGNED_BYTE, 4, 1, 8};
const GlPlaneFormat kDxt5 = {GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, GL_RGBA, GL_UNSIGNED_BYTE, 4, 1, 16};
// The pixel formats the decoders give compressed textures (outside FFmpeg's).
constexpr int kPixelFormatDxt1 = 65734;
constexpr int kPixelFormatDxt5 = 65735;
constexpr int kPixelFormatYCoCgDxt5 = 65736;
} // namespace

int GlTextureFormats::planeCount(int kind)
{
    switch (kind) {
    case GL_KIND_BGRA:
    case GL_KIND_RGBA:
    case GL_KIND_FLOAT_MAP:
    case GL_KIND_DXT1:
    case GL_KIND_DXT5:
    case GL_KIND_YCOCG_DXT5:
        return 1;
    case GL_KIND_YUV420:
        return 3;
    case GL_KIND_NV12:
        return 2;
    default:
        return 0;
    }
}

const GlPlaneFormat* GlTextureFormats::plane(int kind, int index)
{
    if (index < 0 || index >= planeCount(kind))
        return nullptr;
    switch (kind) {
    case GL_KIND_BGRA: return &kColourBgra;
    case GL_KIND_RGBA: return &kColour;
    case GL_KIND_FLOAT_MAP: return &kCoordinates;
    case GL_KIND_DXT1: return &kDxt1;
    case GL_KIND_DXT5:
    case GL_KIND_YCOCG_DXT5: return &kDxt5;
    case GL_KIND_YUV420: return index == 0 ? &kLuma : &kChroma;
    case GL_KIND_NV12: return index == 0 ? &kLuma : &kChromaPairs;
    default: return nullptr;
    }
}

int GlTextureFormats::planeSize(int kind, int index, int pictureSize)
{
    const GlPlaneFormat* p = plane(kind, index);
    if (!p)
        return 0;
    return (pictureSize + p->divisor - 1) / p->divisor;
}

int GlTextureFormats::kindForPixelFormat(int pixelFormat)
{
    switch (pixelFormat) {
    case AV_PIX_FMT_YUV420P:
    case AV_PIX_FMT_YUVJ420P:
        return GL_KIND_YUV420;
    case AV_PIX_FMT_NV12:
        return GL_KIND_NV12;
    case AV_PIX_FMT_RGBA:
        return GL_KIND_RGBA;
    case AV_PIX_FMT_BGRA:
        return GL_KIND_BGRA;
    case AV_PIX_FMT_NONE:
        return GL_KIND_FLOAT_MAP;
    case kPixelFormatDxt1:
        return GL_KIND_DXT1;
    case kPixelFormatDxt5:
        return GL_KIND_DXT5;
    case kPixelFormatYCoCgDxt5:
        return GL_KIND_YCOCG_DXT5;
    case AV_PIX_FMT_DXVA2_VLD:
    case AV_PIX_FMT_CUDA:
    case AV_PIX_FMT_VAAPI:
    case AV_PIX_FMT_VDPAU:
    case AV_PIX_FMT_D3D11:
        return -1;
    default:
        return 0;
    }
}

bool GlTextureFormats::isCompressed(int kind)
{
    const GlPlaneFormat* p = plane(kind, 0);
    return p && p->blockBytes > 0;
}

int64_t GlTextureFormats::pictureBytes(int kind, int width, int height)
{
    int64_t bytes = 0;
    for (int i = 0; i < planeCount(kind); ++i) {
        const GlPlaneFormat* p = plane(kind, i);
        bytes += int64_t(planeSize(kind, i, width)) * planeSize(kind, i, height) * p->bytesPerTexel;
    }
    return bytes;
}
