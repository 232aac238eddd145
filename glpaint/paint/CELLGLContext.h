#pragma once
// One GL context drawing into one X window through GLX. The renderer keeps
// one on its hidden window and one per swap chain on the owner's window; the
// swap-chain contexts share their objects with the main one. A context is
// made current only by the thread that uses it (the render thread).
#include <string>

struct _XDisplay;
struct __GLXcontextRec;

class CELLGLContext {
public:
    CELLGLContext() = default;
    ~CELLGLContext();
    CELLGLContext(const CELLGLContext&) = delete;
    CELLGLContext& operator=(const CELLGLContext&) = delete;

    // Creates a context on window with the frame-buffer configuration
    // configId (-1: the ordinary configuration for the window's visual),
    // sharing the objects of share when given, and makes it current.
    // False leaves the wrapper empty.
    bool create(_XDisplay* display, unsigned long window, int configId, const CELLGLContext* share);
    bool makeCurrent() const;
    // Releases the context from the calling thread when it is current there.
    void release() const;
    void destroy();
    // Forgets the context without destroying it: for a context another
    // thread still holds current, which GLX frees only once it is released.
    void abandon();
    void swapBuffers() const;
    bool isValid() const { return m_context != nullptr; }
    bool isCurrent() const;
    unsigned long window() const { return m_window; }

    // The configuration for a window of visualId (0: any) with samples
    // samples, or -1 meaning the ordinary one; answers are cached per process.
    static int chooseMultisampleFormat(_XDisplay* display, unsigned long visualId, int samples);
    // The ordinary configuration: RGBA 8-8-8-8, depth 24, double buffered.
    static int ordinaryFormat(_XDisplay* display, unsigned long visualId);
    // GL_MAX_SAMPLES of the device, read once per process with a context current.
    static int maxSamples();
    // Swap interval of this context's window: 1 when on, else 0.
    void setSwapInterval(bool on) const;

    // Number of multisample configuration queries made (for tests of the cache).
    static int multisampleQueries();

    const std::string& lastError() const { return m_lastError; }

private:
    _XDisplay* m_display = nullptr;
    unsigned long m_window = 0;
    __GLXcontextRec* m_context = nullptr;
    std::string m_lastError;
};
