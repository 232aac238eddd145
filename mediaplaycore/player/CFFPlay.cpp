#include "player/CFFPlay.h"

#include "engine/PlayerCoreLog.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>

#include <X11/Xlib.h>

#include <chrono>
#include <cinttypes>
#include <cstring>
#include <thread>

namespace {

// Names each call in the debug log on entry and on return.
class MethodTrace {
public:
    MethodTrace(const char* name, const char* format = nullptr, ...) __attribute__((format(printf, 3, 4)))
        : m_name(name)
    {
        char parameters[256] = {};
        if (format) {
            va_list arguments;
            va_start(arguments, format);
            vsnprintf(parameters, sizeof parameters, format, arguments);
            va_end(arguments);
        }
        qCDebug(lcPlayerCore, "%s begin %s", m_name, parameters);
    }
    ~MethodTrace() { qCDebug(lcPlayerCore, "%s end", m_name); }

private:
    const char* m_name;
};

// The window's outer size, from the X server; false when it cannot be read.
bool windowSize(HWND window, int32_t* width, int32_t* height)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    XWindowAttributes attributes{};
    const bool ok = XGetWindowAttributes(display, Window(window), &attributes) != 0;
    XCloseDisplay(display);
    if (!ok)
        return false;
    *width = attributes.width + 2 * attributes.border_width;
    *height = attributes.height + 2 * attributes.border_width;
    return true;
}

} // namespace

CFFPlay::CFFPlay() : CBaseObject(L"CBasePlayer"), m_engine(engine_create()) {}

CFFPlay::~CFFPlay()
{
    closeEngine();
    engine_free(m_engine);
}

HRESULT CFFPlay::QueryInterface(REFIID, void** ppv)
{
    if (ppv)
        *ppv = nullptr;
    return E_NOINTERFACE;
}

ULONG CFFPlay::AddRef()
{
    return AddRefObject();
}

ULONG CFFPlay::Release()
{
    return CBaseObject::Release();
}

HRESULT CFFPlay::EnableStream(uint8_t bVideo, uint8_t bAudio, uint8_t bSubtitle)
{
    MethodTrace trace("CFFPlay::EnableStream", "bVideo[%d] bAudio[%d] bSubtitle[%d]", bVideo, bAudio, bSubtitle);
    if (m_busy || !m_engine)
        return E_FAIL;
    engine_set_streams(m_engine, bVideo, bAudio, bSubtitle);
    return S_OK;
}

HRESULT CFFPlay::SetVideoPostion(int32_t x, int32_t y, int32_t w, int32_t h)
{
    MethodTrace trace("CFFPlay::SetVideoPostion", "x[%d] y[%d] w[%d] h[%d]", x, y, w, h);
    if (m_busy || !m_engine)
        return E_FAIL;
    m_x = x;
    m_y = y;
    m_w = w;
    m_h = h;
    if (m_opened)
        engine_set_rect(m_engine, x, y, w, h);
    return S_OK;
}

bool CFFPlay::Open(const char* filename, HWND window, int32_t loop)
{
    MethodTrace trace("CFFPlay::Open", "filename[%s] hWnd[0x%" PRIxPTR "] loop[%d]", filename ? filename : "",
                      window, loop);
    if (m_busy || !m_engine)
        return false;
    if (m_opened) {
        qCWarning(lcPlayerCore, "CFFPlay::Open: a file is already open; close it first");
        return false;
    }
    if (!filename || strlen(filename) >= kFileNameSize || !window)
        return false;
    m_window = window;
    strcpy(m_fileName, filename);
    if ((m_w == 0 || m_h == 0) && !windowSize(window, &m_w, &m_h)) {
        qCWarning(lcPlayerCore, "CFFPlay::Open: window 0x%" PRIxPTR " cannot be read", window);
        m_window = 0;
        return false;
    }
    engine_set_rect(m_engine, m_x, m_y, m_w, m_h);
    m_busy = true;
    engine_start(m_engine, m_fileName, m_window, loop);
    QElapsedTimer waited;
    waited.start();
    while (engine_state(m_engine) < ENGINE_OPENED && !waited.hasExpired(m_openTimeoutMs))
        pumpEvents();
    const int state = engine_state(m_engine);
    m_busy = false;
    m_opened = true;
    if (state == ENGINE_OPENED)
        return true;
    if (state < ENGINE_OPENED)
        qCWarning(lcPlayerCore, "CFFPlay::Open: \"%s\" did not open within %d ms", m_fileName, m_openTimeoutMs);
    Close();
    return false;
}

HRESULT CFFPlay::Play()
{
    MethodTrace trace("CFFPlay::Play");
    if (!m_opened || m_busy)
        return E_FAIL;
    engine_set_pause(m_engine, 0);
    return S_OK;
}

HRESULT CFFPlay::Pause()
{
    if (!m_opened || m_busy)
        return E_FAIL;
    engine_set_pause(m_engine, 1);
    return S_OK;
}

int64_t CFFPlay::GetDuration()
{
    MethodTrace trace("CFFPlay::GetDuration");
    return m_opened && !m_busy ? engine_duration_ms(m_engine) : 0;
}

int64_t CFFPlay::GetPosition()
{
    return m_opened && !m_busy ? engine_position_ms(m_engine) : 0;
}

HRESULT CFFPlay::Seek(int64_t llpos)
{
    MethodTrace trace("CFFPlay::Seek", "llpos[%" PRId64 "]", llpos);
    if (!m_opened || m_busy)
        return E_FAIL;
    engine_seek_ms(m_engine, llpos);
    return S_OK;
}

HRESULT CFFPlay::SetVolume(int32_t iVolume)
{
    MethodTrace trace("CFFPlay::SetVolume", "iVolume[%d]", iVolume);
    if (!m_opened || m_busy)
        return E_FAIL;
    engine_set_volume(m_engine, iVolume);
    return S_OK;
}

HRESULT CFFPlay::SetMute()
{
    MethodTrace trace("CFFPlay::SetMute");
    return S_OK;
}

int32_t CFFPlay::GetState()
{
    MethodTrace trace("CFFPlay::GetState");
    return m_engine ? engine_state(m_engine) : ENGINE_IDLE;
}

HRESULT CFFPlay::Close()
{
    MethodTrace trace("CFFPlay::Close");
    if (m_busy)
        return E_FAIL;
    closeEngine();
    return S_OK;
}

void CFFPlay::closeEngine()
{
    if (!m_opened)
        return;
    m_opened = false;
    m_busy = true;
    engine_request_quit(m_engine);
    // The engine's threads end promptly once asked (the demuxer's interrupt
    // callback stops a slow network read); they must end before it is freed.
    // Only an open blocked in the system, which no callback reaches, keeps
    // them: such an engine has bound no window yet, so it is left to end on
    // its own and the player goes on with a fresh one.
    QElapsedTimer waited;
    waited.start();
    bool warned = false;
    while (!engine_finished(m_engine)) {
        pumpEvents();
        if (engine_state(m_engine) == ENGINE_OPENING && waited.hasExpired(kAbandonOpeningAfterMs)) {
            qCWarning(lcPlayerCore, "CFFPlay::Close: the open of \"%s\" cannot be interrupted; it is left behind",
                      m_fileName);
            abandonEngine(m_engine);
            m_engine = nullptr;
            break;
        }
        if (!warned && waited.hasExpired(5000)) {
            qCWarning(lcPlayerCore, "CFFPlay::Close: still waiting for the engine of \"%s\"", m_fileName);
            warned = true;
        }
    }
    m_busy = false;
    engine_free(m_engine);
    m_engine = engine_create();
    memset(m_fileName, 0, sizeof m_fileName);
    m_window = 0;
    m_x = m_y = m_w = m_h = 0;
}

void CFFPlay::abandonEngine(VideoState* engine)
{
    std::thread([engine] {
        while (!engine_finished(engine))
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        engine_free(engine);
    }).detach();
}

void CFFPlay::pumpEvents()
{
    // User input stays queued so a click cannot start another call on this
    // player while it waits; painting, timers and posted calls go on.
    QCoreApplication* application = QCoreApplication::instance();
    if (application && QThread::currentThread() == application->thread())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 1);
    QThread::msleep(1);
}
