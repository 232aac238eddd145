#pragma once
// Writes a captured picture on a detached thread: as PNG (OvPngWriter) when
// its name ends in ".png" and as a baseline JPEG of quality 100 (Qt's
// writer) otherwise. The completion is shared, so a
// caller that stopped waiting never leaves the writer a dangling event.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// The outcome of one capture, told once: to a waiter, and to the callback
// given (on the thread that ends the capture: the writer's, or the render
// thread's when nothing could be drawn).
class OvCaptureCompletion {
public:
    explicit OvCaptureCompletion(std::function<void(bool written)> done = {}) : m_done(std::move(done)) {}
    // The first outcome counts; later ones are ignored.
    void Signal(bool written = true);
    // True when the picture was written within timeoutMs.
    bool Wait(int timeoutMs);

private:
    std::function<void(bool)> m_done;
    std::mutex m_mutex;
    std::condition_variable m_signal;
    bool m_ended = false;
    bool m_written = false;
};

class OvCaptureWriter {
public:
    enum Format { FORMAT_JPEG, FORMAT_PNG };
    static Format FormatForPath(const std::wstring& path);
    // Writes at once on the calling thread; true when the file was written.
    static bool Write(std::vector<uint8_t> pixels, int32_t width, int32_t height, int32_t colorDataType,
                      const std::wstring& path);
    // Writes on a detached thread and signals completion (may be null) with
    // whether it was written.
    static void Start(std::vector<uint8_t> pixels, int32_t width, int32_t height, int32_t colorDataType,
                      std::wstring path, std::shared_ptr<OvCaptureCompletion> completion);
};
