#include "paint/GlxConnection.h"

#include "paint/GlPaintLog.h"

#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

namespace {
// An X server resets when its last client leaves and turns away the
// connections that arrive meanwhile: a refused connection is tried again.
constexpr int kConnectAttempts = 10;
constexpr auto kConnectRetryWait = std::chrono::milliseconds(50);

// Errors of the requests of the calling thread since its last sync.
thread_local int t_xErrors = 0;

int logXError(Display* display, XErrorEvent* event)
{
    char text[256] = {};
    XGetErrorText(display, event->error_code, text, sizeof text);
    qCWarning(lcGlPaint).noquote() << QStringLiteral("X error %1 (%2), request %3.%4, resource 0x%5")
                                          .arg(int(event->error_code))
                                          .arg(QString::fromLocal8Bit(text))
                                          .arg(int(event->request_code))
                                          .arg(int(event->minor_code))
                                          .arg(qulonglong(event->resourceid), 0, 16);
    ++t_xErrors;
    return 0;
}

void installErrorHandler()
{
    static std::once_flag once;
    std::call_once(once, [] { XSetErrorHandler(&logXError); });
}

} // namespace

GlxConnection::~GlxConnection()
{
    close();
}

bool GlxConnection::open()
{
    if (m_display)
        return true;
    installErrorHandler();
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        m_lastError = "no X display (DISPLAY is not set)";
        return false;
    }
    for (int attempt = 0; attempt < kConnectAttempts && !m_display; ++attempt) {
        if (attempt > 0)
            std::this_thread::sleep_for(kConnectRetryWait);
        m_display = XOpenDisplay(nullptr);
    }
    if (!m_display) {
        m_lastError = "no X display (DISPLAY is \"" + std::string(qgetenv("DISPLAY").constData()) + "\")";
        return false;
    }
    int errorBase = 0, eventBase = 0;
    if (!glXQueryExtension(m_display, &errorBase, &eventBase)) {
        m_lastError = "the X display has no GLX extension";
        close();
        return false;
    }
    return true;
}

void GlxConnection::close()
{
    if (!m_display)
        return;
    if (m_colormap)
        XFreeColormap(m_display, m_colormap);
    m_colormap = 0;
    XCloseDisplay(m_display);
    m_display = nullptr;
}

void GlxConnection::abandon()
{
    m_display = nullptr;
    m_colormap = 0;
}

unsigned long GlxConnection::createHiddenWindow(int configId)
{
    if (!m_display)
        return 0;
    syncWithoutErrors();  // errors of earlier requests are not this window's
    GLXFBConfig config = frameBufferConfig(m_display, configId);
    XVisualInfo* visual = config ? glXGetVisualFromFBConfig(m_display, config) : nullptr;
    if (!visual) {
        m_lastError = "no visual for the frame-buffer configuration";
        return 0;
    }
    const Window root = RootWindow(m_display, visual->screen);
    if (!m_colormap)
        m_colormap = XCreateColormap(m_display, root, visual->visual, AllocNone);
    XSetWindowAttributes attributes{};
    attributes.colormap = m_colormap;
    attributes.border_pixel = 0;
    const Window window = XCreateWindow(m_display, root, 2, 2, 2, 2, 0, visual->depth, InputOutput, visual->visual,
                                        CWColormap | CWBorderPixel, &attributes);
    XFree(visual);
    if (!window || !syncWithoutErrors()) {
        m_lastError = "the hidden window could not be created";
        return 0;
    }
    XStoreName(m_display, window, "VevuDozo");
    XClassHint hint;
    char name[] = "CELLGLContextHideWindow";
    hint.res_name = name;
    hint.res_class = name;
    XSetClassHint(m_display, window, &hint);
    return window;
}

void GlxConnection::destroyWindow(unsigned long window)
{
    if (m_display && window) {
        XDestroyWindow(m_display, window);
        XSync(m_display, False);
    }
}

bool GlxConnection::windowGeometry(unsigned long window, int* width, int* height, unsigned long* visualId) const
{
    if (!m_display || !window)
        return false;
    XWindowAttributes attributes{};
    const int before = t_xErrors;
    const Status ok = XGetWindowAttributes(m_display, window, &attributes);
    if (!ok || t_xErrors != before)
        return false;
    if (width)
        *width = attributes.width;
    if (height)
        *height = attributes.height;
    if (visualId)
        *visualId = attributes.visual ? XVisualIDFromVisual(attributes.visual) : 0;
    return true;
}

bool GlxConnection::syncWithoutErrors() const
{
    if (!m_display)
        return false;
    XSync(m_display, False);
    const bool clean = t_xErrors == 0;
    t_xErrors = 0;
    return clean;
}

__GLXFBConfigRec* GlxConnection::frameBufferConfig(Display* display, int configId)
{
    const int attributes[] = {GLX_FBCONFIG_ID, configId, None};
    int count = 0;
    GLXFBConfig* configs = glXChooseFBConfig(display, DefaultScreen(display), attributes, &count);
    GLXFBConfig config = (configs && count > 0) ? configs[0] : nullptr;
    if (configs)
        XFree(configs);
    return config;
}
