#pragma once
// One time code as the time-code manager, the LTC input and the MIDI
// time-code codec carry it: the frame-rate code (0 24 fps, 1 25 fps,
// 2 29.97 fps, 3 30 fps, -1 none yet) and the time. In MIDI running time
// `frame` counts quarter frames (0 to 119) instead.
#include <QMetaType>
#include <QString>

struct TCPacket
{
    qint32 rate = -1;
    quint8 hour = 0;
    quint8 minute = 0;
    quint8 second = 0;
    quint8 frame = 0;

    static TCPacket make(int rate, int hour, int minute, int second, int frame)
    {
        return TCPacket{qint32(rate), quint8(hour), quint8(minute), quint8(second), quint8(frame)};
    }
    // 24, 25, 29.97 or 30; 0 for no known rate.
    static double framesPerSecond(int rate);
    bool isValid() const { return hasTime(29); }
    // Valid with `frame` up to 119, the quarter-frame count.
    bool isValidQuarterFrame() const { return hasTime(119); }
    // Frames since 00:00:00:00 at the packet's rate; frame - 1 without one.
    quint32 frameNumber() const;
    quint32 frameToMs() const;
    quint32 quarterFrameToMs() const;
    // "HH:MM:SS:mmm" with the frame as milliseconds, or "--:--:--:---".
    QString timeCodeText() const;
    // The time plus an offset in milliseconds; the hours are not wrapped.
    QString offsetTimeCodeText(int offsetMs) const;
    QString quarterFrameText(int offsetMs) const;

    bool operator==(const TCPacket &other) const
    {
        return rate == other.rate && hour == other.hour && minute == other.minute && second == other.second &&
               frame == other.frame;
    }
    bool operator!=(const TCPacket &other) const { return !(*this == other); }

private:
    bool hasTime(int lastFrame) const;
    quint32 secondsMs() const;
};
Q_DECLARE_METATYPE(TCPacket)
