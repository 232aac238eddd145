// Texture copies, window capture, memory copies, read-back and saving of the
// OpenGL renderer.
#include "paint/COpenGlPaint.h"

#include "paint/GlErrorCheck.h"
#include "paint/GlJpegFile.h"
#include "paint/GlTextureFormats.h"

// A private copy, as in the picture decoder: libsixel exports its own.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <QFile>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

uint8_t clampByte(double v)
{
    return uint8_t(std::lround(std::clamp(v, 0.0, 255.0)));
}

// One saved pixel from 8-bit Y, U and V (the JPEG matrix, full range).
void yuvToRgba(int y, int u, int v, uint8_t* out)
{
    out[0] = clampByte(y + 1.402 * (v - 128));
    out[1] = clampByte(y - 0.34413 * (u - 128) - 0.71414 * (v - 128));
    out[2] = clampByte(y + 1.772 * (u - 128));
    out[3] = 255;
}

struct PlaneRect {
    int x, y, width, height;
};

// The part of plane index that holds the picture rectangle.
PlaneRect planeRect(int kind, int index, int x, int y, int width, int height)
{
    const GlPlaneFormat* p = GlTextureFormats::plane(kind, index);
    const int d = p ? p->divisor : 1;
    return {x / d, y / d, (width + d - 1) / d, (height + d - 1) / d};
}

// Scaled YCoCg texels (Co, Cg, scale, Y) become RGBA, as the programs sample them.
void scaledYCoCgToRgba(uint8_t* texels, size_t count)
{
    auto clamp = [](int v) { return uint8_t(std::min(255, std::max(0, v))); };
    for (size_t i = 0; i < count; ++i) {
        uint8_t* t = texels + 4 * i;
        const int scale = t[2] / 8 + 1;  // the blue channel's steps of 8
        const int co = (t[0] - 128) / scale, cg = (t[1] - 128) / scale, y = t[3];
        t[0] = clamp(y + co - cg);
        t[1] = clamp(y + cg);
        t[2] = clamp(y - co - cg);
        t[3] = 255;
    }
}

// A compressed texture cannot be attached for reading: the whole level is
// decompressed by the driver and the rectangle taken from it.
bool readCompressedRect(const GlTextureRecord& record, int x, int y, int width, int height, int planeWidth,
                        int planeHeight, uint8_t* out)
{
    std::vector<uint8_t> whole(size_t(planeWidth) * planeHeight * 4);
    GL_CALL(glPixelStorei(GL_PACK_ALIGNMENT, 1));
    GL_CALL(glPixelStorei(GL_PACK_ROW_LENGTH, 0));
    GL_CALL(glBindTexture(GL_TEXTURE_2D, record.textures[0]));
    GL_CALL(glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, whole.data()));
    GL_CALL(glBindTexture(GL_TEXTURE_2D, 0));
    for (int row = 0; row < height; ++row)
        std::memcpy(out + size_t(row) * width * 4, whole.data() + (size_t(y + row) * planeWidth + x) * 4,
                    size_t(width) * 4);
    if (record.kind == GL_KIND_YCOCG_DXT5)
        scaledYCoCgToRgba(out, size_t(width) * height);
    return true;
}

// Reads a rectangle of one plane, top row first, in the plane's own byte
// order: from the memory copy when the texture has a current one, else from
// the graphics card (main context current).
bool readPlaneRect(const GlTextureRecord& record, int index, const PlaneRect& r, GLuint framebuffer,
                          uint8_t* out)
{
    const GlPlaneFormat* p = GlTextureFormats::plane(record.kind, index);
    if (!p)
        return false;
    const int planeWidth = GlTextureFormats::planeSize(record.kind, index, record.storageWidth);
    const int planeHeight = GlTextureFormats::planeSize(record.kind, index, record.storageHeight);
    const int width = std::min(r.width, planeWidth - r.x), height = std::min(r.height, planeHeight - r.y);
    if (width <= 0 || height <= 0)
        return false;
    const size_t rowBytes = size_t(width) * p->bytesPerTexel;
    if (record.hasMemoryCopy) {
        size_t offset = 0;
        for (int i = 0; i < index; ++i)
            offset += size_t(GlTextureFormats::planeSize(record.kind, i, record.storageWidth))
                * GlTextureFormats::planeSize(record.kind, i, record.storageHeight)
                * GlTextureFormats::plane(record.kind, i)->bytesPerTexel;
        const size_t planeRow = size_t(planeWidth) * p->bytesPerTexel;
        for (int row = 0; row < height; ++row)
            std::memcpy(out + row * rowBytes,
                        record.memoryCopy.data() + offset + (size_t(r.y) + row) * planeRow
                            + size_t(r.x) * p->bytesPerTexel,
                        rowBytes);
        return true;
    }
    if (p->blockBytes > 0)
        return readCompressedRect(record, r.x, r.y, width, height, planeWidth, planeHeight, out);
    GL_CALL(glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer));
    GL_CALL(glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, record.textures[index], 0));
    GL_CALL(glReadBuffer(GL_COLOR_ATTACHMENT0));
    GL_CALL(glPixelStorei(GL_PACK_ALIGNMENT, 1));
    GL_CALL(glPixelStorei(GL_PACK_ROW_LENGTH, 0));
    GL_CALL(glReadPixels(r.x, r.y, width, height, p->format, p->type, out));
    GL_CALL(glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0));
    return true;
}

} // namespace

bool COpenGlPaint::readPlanes(const GlTextureRecord& record, std::vector<uint8_t>* bytes)
{
    const int64_t total = GlTextureFormats::pictureBytes(record.kind, record.storageWidth, record.storageHeight);
    if (total <= 0 || !m_main.makeCurrent())
        return false;
    // Every byte is read over; a buffer of the right size is reused as it stands.
    bytes->resize(size_t(total));
    size_t offset = 0;
    bool ok = true;
    for (int i = 0; i < GlTextureFormats::planeCount(record.kind) && ok; ++i) {
        const PlaneRect whole = planeRect(record.kind, i, 0, 0, record.storageWidth, record.storageHeight);
        ok = readPlaneRect(record, i, whole, m_fbo[1], bytes->data() + offset);
        offset += size_t(whole.width) * whole.height * GlTextureFormats::plane(record.kind, i)->bytesPerTexel;
    }
    makeTargetCurrent();
    return ok;
}

bool COpenGlPaint::DownloadTexture(RenderObjectId id)
{
    GlTextureRecord* record = texture(id);
    if (!record || !onRenderThread("DownloadTexture"))
        return false;
    dropMemoryCopy(*record, false);
    if (record->kind == GL_KIND_NONE) {
        record->memoryCopy.clear();
        return true;
    }
    // Outputs download every frame: the copy's storage is kept from one to the next.
    if (!readPlanes(*record, &record->memoryCopy)) {
        record->memoryCopy.clear();
        return false;
    }
    std::lock_guard<std::mutex> lock(m_copyMutex);
    record->hasMemoryCopy = true;
    return true;
}

bool COpenGlPaint::ReadTexture(RenderObjectId id, const int32_t* rect, void* buffer, int32_t layout,
                               int32_t* bufferSize)
{
    if (!bufferSize)
        return false;
    if (offRenderThread())
        return readMemoryCopy(id, rect, buffer, layout, bufferSize);
    GlTextureRecord* record = texture(id);
    if (!record || record->kind == GL_KIND_NONE || !onRenderThread("ReadTexture"))
        return false;
    return readRecord(*record, rect, buffer, layout, bufferSize);
}

bool COpenGlPaint::readMemoryCopy(RenderObjectId id, const int32_t* rect, void* buffer, int32_t layout,
                                  int32_t* bufferSize)
{
    GlTextureRecord* record = nullptr;
    bool copied = false;
    {
        std::lock_guard<std::mutex> lock(m_copyMutex);
        record = texture(id);
        if (!record)
            return false;
        copied = record->hasMemoryCopy && record->kind != GL_KIND_NONE;
        if (copied)
            ++record->copyReaders;
    }
    if (!copied) {
        m_log.warnOnce("thread", "ReadTexture",
                       "GlPaint: ReadTexture from a thread other than the render thread reads the texture's memory "
                       "copy, and this texture has none; call DownloadTexture on the render thread first");
        return false;
    }
    // The render thread leaves the copy and the record's size as they are
    // until the count is back to zero, so the bytes are read unlocked.
    const bool ok = readRecord(*record, rect, buffer, layout, bufferSize);
    {
        std::lock_guard<std::mutex> lock(m_copyMutex);
        --record->copyReaders;
    }
    m_copyReadersDone.notify_all();
    return ok;
}

bool COpenGlPaint::MapReadBack(RenderObjectId id, const uint8_t** bits, int32_t* pitch, int32_t* width,
                               int32_t* height)
{
    if (!bits || !pitch || !width || !height)
        return false;
    std::lock_guard<std::mutex> lock(m_copyMutex);
    GlTextureRecord* record = texture(id);
    const size_t bytes = record ? size_t(record->storageWidth) * size_t(record->storageHeight) * 4 : 0;
    if (!record || !record->hasMemoryCopy || record->kind != GL_KIND_BGRA || bytes == 0
        || record->memoryCopy.size() < bytes)
        return false;
    // As a reader of the copy: the render thread leaves it as it is until
    // the count is back to zero.
    ++record->copyReaders;
    *bits = record->memoryCopy.data();
    *pitch = record->storageWidth * 4;
    *width = record->storageWidth;
    *height = record->storageHeight;
    return true;
}

void COpenGlPaint::UnmapReadBack(RenderObjectId id)
{
    {
        std::lock_guard<std::mutex> lock(m_copyMutex);
        GlTextureRecord* record = texture(id);
        if (!record || record->copyReaders <= 0)
            return;
        --record->copyReaders;
    }
    m_copyReadersDone.notify_all();
}

bool COpenGlPaint::readRecord(const GlTextureRecord& record, const int32_t* rect, void* buffer, int32_t layout,
                              int32_t* bufferSize)
{
    int left = 0, top = 0, right = record.storageWidth, bottom = record.storageHeight;
    if (rect && (rect[0] != 0 || rect[2] != 0)) {
        left = rect[0];
        right = rect[2];
    }
    if (rect && (rect[1] != 0 || rect[3] != 0)) {
        top = rect[1];
        bottom = rect[3];
    }
    const int width = right - left, height = bottom - top;
    // The rectangle must lie inside the picture.
    if (width <= 0 || height <= 0 || left < 0 || top < 0 || right > record.storageWidth
        || bottom > record.storageHeight)
        return false;
    // Compressed textures read back decompressed, in RGBA order.
    const bool rgbaOrder = record.kind == GL_KIND_RGBA || GlTextureFormats::isCompressed(record.kind);
    const bool packed = record.kind == GL_KIND_BGRA || rgbaOrder;
    const int outBytesPerPixel = (layout == COLOR_DATA_BGR || layout == COLOR_DATA_RGB) ? 3 : 4;
    const int64_t needed = packed ? int64_t(width) * height * outBytesPerPixel
                                  : GlTextureFormats::pictureBytes(record.kind, width, height);
    if (needed > INT32_MAX)
        return false;
    if (!buffer) {
        *bufferSize = int32_t(needed);
        return true;
    }
    // Nothing is written past the caller's buffer.
    if (*bufferSize < needed)
        return false;
    if (!record.hasMemoryCopy && !m_main.makeCurrent())
        return false;
    auto* out = static_cast<uint8_t*>(buffer);
    bool ok = true;
    // Plane bytes are R G B A for kind 2 and B G R A for kind 1.
    const bool sameOrder = (layout == COLOR_DATA_RGBA) == rgbaOrder && outBytesPerPixel == 4;
    if (packed && sameOrder) {
        ok = readPlaneRect(record, 0, {left, top, width, height}, m_fbo[1], out);
    } else if (packed) {
        std::vector<uint8_t> pixels(size_t(width) * height * 4);
        ok = readPlaneRect(record, 0, {left, top, width, height}, m_fbo[1], pixels.data());
        const int r = rgbaOrder ? 0 : 2, b = 2 - r;
        for (size_t i = 0; ok && i < size_t(width) * height; ++i) {
            const uint8_t* p = pixels.data() + i * 4;
            uint8_t* o = out + i * outBytesPerPixel;
            switch (layout) {
            case COLOR_DATA_RGBA: o[0] = p[r], o[1] = p[1], o[2] = p[b], o[3] = p[3]; break;
            case COLOR_DATA_BGR: o[0] = p[b], o[1] = p[1], o[2] = p[r]; break;
            case COLOR_DATA_RGB: o[0] = p[r], o[1] = p[1], o[2] = p[b]; break;
            default: o[0] = p[b], o[1] = p[1], o[2] = p[r], o[3] = p[3]; break;
            }
        }
    } else {
        size_t offset = 0;
        for (int i = 0; ok && i < GlTextureFormats::planeCount(record.kind); ++i) {
            const PlaneRect part = planeRect(record.kind, i, left, top, width, height);
            ok = readPlaneRect(record, i, part, m_fbo[1], out + offset);
            offset += size_t(part.width) * part.height * GlTextureFormats::plane(record.kind, i)->bytesPerTexel;
        }
    }
    if (!record.hasMemoryCopy)
        makeTargetCurrent();
    if (ok)
        *bufferSize = int32_t(needed);
    return ok;
}

bool COpenGlPaint::SaveTextureToFile(RenderObjectId id, int32_t format, const PointRect* area, const wchar_t* path)
{
    GlTextureRecord* record = texture(id);
    if (!record || record->kind == GL_KIND_NONE || record->kind == GL_KIND_FLOAT_MAP || !path || (format != 0 && format != 1)
        || !onRenderThread("SaveTextureToFile"))
        return false;
    std::vector<uint8_t> planes;
    if (record->hasMemoryCopy)
        planes = record->memoryCopy;
    else if (!readPlanes(*record, &planes))
        return false;
    const int w = record->storageWidth, h = record->storageHeight;
    std::vector<uint8_t> rgba(size_t(w) * h * 4);
    if (record->kind == GL_KIND_BGRA || record->kind == GL_KIND_RGBA || GlTextureFormats::isCompressed(record->kind)) {
        const bool bgra = record->kind == GL_KIND_BGRA;
        for (size_t i = 0; i < size_t(w) * h; ++i) {
            const uint8_t* p = planes.data() + i * 4;
            uint8_t* o = rgba.data() + i * 4;
            o[0] = p[bgra ? 2 : 0], o[1] = p[1], o[2] = p[bgra ? 0 : 2], o[3] = p[3];
        }
    } else {
        const int cw = (w + 1) / 2, ch = (h + 1) / 2;
        const uint8_t* luma = planes.data();
        const uint8_t* chroma = luma + size_t(w) * h;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const size_t c = size_t(y / 2) * cw + size_t(x / 2);
                const int u = record->kind == GL_KIND_NV12 ? chroma[c * 2] : chroma[c];
                const int v = record->kind == GL_KIND_NV12 ? chroma[c * 2 + 1] : chroma[size_t(cw) * ch + c];
                yuvToRgba(luma[size_t(y) * w + x], u, v, rgba.data() + (size_t(y) * w + x) * 4);
            }
    }
    int x0 = 0, y0 = 0, x1 = w, y1 = h;
    if (area) {
        x0 = std::clamp(int(area->pt[0].x), 0, w);
        y0 = std::clamp(int(area->pt[0].y), 0, h);
        x1 = std::clamp(int(area->pt[3].x), 0, w);
        y1 = std::clamp(int(area->pt[3].y), 0, h);
        if (x1 <= x0 || y1 <= y0)
            return false;
    }
    const int outWidth = x1 - x0, outHeight = y1 - y0;
    const uint8_t* first = rgba.data() + (size_t(y0) * w + x0) * 4;
    const QByteArray file = QFile::encodeName(QString::fromWCharArray(path));
    if (format == 0)
        return stbi_write_png(file.constData(), outWidth, outHeight, 4, first, w * 4) != 0;
    return GlJpegFile::write(file.constData(), first, outWidth, outHeight, w * 4, 100);
}

bool COpenGlPaint::CopyTexture(RenderObjectId sourceId, RenderObjectId destId)
{
    if (sourceId == destId || !onRenderThread("CopyTexture"))
        return false;
    GlTextureRecord* source = texture(sourceId);
    GlTextureRecord* dest = texture(destId);
    if (!source || !dest || source->kind == GL_KIND_NONE)
        return false;
    if (dest->kind == GL_KIND_NONE && !makeStorage(*dest, source->kind, dest->width, dest->height))
        return false;
    // Only a texture of the same kind that holds the whole picture takes it.
    if (dest->kind != source->kind || dest->storageWidth < source->storageWidth
        || dest->storageHeight < source->storageHeight)
        return false;
    const int planes = GlTextureFormats::planeCount(source->kind);
    for (int i = 0; i < planes; ++i) {
        const int w = GlTextureFormats::planeSize(source->kind, i, source->storageWidth);
        const int h = GlTextureFormats::planeSize(source->kind, i, source->storageHeight);
        GL_CALL(glCopyImageSubData(source->textures[i], GL_TEXTURE_2D, 0, 0, 0, 0, dest->textures[i], GL_TEXTURE_2D,
                                   0, 0, 0, 0, w, h, 1));
    }
    dest->pixelAspect = source->pixelAspect;
    dropMemoryCopy(*dest, false);
    return true;
}

bool COpenGlPaint::CaptureDisplayTarget(RenderObjectId displayTarget, RenderObjectId textureId)
{
    SwapChain* chain = swapChain(displayTarget);
    GlTextureRecord* record = texture(textureId);
    if (!chain || !record || !onRenderThread("CaptureDisplayTarget"))
        return false;
    if (record->kind == GL_KIND_NONE && !makeStorage(*record, GL_KIND_BGRA, record->width, record->height))
        return false;
    if (record->planeCount() != 1 || !chain->context->makeCurrent()) {
        makeTargetCurrent();
        return false;
    }
    if (!chain->captureFramebuffer)
        GL_CALL(glGenFramebuffers(1, &chain->captureFramebuffer));
    GL_CALL(glBindFramebuffer(GL_DRAW_FRAMEBUFFER, chain->captureFramebuffer));
    GL_CALL(glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, record->textures[0], 0));
    GL_CALL(glBindFramebuffer(GL_READ_FRAMEBUFFER, 0));
    GL_CALL(glReadBuffer(GL_BACK));
    GL_CALL(glDisable(GL_SCISSOR_TEST));
    GL_CALL(glClearColor(0.0f, 0.0f, 0.0f, 1.0f));
    GL_CALL(glClear(GL_COLOR_BUFFER_BIT));
    // The window's picture keeps its aspect, top-left in the texture; the
    // window's bottom row (GL row 0) goes to the bottom of that area.
    const int tw = record->storageWidth, th = record->storageHeight;
    const double aspect = double(chain->width) / double(std::max(1, chain->height));
    int fw = tw, fh = th;
    if (aspect > double(tw) / double(th))
        fh = int(tw / aspect);
    else
        fw = int(th * aspect);
    GL_CALL(glBlitFramebuffer(0, 0, chain->width, chain->height, 0, fh, fw, 0, GL_COLOR_BUFFER_BIT, GL_LINEAR));
    GL_CALL(glBindFramebuffer(GL_FRAMEBUFFER, 0));
    GL_CALL(glFinish());
    dropMemoryCopy(*record, false);
    record->drawnInto = true;
    // The texture becomes the render target, as it would on the other renderer.
    if (!m_main.makeCurrent() || !attachToFramebuffer(m_fbo[0], *record)) {
        makeTargetCurrent();
        return false;
    }
    m_targetKind = RENDER_TARGET_TEXTURE;
    m_targetId = textureId;
    m_viewportSet = false;
    applyViewport();
    return true;
}
