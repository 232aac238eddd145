#include "process/DetectDeviceInFormat.h"

#include <chrono>

DetectDeviceInFormat::DetectDeviceInFormat() = default;

long DetectDeviceInFormat::QueryInterface(const void *, void **object)
{
    if (object)
        *object = nullptr;
    return CaptureCard::noInterface;
}

std::uint32_t DetectDeviceInFormat::AddRef()
{
    return ++m_references;
}

std::uint32_t DetectDeviceInFormat::Release()
{
    const std::uint32_t left = --m_references;
    if (left == 0)
        delete this;
    return left;
}

long DetectDeviceInFormat::VideoInputFrameArrived()
{
    return CaptureCard::ok;
}

// Notices outside a run's wait change nothing.
long DetectDeviceInFormat::VideoInputFormatChanged(std::uint32_t events, const CaptureDisplayModePtr &mode,
                                                   std::uint32_t detectedSignalFlags)
{
    std::lock_guard<std::mutex> locked(m_lock);
    if (notWaiting)
        return CaptureCard::ok;
    if (events & CaptureCard::colourSpaceChanged) {
        if (detectedSignalFlags == CaptureCard::detectedYCbCr422)
            pixelFormat = CaptureCard::pixelYuv8;
        else if (detectedSignalFlags == CaptureCard::detectedRgb444)
            pixelFormat = CaptureCard::pixelBgra8;
    }
    if ((events & CaptureCard::displayModeChanged) && mode) {
        displayMode = mode->displayMode();
        modeObject = mode;
    }
    m_wake.notify_all();
    return CaptureCard::ok;
}

bool DetectDeviceInFormat::runFormatDetection(CaptureCardDevice &device, Result *result)
{
    std::unique_lock<std::mutex> locked(m_lock);
    displayMode = CaptureCard::mode1080p60;
    pixelFormat = CaptureCard::pixelYuv8;
    modeObject.reset();
    bool detects = false;
    if (!device.attributeFlag(CaptureCard::attributeDetectsFormat, &detects) || !detects)
        return false;
    if (!device.setCallback(this))
        return false;
    std::int64_t reported = 0;
    if (device.statusInt(CaptureCard::statusDetectedMode, &reported))
        displayMode = std::uint32_t(reported);
    // A notice given as the streams start waits for the lock, so it counts
    // once the run waits.
    if (!device.enableVideoInput(displayMode, CaptureCard::pixelYuv8, CaptureCard::enableFormatDetection)
        || !device.startStreams())
        return false;
    notWaiting = false;
    m_wake.wait_until(locked, std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs));
    notWaiting = true;
    // Stopping waits for a notice under way, which needs the lock.
    locked.unlock();
    device.stopStreams();
    device.disableVideoInput();
    locked.lock();
    if (!modeObject) {
        QList<CaptureDisplayModePtr> modes;
        if (device.displayModes(&modes))
            for (const CaptureDisplayModePtr &mode : modes)
                if (mode && mode->displayMode() == displayMode) {
                    modeObject = mode;
                    break;
                }
    }
    result->mode = modeObject;
    result->pixelFormat = pixelFormat;
    return true;
}
