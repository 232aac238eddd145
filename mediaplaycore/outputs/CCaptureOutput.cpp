#include "outputs/CCaptureOutput.h"

#include "engine/CRenderTargetCapture.h"
#include "interfaces/IOrvaneMedia.h"
#include "outputs/OutputsLog.h"

#include <QString>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <thread>

CCaptureOutput::CCaptureOutput(const wchar_t* className, CRenderTargetCapture* capture,
                               const wchar_t* defaultName)
    : CBaseObject(className), m_capture(capture), m_name(defaultName)
{
    if (m_capture)
        m_capture->AddRef();
}

CCaptureOutput::~CCaptureOutput()
{
    if (m_capture)
        m_capture->Release();
}

HRESULT CCaptureOutput::QueryInterface(REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    if (riid == IID_IUnknown) {
        *ppv = static_cast<IOrvaneOutput*>(this);
        AddRef();
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

CRenderTargetCapture* CCaptureOutput::captureReference() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    if (m_capture)
        m_capture->AddRef();
    return m_capture;
}

HRESULT CCaptureOutput::SetVideoInput(IOrvaneRenderObject** inputs, const PointRect* placements,
                                      const PointRect* second, int32_t count)
{
    if (!inputs || !placements || count < 0 || count > kMaxInputs)
        return E_FAIL;
    CRenderTargetCapture* capture = captureReference();
    if (!capture)
        return S_OK;
    const HRESULT result = capture->SetCaptureInput(inputs, placements, second, static_cast<uint32_t>(count));
    capture->Release();
    return FAILED(result) ? result : S_OK;
}

HRESULT CCaptureOutput::SetReferFile(IOrvaneMedia* media)
{
    if (!media)
        return E_FAIL;
    if (CRenderTargetCapture* capture = captureReference()) {
        capture->SetPtsReferFile(media);
        capture->Release();
    }
    return S_OK;
}

HRESULT CCaptureOutput::setVideoSize(int32_t width, int32_t height, double fps)
{
    if (width <= 0 || height <= 0 || !(fps >= 0.0))
        return E_FAIL;
    if (CRenderTargetCapture* capture = captureReference()) {
        capture->SetTargetTextureSize(width, height);
        capture->SetCaptureFPS(static_cast<int32_t>(std::lround(std::min(fps, 1000.0))));
        capture->Release();
    }
    std::lock_guard<std::mutex> lock(m_lock);
    m_width = width;
    m_height = height;
    return S_OK;
}

HRESULT CCaptureOutput::SetVideoEncodeParam(int32_t, int32_t width, int32_t height, double fps, int32_t)
{
    return setVideoSize(width, height, fps);
}

HRESULT CCaptureOutput::SetVideoEncodeParamEx(int32_t, int32_t width, int32_t height, double fps, int32_t,
                                              int32_t)
{
    return setVideoSize(width, height, fps);
}

HRESULT CCaptureOutput::SetOutputUrl(const wchar_t* name)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_name = name ? name : L"";
    return S_OK;
}

std::wstring CCaptureOutput::PublishedName() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_name;
}

void CCaptureOutput::sendSize(int32_t* width, int32_t* height) const
{
    std::lock_guard<std::mutex> lock(m_lock);
    *width = m_width;
    *height = m_height;
}

HRESULT CCaptureOutput::Start()
{
    std::lock_guard<std::mutex> run(m_runLock);
    if (IsRunning())
        return S_OK;
    CRenderTargetCapture* capture = captureReference();
    if (!capture) {
        qCWarning(lcOutputs, "%s: no capture attached, not started", ClassName().c_str());
        return E_FAIL;
    }
    int32_t width = 0, height = 0;
    sendSize(&width, &height);
    if (!openSender(PublishedName(), width, height)) {
        capture->Release();
        return E_FAIL;
    }
    capture->SetEnable(1);
    capture->Release();
    m_stop.store(false);
    if (!CThread::Start(ClassName().c_str())) {
        qCWarning(lcOutputs, "%s: the sending thread did not start", ClassName().c_str());
        closeSender();
        return E_FAIL;
    }
    return S_OK;
}

HRESULT CCaptureOutput::Stop()
{
    std::lock_guard<std::mutex> run(m_runLock);
    if (CRenderTargetCapture* capture = captureReference()) {
        capture->SetEnable(0);
        capture->Release();
    }
    m_stop.store(true);
    Wait();
    closeSender();
    return S_OK;
}

void CCaptureOutput::shutDown()
{
    Stop();
}

void CCaptureOutput::DetachCapture()
{
    CRenderTargetCapture* capture = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        std::swap(capture, m_capture);
    }
    if (capture) {
        capture->SetEnable(0);
        capture->Release();
    }
}

int CCaptureOutput::ThreadProc()
{
    const CRenderTargetCapture::FrameSink send = [this](const uint8_t* pixels, int32_t width, int32_t height,
                                                        int32_t stride) {
        sendPicture(pixels, width, height, stride);
    };
    while (!m_stop.load()) {
        CRenderTargetCapture* capture = captureReference();
        int64_t pts = 0;
        const bool taken = capture && capture->SendFrame(send, &m_pixels, &pts);
        if (capture)
            capture->Release();
        if (taken)
            m_sent.fetch_add(1);
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
    }
    return 0;
}
