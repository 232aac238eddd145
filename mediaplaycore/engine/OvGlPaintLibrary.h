#pragma once
// GlPaint as the player core reaches it: libGlPaint.so, loaded by name from
// the folder of the player core library the first time the OpenGL renderer
// is asked for, and asked once whether a GL context can be made on this
// display. Pictures registered for the renderers are handed on to it.
#include "interfaces/IVideoRender.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class OvGlPaintLibrary {
public:
    static OvGlPaintLibrary& instance();

    // The library file to load; empty: libGlPaint.so beside this library.
    // Forgets an earlier answer (tests make GlPaint unavailable this way).
    void setPath(const QString& path);
    // True when the library loads and can draw here; else why not.
    bool available(QString* reason = nullptr);
    // A new OpenGL renderer, or null when GlPaint is not available.
    std::shared_ptr<IVideoRender> createRenderer();
    void registerPicture(void* module, int32_t resource, const QByteArray& picture);
    // Kept as the drawing: GlPaint gets the pixels drawn when it loads (or at
    // once when loaded), and no copy of them stays here.
    void registerDrawing(void* module, int32_t resource, std::function<QImage()> draw);
    uint32_t drawCount();
    // The client size of an X window, asked through GlPaint's own connection.
    bool windowClientSize(HWND window, int32_t* width, int32_t* height);

private:
    OvGlPaintLibrary() = default;
    bool load();  // under m_mutex
    void unload();
    QString defaultPath() const;

    using CreateRender = IVideoRender* (*)();
    using RegisterPicture = void (*)(const void*, int32_t, const uint8_t*, size_t);
    using RegisterPixels = void (*)(const void*, int32_t, const uint8_t*, int32_t, int32_t, int32_t);
    using ProbeContext = int (*)(char*, int);
    using DrawCount = uint32_t (*)();
    using WindowClientSize = int (*)(uintptr_t, int32_t*, int32_t*);

    std::mutex m_mutex;
    QString m_path;
    bool m_tried = false;
    bool m_available = false;
    QString m_reason;
    void* m_handle = nullptr;
    CreateRender m_create = nullptr;
    RegisterPicture m_registerPicture = nullptr;
    RegisterPixels m_registerPixels = nullptr;
    DrawCount m_drawCount = nullptr;
    WindowClientSize m_windowClientSize = nullptr;
    // An encoded file, or (when draw is set) a picture drawn in the process.
    struct Picture {
        void* module;
        int32_t resource;
        QByteArray bytes;
        std::function<QImage()> draw;
    };
    void keep(Picture picture);  // under m_mutex
    void handOn(const Picture& picture);  // under m_mutex, once loaded
    std::vector<Picture> m_pictures;
};
