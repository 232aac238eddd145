#pragma once
// One clock for the inputs of a capture: a V4L2 picture and an ALSA sound
// stamp their packets on clocks of their own (and a test source from zero).
// Each input is anchored, at its first packet, to the time that packet
// arrived since the capture's first packet; later packets keep their own
// spacing. Measured from their streams' starts, as the decoders measure,
// picture and sound then count on one time line and stay in step.
#include <cstdint>
#include <mutex>

struct AVPacket;
struct AVStream;

class CaptureClock {
public:
    static constexpr int kInputs = 2;  // 0: picture, 1: sound

    // Moves the packet's timestamps onto the shared clock; nowUs is a
    // monotonic reading taken when the packet arrived.
    void Retime(int input, AVPacket* packet, const AVStream* stream, int64_t nowUs);
    void Reset();
    static int64_t MonotonicUs();

private:
    std::mutex m_lock;
    bool m_started = false;
    int64_t m_originUs = 0;
    bool m_anchored[kInputs] = {false, false};
    int64_t m_offsetUs[kInputs] = {0, 0};
};
