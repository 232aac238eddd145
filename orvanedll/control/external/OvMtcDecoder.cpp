#include "control/external/OvMtcDecoder.h"

namespace {
constexpr quint8 sysEx = 0xF0;
constexpr quint8 sysExEnd = 0xF7;
constexpr quint8 quarterFrame = 0xF1;
// The bytes of a full-frame message between F0 and the hours byte.
constexpr quint8 fullFrameHeader[] = {0x7F, 0x7F, 0x01, 0x01};
} // namespace

OvMtcDecoder::OvMtcDecoder() : m_fullFrame(emptyTime()), m_quarterFrames(emptyTime())
{
    m_quarter.hour = m_quarter.minute = m_quarter.second = m_quarter.frame = 255;
}

MTCPacket OvMtcDecoder::emptyTime()
{
    return MTCPacket();
}

void OvMtcDecoder::registerMetaTypes()
{
    qRegisterMetaType<MTCPacket>("MTCPacket");
    qRegisterMetaType<MTCMessageType>("MTCMessageType");
}

void OvMtcDecoder::feed(const char *bytes, int count)
{
    for (int i = 0; i < count; ++i)
        parseByte(quint8(bytes[i]));
}

void OvMtcDecoder::report(int kind, bool valid)
{
    m_kind = kind;
    m_valid = valid;
}

void OvMtcDecoder::parseByte(quint8 byte)
{
    if (m_state == Idle)
        idleByte(byte);
    else if (m_state == QuarterFrameData)
        quarterFrameByte(byte);
    else
        fullFrameByte(byte);
}

void OvMtcDecoder::idleByte(quint8 byte)
{
    switch (byte) {
    case sysEx: m_state = 1; return;
    case quarterFrame: m_state = QuarterFrameData; return;
    case 0xFA: return report(MTC_Start, true);
    case 0xFB: return report(MTC_Continue, true);
    case 0xFC: return report(MTC_Stop, true);
    case 0xFF: return report(MTC_Reset, true);
    default: return;
    }
}

void OvMtcDecoder::fullFrameByte(quint8 byte)
{
    if (m_state < FullFrameHours) {
        m_state = byte == fullFrameHeader[m_state - 1] ? m_state + 1 : Idle;
        return;
    }
    switch (m_state) {
    case FullFrameHours:
        m_fullFrame.rate = (byte >> 5) & 3;
        m_fullFrame.hour = byte & 0x1F;
        break;
    case 6: m_fullFrame.minute = byte; break;
    case 7: m_fullFrame.second = byte; break;
    case 8: m_fullFrame.frame = byte; break;
    case FullFrameEnd:
        if (byte == sysExEnd) {
            m_current = std::exchange(m_fullFrame, emptyTime());
            report(MTC_FullFrame, m_current.isValid());
        }
        m_state = Idle;
        return;
    }
    ++m_state;
}

void OvMtcDecoder::quarterFrameByte(quint8 byte)
{
    const int piece = (byte >> 4) & 7;
    const quint8 nibble = byte & 0x0F;
    MTCPacket &pieces = m_quarterFrames;
    switch (piece) {
    case 0: pieces.frame |= nibble; break;
    case 1: pieces.frame |= (byte & 1) << 4; break;
    case 2: pieces.second |= nibble; break;
    case 3: {
        // Half a cycle in, the frame after the current one is known: when
        // the pieces so far say the code runs on, report it now.
        MTCPacket ahead = m_current;
        advanceFrame(ahead);
        advanceFrame(ahead);
        if (ahead.frame == pieces.frame) {
            advanceFrame(m_current);
            report(MTC_FrameTime, m_current.isValid());
        }
        pieces.second |= (byte & 3) << 4;
        break;
    }
    case 4: pieces.minute |= nibble; break;
    case 5: pieces.minute |= (byte & 3) << 4; break;
    case 6: pieces.hour |= nibble; break;
    case 7:
        pieces.hour |= (byte & 1) << 4;
        pieces.rate = (byte >> 1) & 3;
        m_current = std::exchange(pieces, emptyTime());
        report(MTC_FrameTime, m_current.isValid());
        break;
    }
    m_state = Idle;
    if (!m_current.isValid() || piece == 3 || piece == 7)
        return;
    m_quarter = m_current;
    m_quarter.frame = quint8(m_current.frame * 4 + (piece & 3));
    report(MTC_QuarterFramePosition, m_quarter.isValidQuarterFrame());
}

int OvMtcDecoder::lastFrameOf(int rate)
{
    return rate == 0 ? 23 : rate == 1 ? 24 : 29;
}

void OvMtcDecoder::advanceFrame(MTCPacket &packet)
{
    if (packet.frame < lastFrameOf(packet.rate)) {
        ++packet.frame;
        return;
    }
    packet.frame = 0;
    const int total = packet.hour * 3600 + packet.minute * 60 + packet.second + 1;
    packet.hour = quint8(total / 3600);
    packet.minute = quint8((total - packet.hour * 3600) / 60);
    packet.second = quint8(total % 60);
}

QByteArray OvMtcDecoder::mtcFullFrame(const MTCPacket &packet)
{
    const char bytes[] = {char(sysEx), 0x7F, 0x7F, 0x01, 0x01,
                          char(((packet.rate << 5) & 0x7F) | (packet.hour & 0x1F)),
                          char(packet.minute), char(packet.second), char(packet.frame), char(sysExEnd)};
    return QByteArray(bytes, int(sizeof bytes));
}

QByteArray OvMtcDecoder::mtcQuarterFrame(const MTCPacket &packet, int piece)
{
    QByteArray message(1, char(quarterFrame));
    quint8 data = 0;
    switch (piece) {
    case 0: data = packet.frame & 0x0F; break;
    case 1: data = 0x10 | ((packet.frame >> 4) & 1); break;
    case 2: data = 0x20 | (packet.second & 0x0F); break;
    case 3: data = 0x30 | ((packet.second >> 4) & 3); break;
    case 4: data = 0x40 | (packet.minute & 0x0F); break;
    case 5: data = 0x50 | ((packet.minute >> 4) & 3); break;
    case 6: data = 0x60 | (packet.hour & 0x0F); break;
    case 7: data = 0x70 | ((packet.rate << 1) & 7) | ((packet.hour >> 4) & 1); break;
    default: return message;
    }
    return message.append(char(data));
}
