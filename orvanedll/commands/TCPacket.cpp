#include "commands/TCPacket.h"

#include <QLatin1Char>

namespace {
QString clockText(quint32 ms)
{
    const auto padded = [](quint32 value, int width) { return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0')); };
    return QStringLiteral("%1:%2:%3:%4")
        .arg(padded(ms / 3600000u, 2), padded(ms % 3600000u / 60000u, 2), padded(ms % 60000u / 1000u, 2),
             padded(ms % 1000u, 3));
}
} // namespace

double TCPacket::framesPerSecond(int rate)
{
    switch (rate) {
    case 0: return 24.0;
    case 1: return 25.0;
    case 2: return 29.97;
    case 3: return 30.0;
    default: return 0.0;
    }
}

bool TCPacket::hasTime(int lastFrame) const
{
    return rate >= 0 && rate <= 3 && hour <= 23 && minute <= 59 && second <= 59 && frame <= lastFrame;
}

quint32 TCPacket::secondsMs() const
{
    return ((quint32(hour) * 60u + minute) * 60u + second) * 1000u;
}

quint32 TCPacket::frameNumber() const
{
    const quint32 seconds = (quint32(hour) * 60u + minute) * 60u + second;
    switch (rate) {
    case 0: return seconds * 24u + frame;
    case 1: return seconds * 25u + frame;
    case 2: return frame + quint32(seconds * 29.97);
    case 3: return seconds * 30u + frame;
    default: return quint32(frame) - 1u;
    }
}

quint32 TCPacket::frameToMs() const
{
    const double fps = framesPerSecond(rate);
    return fps > 0 ? quint32(frame * 1000.0 / fps) : 0u;
}

quint32 TCPacket::quarterFrameToMs() const
{
    const double fps = framesPerSecond(rate);
    return fps > 0 ? quint32(frame * 1000.0 / (4.0 * fps)) : 0u;
}

QString TCPacket::timeCodeText() const
{
    return isValid() ? clockText(secondsMs() + frameToMs()) : QStringLiteral("--:--:--:---");
}

QString TCPacket::offsetTimeCodeText(int offsetMs) const
{
    if (!isValid())
        return QStringLiteral("--:--:--:---");
    return clockText(secondsMs() + frameToMs() + quint32(offsetMs));
}

QString TCPacket::quarterFrameText(int offsetMs) const
{
    if (!isValidQuarterFrame())
        return QStringLiteral("--:--:--:---");
    return clockText(secondsMs() + quarterFrameToMs() + quint32(offsetMs));
}
