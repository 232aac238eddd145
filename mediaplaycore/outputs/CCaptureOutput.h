#pragma once
// What the NDI and Spout outputs share: they send the engine's composed
// picture uncompressed. The render engine hands each one a capture object that
// draws the chosen canvases at the chosen size and rate; the output's thread
// takes each captured picture as BGRA pixels and hands it to the sender.
// Only the video settings of the output interface mean something here; the
// other slots answer 0 and change nothing.
#include "engine/CBaseObject.h"
#include "engine/CThread.h"
#include "interfaces/IOrvaneOutput.h"

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

class CRenderTargetCapture;

class CCaptureOutput : public IOrvaneOutput, public CBaseObject, private CThread {
public:
    static constexpr int32_t kMaxInputs = 32;
    // How long the thread waits when no picture is ready.
    static constexpr int kPollMs = 10;

    // IUnknown
    HRESULT QueryInterface(REFIID riid, void** ppv) override;
    ULONG AddRef() override { return AddRefObject(); }
    ULONG Release() override { return CBaseObject::Release(); }

    // IOrvaneOutput
    HRESULT SetVideoInput(IOrvaneRenderObject** inputs, const PointRect* placements, const PointRect* second,
                          int32_t count) override;
    HRESULT SetAudioInput(IOrvaneMedia*) override { return S_OK; }
    HRESULT SetReferFile(IOrvaneMedia* media) override;
    HRESULT SetEncodeDuration(int32_t) override { return S_OK; }
    HRESULT SetVideoEncodeParam(int32_t codec, int32_t width, int32_t height, double fps, int32_t bitRate) override;
    HRESULT SetVideoEncodeParamEx(int32_t codec, int32_t width, int32_t height, double fps, int32_t bitRate,
                                  int32_t quality) override;
    HRESULT SetAudioEncodeParam(int32_t, int32_t, int32_t, int32_t, int32_t) override { return S_OK; }
    HRESULT SetAudioEncodeCodec(int32_t) override { return S_OK; }
    HRESULT SetMuxFormat(const wchar_t*) override { return S_OK; }
    HRESULT SetOutputUrl(const wchar_t* name) override;
    HRESULT GetListenUrl(const wchar_t*, BSTR*) override { return S_OK; }
    HRESULT SetAudioCaptureDeviceIndex(int32_t) override { return S_OK; }
    HRESULT SetListenMode(int32_t) override { return S_OK; }
    HRESULT Start() override;
    HRESULT Stop() override;

    // The render engine lets go of the capture when it removes the output;
    // the output sends nothing more after that.
    void DetachCapture();

    bool IsSending() const { return IsRunning(); }
    std::wstring PublishedName() const;
    uint64_t PicturesSent() const { return m_sent.load(); }

protected:
    // capture: attached by the render engine (one reference is taken; may be null).
    CCaptureOutput(const wchar_t* className, CRenderTargetCapture* capture, const wchar_t* defaultName);
    ~CCaptureOutput() override;

    // Calling thread, at Start with the name then set: prepares the sender;
    // false (with the reason logged) refuses the start.
    virtual bool openSender(const std::wstring& name, int32_t width, int32_t height) = 0;
    // Output thread: sends one BGRA picture of width x height in rows of
    // `stride` bytes; the pixels are the renderer's and valid only during
    // the call.
    virtual void sendPicture(const uint8_t* pixels, int32_t width, int32_t height, int32_t stride) = 0;
    // After the thread has ended, and after a refused start: withdraws
    // whatever the sender holds (nothing when it holds nothing).
    virtual void closeSender() = 0;
    // Derived classes end the thread and the sender in their destructor,
    // while their sender still exists.
    void shutDown();

private:
    int ThreadProc() override;
    CRenderTargetCapture* captureReference() const;
    void sendSize(int32_t* width, int32_t* height) const;
    HRESULT setVideoSize(int32_t width, int32_t height, double fps);

    mutable std::mutex m_lock;
    CRenderTargetCapture* m_capture = nullptr;  // referenced
    std::wstring m_name;
    int32_t m_width = 0;
    int32_t m_height = 0;
    std::mutex m_runLock;  // Start, Stop and destruction one at a time
    std::atomic<bool> m_stop{false};
    std::atomic<uint64_t> m_sent{0};
    std::vector<uint8_t> m_pixels;  // output thread only: where a renderer without read-back memory copies to
};
