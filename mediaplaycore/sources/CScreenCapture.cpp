#include "sources/CScreenCapture.h"

#include "engine/PlayerCoreLog.h"
#include "sources/CMonitorList.h"
#include "sources/MediaFrames.h"

#include "screen/OvScreenGrabber.h"

extern "C" {
#include <libavutil/frame.h>
}

#include <QString>

#include <algorithm>
#include <chrono>
#include <new>
#include <thread>

namespace {
// Close is noticed within this while the capture waits for its next picture.
constexpr auto kWaitStep = std::chrono::milliseconds(10);
}

CScreenCapture::CScreenCapture() : CLivePictureSource("ScreenCaptureOutput", "CScreenCapture") {}

CScreenCapture::~CScreenCapture()
{
    Close();
}

void CScreenCapture::ResetOwnFields()
{
    m_window = 0;
    m_givenRect = m_rect = RECT{};
    m_framesPerSecond = 1;
    m_monitorIndex = -1;
    m_grabber.reset();
}

int32_t CScreenCapture::PeriodMs(int32_t framesPerSecond)
{
    return 1000 / std::max(framesPerSecond, 1);
}

bool CScreenCapture::resolveArea(HWND window, const RECT& rect, int32_t monitorIndex, RECT* area, HWND* captured)
{
    *captured = window;
    *area = rect;
    if (monitorIndex < 0)
        return true;
    CMonitorList monitors;
    monitors.Build();
    // The screen is copied; a window only places the rectangle.
    *captured = 0;
    if (monitors.WindowRect(window, rect, area))
        return true;
    return monitors.MonitorRect(monitorIndex, rect, area);
}

bool CScreenCapture::Open(const wchar_t* name, HWND window, const RECT* rect, int32_t framesPerSecond,
                          int32_t monitorIndex)
{
    m_name = name ? name : L"";
    m_givenRect = rect ? *rect : RECT{};
    if (framesPerSecond < 1)
        log("CScreenCapture::Open %d frames per second is taken as 1", framesPerSecond);
    m_framesPerSecond = std::max(framesPerSecond, 1);
    m_monitorIndex = monitorIndex;
    m_window = window;
    openQueue();
    HWND captured = 0;
    if (!resolveArea(window, m_givenRect, monitorIndex, &m_rect, &captured)) {
        PlayerCoreLog::errorLog("CScreenCapture::Open there is no monitor %d", monitorIndex);
        return false;
    }
    m_width = m_rect.right - m_rect.left;
    m_height = m_rect.bottom - m_rect.top;
    if (m_width < 1 || m_height < 1) {
        PlayerCoreLog::errorLog("CScreenCapture::Open the capture area %dx%d is empty", m_width, m_height);
        return false;
    }
    m_grabber = std::make_unique<OvScreenGrabber>();
    if (!m_grabber->open(static_cast<uint32_t>(captured), {m_rect.left, m_rect.top, m_rect.right, m_rect.bottom})) {
        PlayerCoreLog::errorLog("CScreenCapture::Open %s", m_grabber->lastError().c_str());
        m_grabber.reset();
        return false;
    }
    m_opened.store(true);
    return true;
}

CBaseInputSource* CScreenCapture::Clone()
{
    auto* clone = new (std::nothrow) CScreenCapture();
    if (!clone)
        return nullptr;
    clone->SetRenderer(Renderer());
    return finishClone(clone, clone->Open(m_name.c_str(), m_window, &m_givenRect, m_framesPerSecond, m_monitorIndex));
}

bool CScreenCapture::Produce()
{
    const auto due = std::chrono::steady_clock::now() + std::chrono::milliseconds(PeriodMs(m_framesPerSecond));
    AVFrame* frame = allocVideoFrame(m_width, m_height, 1, AV_PIX_FMT_BGR0);
    bool put = false;
    if (frame && m_grabber->grab(frame->data[0], frame->linesize[0]))
        put = putPicture(frame, 0, 0);
    av_frame_free(&frame);
    // A picture that took longer than the period is followed by the next at once.
    while (m_running.load() && std::chrono::steady_clock::now() < due)
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(
            kWaitStep, due - std::chrono::steady_clock::now()));
    return put;
}

void CScreenCapture::ReleaseResources()
{
    m_grabber.reset();
}
