#pragma once
// The layout of each texture kind: how many GL textures (planes) it has,
// their formats and sizes, which decoded pixel formats upload into which
// kind, and the byte layout of a whole picture of the kind in memory.
#include <GL/glew.h>

#include <cstdint>

struct GlPlaneFormat {
    GLenum internalFormat;
    GLenum format;  // of the uploaded and read-back bytes
    GLenum type;
    int bytesPerTexel;
    int divisor;  // plane size = ceil(picture size / divisor)
    int blockBytes = 0;  // of a 4 x 4 block of a compressed plane; 0: uncompressed
    // Allocated with the pixel format of its bytes and an unsized internal
    // format, so that the driver keeps the texels in that order (see the
    // BGRA kind); otherwise allocated as internalFormat.
    bool storedAsUploaded = false;
};

class GlTextureFormats {
public:
    static int planeCount(int kind);
    // Null for a kind without storage or a plane it does not have.
    static const GlPlaneFormat* plane(int kind, int index);
    static int planeSize(int kind, int index, int pictureSize);
    // The kind a decoded frame of this pixel format uploads into: 0 for a
    // format the renderer does not upload, -1 for a graphics-card surface.
    static int kindForPixelFormat(int pixelFormat);
    // Kinds held compressed on the graphics card (uploaded as blocks, read
    // back decompressed).
    static bool isCompressed(int kind);
    // Bytes of a width x height picture of the kind: its planes one after
    // the other, rows packed.
    static int64_t pictureBytes(int kind, int width, int height);
};
