// Textures of the OpenGL renderer: creation, pictures, frame upload and
// release.
#include "paint/COpenGlPaint.h"

#include "paint/GlErrorCheck.h"
#include "paint/GlPictureDecoder.h"
#include "paint/GlPictureResources.h"
#include "paint/GlTextureFormats.h"

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/pixfmt.h>
}


#include <QFile>
#include <QString>

#include <algorithm>
#include <cstring>

namespace {
// Picture files above this size are not read into memory.
constexpr qint64 kLargestPictureFile = 512LL * 1024 * 1024;
} // namespace

GlTextureRecord* COpenGlPaint::texture(RenderObjectId id)
{
    auto it = m_textures.find(id);
    return it == m_textures.end() ? nullptr : &it->second;
}

const GlTextureRecord* COpenGlPaint::textureRecord(RenderObjectId id) const
{
    auto it = m_textures.find(id);
    return it == m_textures.end() ? nullptr : &it->second;
}

bool COpenGlPaint::makeStorage(GlTextureRecord& record, int kind, int width, int height)
{
    deleteStorage(record);
    const int planes = GlTextureFormats::planeCount(kind);
    if (planes == 0 || width < 1 || height < 1)
        return false;
    if (width > m_maxTextureSize || height > m_maxTextureSize) {
        m_log.warnOnce("size", std::to_string(width) + "x" + std::to_string(height),
                       "GlPaint: a picture of " + std::to_string(width) + " x " + std::to_string(height)
                           + " is larger than the largest texture (" + std::to_string(m_maxTextureSize) + ")");
        return false;
    }
    GL_CALL(glGenTextures(planes, record.textures));
    for (int i = 0; i < planes; ++i) {
        const GlPlaneFormat* p = GlTextureFormats::plane(kind, i);
        GL_CALL(glBindTexture(GL_TEXTURE_2D, record.textures[i]));
        GL_CALL(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR));
        GL_CALL(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR));
        GL_CALL(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE));
        GL_CALL(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE));
        GL_CALL(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0));
        const int planeWidth = GlTextureFormats::planeSize(kind, i, width);
        const int planeHeight = GlTextureFormats::planeSize(kind, i, height);
        if (p->storedAsUploaded)
            GL_CALL(glTexImage2D(GL_TEXTURE_2D, 0, GLint(p->internalFormat), planeWidth, planeHeight, 0, p->format,
                                 p->type, nullptr));
        else
            GL_CALL(glTexStorage2D(GL_TEXTURE_2D, 1, p->internalFormat, planeWidth, planeHeight));
    }
    GL_CALL(glBindTexture(GL_TEXTURE_2D, 0));
    record.kind = kind;
    record.storageWidth = width;
    record.storageHeight = height;
    if (planes > 1 && record.renderTarget == 1)
        record.renderTarget = 2;
    return true;
}

void COpenGlPaint::deleteStorage(GlTextureRecord& record)
{
    dropMemoryCopy(record, true);
    const int planes = record.planeCount();
    if (planes > 0)
        GL_CALL(glDeleteTextures(planes, record.textures));
    std::fill(std::begin(record.textures), std::end(record.textures), 0u);
    record.kind = GL_KIND_NONE;
    record.storageWidth = record.storageHeight = 0;
}

void COpenGlPaint::dropMemoryCopy(GlTextureRecord& record, bool freeBytes)
{
    // Only the render thread sets a copy, and a reader holds only a set one.
    if (record.hasMemoryCopy) {
        std::unique_lock<std::mutex> lock(m_copyMutex);
        m_copyReadersDone.wait(lock, [&] { return record.copyReaders == 0; });
        record.hasMemoryCopy = false;
    }
    if (freeBytes)
        record.memoryCopy = std::vector<uint8_t>();
}

bool COpenGlPaint::CreateTexture(int32_t width, int32_t height, int32_t renderTarget, int32_t kind,
                                 RenderObjectId* id)
{
    if (width < 1 || height < 1 || !id || !onRenderThread("CreateTexture"))
        return false;
    if (kind != GL_KIND_NONE && GlTextureFormats::planeCount(kind) == 0)
        return false;
    drainDeferredReleases();
    GlTextureRecord record;
    record.width = std::min<int32_t>(width, m_maxTextureSize);
    record.height = std::min<int32_t>(height, m_maxTextureSize);
    record.renderTarget = renderTarget;
    if (kind != GL_KIND_NONE && !makeStorage(record, kind, record.width, record.height))
        return false;
    qCDebug(lcGlPaint, "CreateTexture: %u", record.textures[0]);
    std::lock_guard<std::mutex> lock(m_copyMutex);
    *id = ++m_textureCounter;
    m_textures.emplace(*id, std::move(record));
    return true;
}

bool COpenGlPaint::createPictureTexture(const std::vector<uint8_t>& encoded, RenderObjectId* id)
{
    GlPictureDecoder::Picture picture;
    if (!GlPictureDecoder::decode(encoded.data(), encoded.size(), m_maxTextureSize, &picture))
        return false;
    return createPictureTexture(picture, id);
}

bool COpenGlPaint::createPictureTexture(const GlPictureDecoder::Picture& picture, RenderObjectId* id)
{
    RenderObjectId created = 0;
    bool ok = CreateTexture(picture.width, picture.height, 2, GL_KIND_RGBA, &created);
    if (ok) {
        AVFrame* frame = av_frame_alloc();
        ok = frame != nullptr;
        if (frame) {
            frame->format = AV_PIX_FMT_RGBA;
            frame->width = picture.width;
            frame->height = picture.height;
            // The upload only reads the rows.
            frame->data[0] = const_cast<uint8_t*>(picture.rgba.data());
            frame->linesize[0] = picture.width * 4;
            ok = UpdateTexture(frame, 0, nullptr, created) == 0;
            av_frame_free(&frame);
        }
        if (!ok)
            ReleaseTexture(created);
    }
    if (ok)
        *id = created;
    return ok;
}

bool COpenGlPaint::CreateTextureFromResource(int32_t, int32_t, void* module, int32_t resource, RenderObjectId* id)
{
    if (!id || !onRenderThread("CreateTextureFromResource"))
        return false;
    const auto picture = GlPictureResources::picture(module, resource, m_maxTextureSize);
    return picture && createPictureTexture(*picture, id);
}

bool COpenGlPaint::CreateTextureFromFile(int32_t, int32_t, const wchar_t* path, RenderObjectId* id)
{
    if (!path || !id || !onRenderThread("CreateTextureFromFile"))
        return false;
    QFile file(QString::fromWCharArray(path));
    if (!file.open(QIODevice::ReadOnly) || file.size() <= 0 || file.size() > kLargestPictureFile)
        return false;
    const QByteArray data = file.readAll();
    return createPictureTexture(std::vector<uint8_t>(data.begin(), data.end()), id);
}

bool COpenGlPaint::ReleaseTexture(RenderObjectId id)
{
    if (m_main.isValid() && std::this_thread::get_id() != m_owner) {
        // GL objects are deleted on the render thread: at its next create or present.
        std::lock_guard<std::mutex> lock(m_deferredMutex);
        m_deferredReleases.push_back(id);
        return true;
    }
    auto it = m_textures.find(id);
    if (it == m_textures.end())
        return false;
    if (m_targetKind == RENDER_TARGET_TEXTURE && m_targetId == id) {
        m_targetKind = 0;
        m_targetId = 0;
        if (m_main.makeCurrent())
            GL_CALL(glBindFramebuffer(GL_FRAMEBUFFER, 0));
    }
    // Names are deleted in a context of this renderer (another renderer on
    // this thread may have made its own current).
    if (m_main.isValid() && (ownsCurrentContext() || makeTargetCurrent()))
        deleteStorage(it->second);
    dropMemoryCopy(it->second, true);
    std::lock_guard<std::mutex> lock(m_copyMutex);
    m_textures.erase(it);
    return true;
}

void COpenGlPaint::drainDeferredReleases()
{
    std::vector<RenderObjectId> queued;
    {
        std::lock_guard<std::mutex> lock(m_deferredMutex);
        queued.swap(m_deferredReleases);
    }
    for (RenderObjectId id : queued)
        ReleaseTexture(id);
}

bool COpenGlPaint::GetTextureSize(RenderObjectId id, int32_t* width, int32_t* height)
{
    std::unique_lock<std::mutex> lock(m_copyMutex, std::defer_lock);
    if (offRenderThread())
        lock.lock();
    const GlTextureRecord* record = texture(id);
    if (!record)
        return false;
    if (width)
        *width = record->width;
    if (height)
        *height = record->height;
    return true;
}

int32_t COpenGlPaint::GetTextureFormat(RenderObjectId)
{
    return 1;
}

int32_t COpenGlPaint::UpdateTexture(AVFrame* frame, RenderObjectId, const TextureUploadParams*, RenderObjectId id)
{
    if (!frame)
        return -1;
    const int kind = GlTextureFormats::kindForPixelFormat(frame->format);
    if (kind < 0)
        return -1;  // a graphics-card surface: nothing to upload on this platform
    if (kind == 0 || (GlTextureFormats::isCompressed(kind) && !m_s3tc.load()))
        return 1;
    GlTextureRecord* record = texture(id);
    if (!record || frame->width <= 0 || frame->height <= 0 || !onRenderThread("UpdateTexture"))
        return -1;
    for (int i = 0; i < GlTextureFormats::planeCount(kind); ++i)
        if (!frame->data[i] || frame->linesize[i] == 0)
            return -1;
    // A frame of another kind or size than the storage gets storage of its own.
    if (record->kind != kind || record->storageWidth != frame->width || record->storageHeight != frame->height) {
        if (!makeStorage(*record, kind, frame->width, frame->height))
            return -1;
    }
    if (frame->sample_aspect_ratio.num > 0 && frame->sample_aspect_ratio.den > 0)
        record->pixelAspect = float(frame->sample_aspect_ratio.num) / float(frame->sample_aspect_ratio.den);
    return uploadFrame(*record, *frame, kind);
}

int32_t COpenGlPaint::uploadBlocks(GlTextureRecord& record, const AVFrame& frame, int kind)
{
    const GlPlaneFormat* p = GlTextureFormats::plane(kind, 0);
    const int blocksWide = (frame.width + 3) / 4, blockRows = (frame.height + 3) / 4;
    const int rowBytes = blocksWide * p->blockBytes;
    const int stride = frame.linesize[0];
    if (stride < rowBytes)
        return -1;
    GL_CALL(glBindTexture(GL_TEXTURE_2D, record.textures[0]));
    if (stride == rowBytes) {
        GL_CALL(glCompressedTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, frame.width, frame.height, p->internalFormat,
                                          rowBytes * blockRows, frame.data[0]));
    } else {
        // Padded rows go one row of blocks at a time.
        for (int row = 0; row < blockRows; ++row)
            GL_CALL(glCompressedTexSubImage2D(GL_TEXTURE_2D, 0, 0, row * 4, frame.width,
                                              std::min(4, frame.height - row * 4), p->internalFormat, rowBytes,
                                              frame.data[0] + ptrdiff_t(row) * stride));
    }
    GL_CALL(glBindTexture(GL_TEXTURE_2D, 0));
    record.drawnInto = false;
    dropMemoryCopy(record, false);
    return 0;
}

int32_t COpenGlPaint::uploadFrame(GlTextureRecord& record, const AVFrame& frame, int kind)
{
    if (GlTextureFormats::isCompressed(kind))
        return uploadBlocks(record, frame, kind);
    GL_CALL(glPixelStorei(GL_UNPACK_ALIGNMENT, 1));
    for (int i = 0; i < GlTextureFormats::planeCount(kind); ++i) {
        const GlPlaneFormat* p = GlTextureFormats::plane(kind, i);
        const int width = GlTextureFormats::planeSize(kind, i, frame.width);
        const int height = GlTextureFormats::planeSize(kind, i, frame.height);
        const int stride = frame.linesize[i];
        GL_CALL(glBindTexture(GL_TEXTURE_2D, record.textures[i]));
        if (stride > 0 && stride % p->bytesPerTexel == 0 && stride / p->bytesPerTexel >= width) {
            // The decoder's rows are read in place: no copy on the CPU.
            GL_CALL(glPixelStorei(GL_UNPACK_ROW_LENGTH, stride / p->bytesPerTexel));
            GL_CALL(glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, p->format, p->type, frame.data[i]));
        } else if (std::abs(stride) >= width * p->bytesPerTexel) {
            // Bottom-up frames (negative line size) go row by row.
            GL_CALL(glPixelStorei(GL_UNPACK_ROW_LENGTH, 0));
            for (int row = 0; row < height; ++row)
                GL_CALL(glTexSubImage2D(GL_TEXTURE_2D, 0, 0, row, width, 1, p->format, p->type,
                                        frame.data[i] + ptrdiff_t(row) * stride));
        } else {
            GL_CALL(glPixelStorei(GL_UNPACK_ROW_LENGTH, 0));
            GL_CALL(glBindTexture(GL_TEXTURE_2D, 0));
            return -1;
        }
    }
    GL_CALL(glPixelStorei(GL_UNPACK_ROW_LENGTH, 0));
    GL_CALL(glBindTexture(GL_TEXTURE_2D, 0));
    record.drawnInto = false;
    dropMemoryCopy(record, false);
    return 0;
}

bool COpenGlPaint::attachToFramebuffer(GLuint framebuffer, const GlTextureRecord& record)
{
    if (record.textures[0] == 0 || record.planeCount() != 1)
        return false;
    GL_CALL(glBindFramebuffer(GL_FRAMEBUFFER, framebuffer));
    GL_CALL(glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, record.textures[0], 0));
    const GLenum status = GL_VALUE(glCheckFramebufferStatus(GL_FRAMEBUFFER));
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        m_log.warnOnce("framebuffer", std::to_string(status),
                       "GlPaint: a texture cannot be drawn into (framebuffer status " + std::to_string(status) + ")");
        GL_CALL(glBindFramebuffer(GL_FRAMEBUFFER, 0));
        return false;
    }
    return true;
}

bool COpenGlPaint::TextureTotals(uint64_t* count, uint64_t* bytes)
{
    if (!count || !bytes || !onRenderThread("TextureTotals"))
        return false;
    uint64_t total = 0;
    for (const auto& entry : m_textures) {
        const GlTextureRecord& record = entry.second;
        if (record.kind != GL_KIND_NONE)
            total += uint64_t(GlTextureFormats::pictureBytes(record.kind, record.storageWidth, record.storageHeight));
        total += record.memoryCopy.capacity();
    }
    *count = m_textures.size();
    *bytes = total;
    return true;
}
