#pragma once
// One detection run on one capture card: the input is enabled with format
// detection, and the format-changed notice (on a driver thread) reports the
// pixel format and display mode of the signal present. The run waits for
// one notice, at most 500 ms. Reference counted: it deletes itself when the
// last reference goes (the run's and the input's, while it is the input's
// callback).
#include "process/CaptureCardBackend.h"

#include <QObject>

#include <atomic>
#include <condition_variable>
#include <mutex>

class DetectDeviceInFormat : public QObject, public CaptureInputCallback
{
    Q_OBJECT
public:
    struct Result
    {
        CaptureDisplayModePtr mode;
        std::uint32_t pixelFormat = CaptureCard::pixelYuv8;
    };

    DetectDeviceInFormat();

    // The detected mode (none when nothing was heard and no mode matched the
    // card's reported mode) and pixel format; false when the card cannot
    // detect formats or a step of the run failed.
    bool runFormatDetection(CaptureCardDevice &device, Result *result);

    long QueryInterface(const void *iid, void **object) override;
    std::uint32_t AddRef() override;
    std::uint32_t Release() override;
    long VideoInputFormatChanged(std::uint32_t events, const CaptureDisplayModePtr &mode,
                                 std::uint32_t detectedSignalFlags) override;
    long VideoInputFrameArrived() override;

    static constexpr int waitMs = 500;

private:
    ~DetectDeviceInFormat() override = default;

    std::atomic<std::uint32_t> m_references{1};
    std::mutex m_lock;
    std::condition_variable m_wake;
    bool notWaiting = true;
    std::uint32_t displayMode = CaptureCard::mode1080p60;
    std::uint32_t pixelFormat = CaptureCard::pixelYuv8;
    CaptureDisplayModePtr modeObject;
};
