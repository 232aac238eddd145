#pragma once
// One texture of the OpenGL renderer: the size it was made with, its kind
// (how many GL textures hold the picture and how they are sampled), the GL
// textures, and the memory copy made by DownloadTexture.
//
// Every GL texture holds its picture with the top row first (row 0), whether
// it was uploaded or drawn into: texture targets are drawn with a projection
// that puts the top of the picture at row 0.
#include <GL/glew.h>

#include <cstdint>
#include <vector>

// Kinds of texture records (the kind number is what the programs sample by).
enum GlTextureKind : int32_t {
    GL_KIND_NONE = 0,      // no storage yet: the first upload decides
    GL_KIND_BGRA = 1,      // one RGBA8 texture, uploaded in BGRA order
    GL_KIND_RGBA = 2,      // one RGBA8 texture
    GL_KIND_YUV420 = 3,    // three one-channel planes: Y, U and V
    GL_KIND_NV12 = 7,      // a one-channel Y plane and a two-channel UV plane
    GL_KIND_DXT1 = 9,      // one DXT1 (S3TC) texture, handed on compressed by the decoder
    GL_KIND_YCOCG_DXT5 = 10, // one DXT5 texture of scaled YCoCg, turned into RGB when sampled
    GL_KIND_DXT5 = 12,     // one DXT5 (S3TC) texture
    GL_KIND_FLOAT_MAP = 11 // one two-channel float texture of sampling coordinates
};

struct GlTextureRecord {
    GLuint textures[4] = {0, 0, 0, 0};
    int32_t width = 0;   // as created; source rectangles are measured in these
    int32_t height = 0;
    int32_t storageWidth = 0;  // of the first plane, as the last upload made it
    int32_t storageHeight = 0;
    int32_t renderTarget = 0;  // 1: may be drawn into; multi-plane kinds turn 1 into 2
    int32_t kind = GL_KIND_NONE;
    float pixelAspect = 1.0f;  // of the last uploaded frame
    bool drawnInto = false;
    std::vector<uint8_t> memoryCopy;  // the picture in the kind's layout, top row first
    bool hasMemoryCopy = false;
    int copyReaders = 0;  // reads of the memory copy from other threads now running

    int planeCount() const
    {
        int n = 0;
        while (n < 4 && textures[n] != 0)
            ++n;
        return n;
    }
};
