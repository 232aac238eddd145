#pragma once
// The MIDI time-code codec. The decoder reads the system messages of one
// MIDI input port byte by byte: full-frame messages (F0 7F 7F 01 01 hh mm ss
// ff F7), quarter frames (F1 then one data byte per piece 0 to 7) and the
// real-time start, continue, stop and reset bytes. After each message the
// port reads the result, if one is ready, and clears it. The encoders build
// the messages the MIDI time-code sender writes.
//
// One decoder per input port: its state is that port's alone, so two ports
// (even of one name) never mix their pieces. No lock: a decoder is fed and
// read on one thread.
#include "commands/TCPacket.h"

#include <QByteArray>
#include <QMetaType>

using MTCPacket = TCPacket;

enum MTCMessageType : int {
    MTC_None = -1,
    MTC_QuarterFramePosition = 0,
    MTC_FrameTime = 1,
    MTC_FullFrame = 2,
    MTC_Start = 3,
    MTC_Continue = 4,
    MTC_Stop = 5,
    MTC_Reset = 6,
};
Q_DECLARE_METATYPE(MTCMessageType)

class OvMtcDecoder
{
public:
    OvMtcDecoder();

    void feed(const char *bytes, int count);
    void feed(const QByteArray &bytes) { feed(bytes.constData(), bytes.size()); }
    int resultKind() const { return m_kind; }
    bool isValid() const { return m_valid; }
    void clearValid() { m_valid = false; }
    // The last complete time (full frame or assembled quarter frames).
    MTCPacket currentTime() const { return m_current; }
    // The current time with its frame counting quarter frames.
    MTCPacket quarterPosition() const { return m_quarter; }

    // The last frame number of a second at the rate (23, 24 or 29).
    static int lastFrameOf(int rate);
    // One frame on; the hours are not wrapped at 24.
    static void advanceFrame(MTCPacket &packet);
    static QByteArray mtcFullFrame(const MTCPacket &packet);
    // Two bytes; a piece outside 0 to 7 gives F1 alone.
    static QByteArray mtcQuarterFrame(const MTCPacket &packet, int piece);
    static QByteArray mtcStart() { return QByteArray(1, char(0xFA)); }
    static QByteArray mtcContinue() { return QByteArray(1, char(0xFB)); }
    static QByteArray mtcStop() { return QByteArray(1, char(0xFC)); }

    // The meta-types the MIDI input's queued signals carry.
    static void registerMetaTypes();

private:
    enum State { Idle = 0, FullFrameHours = 5, FullFrameEnd = 9, QuarterFrameData = 10 };

    void parseByte(quint8 byte);
    void idleByte(quint8 byte);
    void fullFrameByte(quint8 byte);
    void quarterFrameByte(quint8 byte);
    void report(int kind, bool valid);
    static MTCPacket emptyTime();

    MTCPacket m_current;
    MTCPacket m_quarter;
    MTCPacket m_fullFrame;
    MTCPacket m_quarterFrames;
    int m_state = Idle;
    int m_kind = MTC_None;
    bool m_valid = false;
};
