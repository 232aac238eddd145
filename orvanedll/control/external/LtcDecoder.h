#pragma once
// Decodes linear time code (SMPTE LTC) from one channel of 8-bit unsigned
// samples, silence at 128. Edges are found against envelopes that decay
// toward the centre, with hysteresis half way to each envelope; the time
// between edges, against a running average of the bit cell, tells half
// cells from whole ones, and the bi-phase-mark bits assemble into frames
// that end with the sync word. A frame is taken when the sync word ends
// exactly its 80th bit.
//
// The frame rate is found from the last frame number before frame 0 comes
// round (23: 24 fps, 24: 25 fps, 29: 30 fps); until then frames carry 30 fps.
// That state is the decoder's own, so channels and inputs never mix rates.
#include "commands/TCPacket.h"

#include <bitset>

class LtcDecoder
{
public:
    static constexpr int frameBitCount = 80;
    static constexpr quint16 syncWord = 0x3FFD;

    void feedSample(quint8 sample);
    bool frameReady() const { return m_frameReady; }
    void takeFrame() { m_frameReady = false; }
    TCPacket packet() const { return m_packet; }
    double bitPeriod() const { return m_bitPeriod; }

private:
    void halfCell();
    void pushBit(int bit);
    void decodeFrame();
    int bits(int first, int count) const;

    TCPacket m_packet;
    bool m_frameReady = false;
    int m_centre = 128;
    int m_lowEnvelope = 128;
    int m_highEnvelope = 128;
    int m_level = 0;
    int m_previousLevel = 0;
    bool m_bitStart = true;
    int m_bitCount = 0;
    int m_sampleCount = 0;
    int m_halfBitLimit = 15;
    double m_bitPeriod = 20.0;
    std::bitset<frameBitCount> m_frameBits;
    quint16 m_syncRegister = 0;
    int m_lastRate = 3;
    quint8 m_lastNonZeroFrame = 0;
};
