#pragma once
// The sound input opened beside a capture's picture: its own FFmpeg input
// (ALSA, or lavfi in tests) read on the thread "CaptureSound" into the audio
// queue, its packets moved onto the capture's shared clock. The reader opens
// the audio decoder on Format()/StreamIndex() as it would on a file's sound.
#include "engine/CThread.h"

#include <atomic>
#include <string>

struct AVFormatContext;
class CaptureClock;
class CQueue;

class CaptureSoundInput : public CThread {
public:
    static constexpr int kPacketsQueued = 50;

    CaptureSoundInput() = default;
    ~CaptureSoundInput() override;

    // formatName: "alsa" (or "lavfi" in tests); deviceName: a listed device.
    bool Open(const char* formatName, const std::string& deviceName, CaptureClock* clock);
    bool StartReading(CQueue* audioQueue);
    // Ends the reading thread; the input stays open for the decoder.
    void StopReading();
    void Close();

    AVFormatContext* Format() const { return m_format; }
    int StreamIndex() const { return m_streamIndex; }
    bool ShouldInterrupt() const { return m_stop.load(); }

protected:
    int ThreadProc() override;

private:
    bool readOnePacket();

    std::atomic<bool> m_stop{false};
    AVFormatContext* m_format = nullptr;
    int m_streamIndex = -1;
    std::string m_deviceName;
    CaptureClock* m_clock = nullptr;
    CQueue* m_queue = nullptr;
};
