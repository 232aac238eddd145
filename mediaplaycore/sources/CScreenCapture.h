#pragma once
// A live source that copies an area of the screen, or of one window, as BGRX
// pictures at a given rate. The area is a monitor's (or a window's) rectangle,
// optionally narrowed to a part of it, or a rectangle given as it is.
#include "sources/CLivePictureSource.h"

#include "comlite/OvComTypes.h"
#include "comlite/OvWinRect.h"

#include <memory>

class OvScreenGrabber;

class CScreenCapture : public CLivePictureSource {
public:
    CScreenCapture();
    ~CScreenCapture() override;

    // monitorIndex >= 0: the rectangle is taken relative to the window when the
    // handle names one, else to that monitor (all zeros: the whole of it), and
    // the screen is copied. monitorIndex < 0: the rectangle is used as given,
    // in the window's coordinates (a null window: the screen's). Rates below 1
    // are taken as 1 picture a second.
    bool Open(const wchar_t* name, HWND window, const RECT* rect, int32_t framesPerSecond, int32_t monitorIndex);

    void Uninit() override { Close(); }
    CBaseInputSource* Clone() override;
    // Only records the request, as the base does.
    void Seek(int64_t position) override { CBaseInputSource::Seek(position); }

    const RECT& CaptureRect() const { return m_rect; }
    int32_t FramesPerSecond() const { return m_framesPerSecond; }
    // The period between pictures for a rate (rates below 1 count as 1).
    static int32_t PeriodMs(int32_t framesPerSecond);

protected:
    bool Produce() override;
    void ReleaseResources() override;
    void ResetOwnFields() override;

private:
    bool resolveArea(HWND window, const RECT& rect, int32_t monitorIndex, RECT* area, HWND* captured);

    HWND m_window = 0;
    RECT m_givenRect{};
    RECT m_rect{};
    int32_t m_framesPerSecond = 1;
    int32_t m_monitorIndex = -1;
    std::unique_ptr<OvScreenGrabber> m_grabber;
};
