#include "engine/OvGlPaintLibrary.h"

#include "engine/OvPngWriter.h"
#include "engine/PlayerCoreLog.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include <dlfcn.h>

OvGlPaintLibrary& OvGlPaintLibrary::instance()
{
    // Never destroyed: the render thread asks it while the process exits.
    static OvGlPaintLibrary& library = *new OvGlPaintLibrary;
    return library;
}

QString OvGlPaintLibrary::defaultPath() const
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<const void*>(&OvGlPaintLibrary::instance), &info) && info.dli_fname)
        return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath() + QStringLiteral("/libGlPaint.so");
    return QStringLiteral("libGlPaint.so");
}

void OvGlPaintLibrary::setPath(const QString& path)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    unload();
    m_path = path;
}

void OvGlPaintLibrary::unload()
{
    // Renderers made by the library keep its code in use: it stays mapped.
    m_handle = nullptr;
    m_create = nullptr;
    m_registerPicture = nullptr;
    m_registerPixels = nullptr;
    m_drawCount = nullptr;
    m_windowClientSize = nullptr;
    m_tried = false;
    m_available = false;
    m_reason.clear();
}

bool OvGlPaintLibrary::load()
{
    if (m_tried)
        return m_available;
    m_tried = true;
    const QString path = m_path.isEmpty() ? defaultPath() : m_path;
    m_handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!m_handle) {
        const char* error = dlerror();
        m_reason = QStringLiteral("%1 cannot be loaded: %2").arg(path, QString::fromLocal8Bit(error ? error : "?"));
        return false;
    }
    m_create = reinterpret_cast<CreateRender>(dlsym(m_handle, "glCreateRender"));
    m_registerPicture = reinterpret_cast<RegisterPicture>(dlsym(m_handle, "glRegisterPictureResource"));
    m_registerPixels = reinterpret_cast<RegisterPixels>(dlsym(m_handle, "glRegisterPicturePixels"));
    m_drawCount = reinterpret_cast<DrawCount>(dlsym(m_handle, "glDrawCount"));
    m_windowClientSize = reinterpret_cast<WindowClientSize>(dlsym(m_handle, "glWindowClientSize"));
    auto probe = reinterpret_cast<ProbeContext>(dlsym(m_handle, "glProbeContext"));
    if (!m_create || !probe) {
        m_reason = path + QStringLiteral(" lacks glCreateRender or glProbeContext");
        return false;
    }
    char why[512] = {};
    if (probe(why, sizeof why) != 1) {
        m_reason = QString::fromUtf8(why);
        return false;
    }
    for (const Picture& p : m_pictures)
        handOn(p);
    m_available = true;
    return true;
}

bool OvGlPaintLibrary::available(QString* reason)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const bool ok = load();
    if (reason)
        *reason = m_reason;
    return ok;
}

std::shared_ptr<IVideoRender> OvGlPaintLibrary::createRenderer()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!load())
        return nullptr;
    IVideoRender* renderer = m_create();
    return std::shared_ptr<IVideoRender>(renderer);
}

void OvGlPaintLibrary::registerPicture(void* module, int32_t resource, const QByteArray& picture)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    keep({module, resource, picture, nullptr});
}

void OvGlPaintLibrary::registerDrawing(void* module, int32_t resource, std::function<QImage()> draw)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    keep({module, resource, QByteArray(), std::move(draw)});
}

void OvGlPaintLibrary::keep(Picture picture)
{
    auto same = [&](const Picture& p) { return p.module == picture.module && p.resource == picture.resource; };
    m_pictures.erase(std::remove_if(m_pictures.begin(), m_pictures.end(), same), m_pictures.end());
    m_pictures.push_back(std::move(picture));
    if (m_available)
        handOn(m_pictures.back());
}

void OvGlPaintLibrary::handOn(const Picture& p)
{
    if (!p.draw) {
        if (m_registerPicture)
            m_registerPicture(p.module, p.resource, reinterpret_cast<const uint8_t*>(p.bytes.constData()),
                              size_t(p.bytes.size()));
    } else if (m_registerPixels) {
        const QImage rgba = p.draw().convertToFormat(QImage::Format_RGBA8888);
        m_registerPixels(p.module, p.resource, rgba.constBits(), rgba.width(), rgba.height(),
                         int32_t(rgba.bytesPerLine()));
    } else if (m_registerPicture) {
        // A library without the pixel entry still takes the picture as a file.
        const QByteArray png = OvPngWriter::encode(p.draw());
        m_registerPicture(p.module, p.resource, reinterpret_cast<const uint8_t*>(png.constData()), size_t(png.size()));
    }
}

uint32_t OvGlPaintLibrary::drawCount()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_available && m_drawCount ? m_drawCount() : 0;
}

bool OvGlPaintLibrary::windowClientSize(HWND window, int32_t* width, int32_t* height)
{
    WindowClientSize query = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        query = m_available ? m_windowClientSize : nullptr;
    }
    return query && query(window, width, height) == 1;
}
