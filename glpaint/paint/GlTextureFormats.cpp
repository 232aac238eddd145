#include "paint/GlTextureFormats.h"

#include "paint/GlTextureRecord.h"

extern "C" {
#include <libavutil/pixfmt.h>
}

namespace {
const GlPlaneFormat kColour = {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, 4, 1};
const GlPlaneFormat kColourBgra = {GL_RGBA8, GL_BGRA, GL_UNSIGNED_BYTE, 4, 1};
const GlPlaneFormat kLuma = {GL_R8, GL_RED, GL_UNSIGNED_BYTE, 1, 1};
const GlPlaneFormat kChroma = {GL_R8, GL_RED, GL_UNSIGNED_BYTE, 1, 2};
const GlPlaneFormat kChromaPairs = {GL_RG8, GL_RG, GL_UNSIGNED_BYTE, 2, 2};
const GlPlaneFormat kCoordinates = {GL_RG32F, GL_RG, GL_FLOAT, 8, 1};
} // namespace

int GlTextureFormats::planeCount(int kind)
{
    switch (kind) {
    case GL_KIND_BGRA:
    case GL_KIND_RGBA:
    case GL_KIND_FLOAT_MAP:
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

int64_t GlTextureFormats::pictureBytes(int kind, int width, int height)
{
    int64_t bytes = 0;
    for (int i = 0; i < planeCount(kind); ++i) {
        const GlPlaneFormat* p = plane(kind, i);
        bytes += int64_t(planeSize(kind, i, width)) * planeSize(kind, i, height) * p->bytesPerTexel;
    }
    return bytes;
}
