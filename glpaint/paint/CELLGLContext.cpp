#include "paint/CELLGLContext.h"

#include "paint/GlErrorCheck.h"
#include "paint/GlPaintLog.h"
#include "paint/GlxConnection.h"

#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <atomic>
#include <map>
#include <mutex>

namespace {
std::mutex g_cacheMutex;
std::map<std::pair<unsigned long, int>, int> g_multisampleFormats;
std::map<unsigned long, int> g_ordinaryFormats;
std::atomic<int> g_multisampleQueries{0};
std::atomic<int> g_maxSamples{-1};
std::atomic<bool> g_loaderReady{false};
std::mutex g_loaderMutex;

int configId(Display* display, GLXFBConfig config)
{
    int id = -1;
    glXGetFBConfigAttrib(display, config, GLX_FBCONFIG_ID, &id);
    return id;
}

// The first configuration matching attributes (and visualId unless 0), or -1.
int findConfig(Display* display, const int* attributes, unsigned long visualId)
{
    int count = 0;
    GLXFBConfig* configs = glXChooseFBConfig(display, DefaultScreen(display), attributes, &count);
    int found = -1;
    for (int i = 0; configs && i < count && found < 0; ++i) {
        int visual = 0;
        glXGetFBConfigAttrib(display, configs[i], GLX_VISUAL_ID, &visual);
        if (visual != 0 && (visualId == 0 || static_cast<unsigned long>(visual) == visualId))
            found = configId(display, configs[i]);
    }
    if (configs)
        XFree(configs);
    return found;
}

// GLEW is initialised once, the first time a context is current; a failure
// is tried again with the next context.
void initialiseLoader()
{
    if (g_loaderReady.load())
        return;
    std::lock_guard<std::mutex> lock(g_loaderMutex);
    if (g_loaderReady.load())
        return;
    glewExperimental = GL_TRUE;
    const GLenum result = glewInit();
    // glewInit may leave an error of its own probing behind.
    while (glGetError() != GL_NO_ERROR) {
    }
    if (result == GLEW_OK)
        g_loaderReady.store(true);
    else
        qCWarning(lcGlPaint) << "GLEW could not be initialised:" << reinterpret_cast<const char*>(glewGetErrorString(result));
}
} // namespace

CELLGLContext::~CELLGLContext()
{
    destroy();
}

int CELLGLContext::ordinaryFormat(Display* display, unsigned long visualId)
{
    if (!display)
        return -1;
    {
        std::lock_guard<std::mutex> lock(g_cacheMutex);
        auto it = g_ordinaryFormats.find(visualId);
        if (it != g_ordinaryFormats.end())
            return it->second;
    }
    const int full[] = {GLX_X_RENDERABLE, True, GLX_DRAWABLE_TYPE, GLX_WINDOW_BIT, GLX_RENDER_TYPE, GLX_RGBA_BIT,
                        GLX_RED_SIZE, 8, GLX_GREEN_SIZE, 8, GLX_BLUE_SIZE, 8, GLX_ALPHA_SIZE, 8, GLX_DEPTH_SIZE, 24,
                        GLX_DOUBLEBUFFER, True, None};
    int id = findConfig(display, full, visualId);
    if (id < 0 && visualId != 0) {
        // A window made by someone else may have a visual without alpha or depth.
        const int relaxed[] = {GLX_X_RENDERABLE, True, GLX_DRAWABLE_TYPE, GLX_WINDOW_BIT, GLX_RENDER_TYPE,
                               GLX_RGBA_BIT, GLX_RED_SIZE, 8, GLX_GREEN_SIZE, 8, GLX_BLUE_SIZE, 8, GLX_DOUBLEBUFFER,
                               True, None};
        id = findConfig(display, relaxed, visualId);
    }
    if (id >= 0) {
        std::lock_guard<std::mutex> lock(g_cacheMutex);
        g_ordinaryFormats[visualId] = id;
    }
    return id;
}

int CELLGLContext::chooseMultisampleFormat(Display* display, unsigned long visualId, int samples)
{
    if (samples <= 1 || !display)
        return -1;
    {
        std::lock_guard<std::mutex> lock(g_cacheMutex);
        auto it = g_multisampleFormats.find({visualId, samples});
        if (it != g_multisampleFormats.end())
            return it->second;
    }
    g_multisampleQueries.fetch_add(1);
    const int attributes[] = {GLX_X_RENDERABLE, True, GLX_DRAWABLE_TYPE, GLX_WINDOW_BIT, GLX_RENDER_TYPE,
                              GLX_RGBA_BIT, GLX_RED_SIZE, 8, GLX_GREEN_SIZE, 8, GLX_BLUE_SIZE, 8, GLX_DEPTH_SIZE, 24,
                              GLX_DOUBLEBUFFER, True, GLX_SAMPLE_BUFFERS, 1, GLX_SAMPLES, samples, None};
    const int id = findConfig(display, attributes, visualId);
    if (id >= 0) {
        std::lock_guard<std::mutex> lock(g_cacheMutex);
        g_multisampleFormats[{visualId, samples}] = id;
    }
    return id;
}

int CELLGLContext::multisampleQueries()
{
    return g_multisampleQueries.load();
}

bool CELLGLContext::create(Display* display, unsigned long window, int configIdentifier, const CELLGLContext* share)
{
    destroy();
    m_lastError.clear();
    if (!display || !window) {
        m_lastError = "no display or window";
        return false;
    }
    if (configIdentifier < 0) {
        XWindowAttributes attributes{};
        if (!XGetWindowAttributes(display, window, &attributes)) {
            m_lastError = "the window does not exist";
            return false;
        }
        configIdentifier = ordinaryFormat(display, XVisualIDFromVisual(attributes.visual));
    }
    GLXFBConfig config = configIdentifier >= 0 ? GlxConnection::frameBufferConfig(display, configIdentifier) : nullptr;
    if (!config) {
        m_lastError = "no frame-buffer configuration for the window";
        return false;
    }
    // A legacy context: the highest compatibility version the driver has.
    GLXContext context = glXCreateNewContext(display, config, GLX_RGBA_TYPE, share ? share->m_context : nullptr, True);
    XSync(display, False);
    if (!context) {
        m_lastError = "glXCreateNewContext failed";
        return false;
    }
    if (!glXMakeContextCurrent(display, window, window, context)) {
        glXDestroyContext(display, context);
        m_lastError = "glXMakeContextCurrent failed";
        return false;
    }
    initialiseLoader();
    m_display = display;
    m_window = window;
    m_context = context;
    return true;
}

bool CELLGLContext::makeCurrent() const
{
    if (!m_context)
        return false;
    if (glXGetCurrentContext() == m_context && glXGetCurrentDrawable() == m_window)
        return true;
    return glXMakeContextCurrent(m_display, m_window, m_window, m_context) == True;
}

bool CELLGLContext::isCurrent() const
{
    return m_context && glXGetCurrentContext() == m_context;
}

void CELLGLContext::release() const
{
    if (isCurrent())
        glXMakeContextCurrent(m_display, None, None, nullptr);
}

void CELLGLContext::destroy()
{
    if (!m_context)
        return;
    release();
    glXDestroyContext(m_display, m_context);
    m_context = nullptr;
    m_window = 0;
    m_display = nullptr;
}

void CELLGLContext::abandon()
{
    m_context = nullptr;
    m_window = 0;
    m_display = nullptr;
}

void CELLGLContext::swapBuffers() const
{
    if (m_context)
        glXSwapBuffers(m_display, m_window);
}

int CELLGLContext::maxSamples()
{
    if (g_maxSamples.load() < 0 && glXGetCurrentContext()) {
        GLint samples = 0;
        GL_CALL(glGetIntegerv(GL_MAX_SAMPLES, &samples));
        g_maxSamples.store(samples);
    }
    return std::max(0, g_maxSamples.load());
}

void CELLGLContext::setSwapInterval(bool on) const
{
    if (!m_context)
        return;
    // The swap-control entry points are extensions: looked up, never assumed.
    using SwapIntervalExt = void (*)(Display*, GLXDrawable, int);
    using SwapIntervalMesa = int (*)(unsigned int);
    const char* extensions = glXQueryExtensionsString(m_display, DefaultScreen(m_display));
    const std::string names = extensions ? extensions : "";
    if (names.find("GLX_EXT_swap_control") != std::string::npos) {
        if (auto f = reinterpret_cast<SwapIntervalExt>(
                glXGetProcAddressARB(reinterpret_cast<const GLubyte*>("glXSwapIntervalEXT"))))
            f(m_display, m_window, on ? 1 : 0);
    } else if (names.find("GLX_MESA_swap_control") != std::string::npos) {
        if (auto f = reinterpret_cast<SwapIntervalMesa>(
                glXGetProcAddressARB(reinterpret_cast<const GLubyte*>("glXSwapIntervalMESA"))))
            f(on ? 1u : 0u);
    }
}
