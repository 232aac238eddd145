#include "control/external/LtcDecoder.h"

void LtcDecoder::feedSample(quint8 sample)
{
    const int s = sample;
    m_lowEnvelope = m_centre + (m_lowEnvelope - m_centre) * 15 / 16;
    m_highEnvelope = m_centre + (m_highEnvelope - m_centre) * 15 / 16;
    if (s < m_lowEnvelope)
        m_lowEnvelope = s;
    if (s > m_highEnvelope)
        m_highEnvelope = s;
    const bool edge = m_level == 0 ? s < quint8(m_centre + (m_lowEnvelope - m_centre) * 8 / 16)
                                   : s > quint8(m_centre + (m_highEnvelope - m_centre) * 8 / 16);
    if (!edge) {
        ++m_sampleCount;
        return;
    }
    const int interval = m_sampleCount;
    if (interval > m_halfBitLimit) {
        halfCell();
        halfCell();
    } else {
        m_sampleCount = 2 * interval;
        halfCell();
    }
    const int cell = m_sampleCount;
    if (cell > 4 * m_bitPeriod) {
        m_bitCount = 0;
    } else {
        m_bitPeriod = (3 * m_bitPeriod + cell) / 4;
        m_halfBitLimit = int(m_bitPeriod * 3 / 4);
    }
    m_level = 1 - m_level;
    m_sampleCount = 1;
}

void LtcDecoder::halfCell()
{
    if (m_level == m_previousLevel) {
        m_bitStart = true;
        pushBit(0);
    } else {
        m_bitStart = !m_bitStart;
        if (m_bitStart)
            pushBit(1);
    }
    m_previousLevel = m_level;
}

void LtcDecoder::pushBit(int bit)
{
    if (m_bitCount == 0)
        m_frameBits.reset();
    if (bit)
        m_frameBits.set(m_bitCount % frameBitCount);
    m_syncRegister = quint16(m_syncRegister * 2 + bit);
    ++m_bitCount;
    if (m_syncRegister != syncWord)
        return;
    if (m_bitCount == frameBitCount)
        decodeFrame();
    m_syncRegister = 0;
    m_bitCount = 0;
}

int LtcDecoder::bits(int first, int count) const
{
    int value = 0;
    for (int i = 0; i < count; ++i)
        value |= int(m_frameBits[first + i]) << i;
    return value;
}

void LtcDecoder::decodeFrame()
{
    m_packet.frame = quint8(bits(0, 4) + 10 * bits(8, 2));
    m_packet.second = quint8(bits(16, 4) + 10 * bits(24, 3));
    m_packet.minute = quint8(bits(32, 4) + 10 * bits(40, 3));
    m_packet.hour = quint8(bits(48, 4) + 10 * bits(56, 2));
    if (m_packet.frame != 0) {
        m_lastNonZeroFrame = m_packet.frame;
    } else {
        switch (m_lastNonZeroFrame) {
        case 23: m_lastRate = 0; break;
        case 24: m_lastRate = 1; break;
        case 29: m_lastRate = 3; break;
        default: m_lastRate = -1; break;
        }
    }
    m_packet.rate = m_lastRate;
    m_frameReady = true;
}
