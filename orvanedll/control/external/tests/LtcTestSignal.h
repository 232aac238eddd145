#pragma once
// LTC for the tests, made here: bi-phase-mark frames of SMPTE 12M bits (BCD
// time, sync word at bits 64 to 79, no user bits) as 8-bit unsigned samples
// at 44,100 Hz, one channel, and the stereo forms the LTC input reads.
#include "commands/TCPacket.h"
#include "control/external/OvMtcDecoder.h"

#include <QByteArray>

#include <bitset>
#include <cmath>

namespace LtcTestSignal {

constexpr int sampleRate = 44100;

inline std::bitset<80> frameBits(const TCPacket &time)
{
    std::bitset<80> bits;
    const auto put = [&bits](int first, int count, int value) {
        for (int i = 0; i < count; ++i)
            bits[first + i] = (value >> i) & 1;
    };
    put(0, 4, time.frame % 10);
    put(8, 2, time.frame / 10);
    put(16, 4, time.second % 10);
    put(24, 3, time.second / 10);
    put(32, 4, time.minute % 10);
    put(40, 3, time.minute / 10);
    put(48, 4, time.hour % 10);
    put(56, 2, time.hour / 10);
    const int sync[16] = {0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1};
    for (int i = 0; i < 16; ++i)
        bits[64 + i] = sync[i];
    return bits;
}

// `frames` frames from `start` at the start's rate, one channel.
inline QByteArray mono(TCPacket start, int frames, int amplitude = 100)
{
    const double cell = sampleRate / (TCPacket::framesPerSecond(start.rate) * 80.0);
    QByteArray samples;
    bool high = true;
    double position = 0;
    const auto fill = [&](double until) {
        while (samples.size() < int(std::lround(until)))
            samples.append(char(high ? 128 + amplitude : 128 - amplitude));
    };
    for (int f = 0; f < frames; ++f) {
        const std::bitset<80> bits = frameBits(start);
        for (int i = 0; i < 80; ++i) {
            high = !high;
            if (bits[i]) {
                fill(position + cell / 2);
                high = !high;
            }
            position += cell;
            fill(position);
        }
        OvMtcDecoder::advanceFrame(start);
    }
    return samples;
}

inline QByteArray silence(int samples)
{
    return QByteArray(samples, char(128));
}

// Two channels interleaved, left first; the shorter one padded with silence.
inline QByteArray stereo(const QByteArray &left, const QByteArray &right)
{
    const int length = std::max(left.size(), right.size());
    QByteArray both(2 * length, char(128));
    for (int i = 0; i < left.size(); ++i)
        both[2 * i] = left[i];
    for (int i = 0; i < right.size(); ++i)
        both[2 * i + 1] = right[i];
    return both;
}

} // namespace LtcTestSignal
