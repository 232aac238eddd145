// The time codes that reach the manager: what the panel shows, and when an
// entry opens (the time code reaches its frame) or is sought (the time code
// jumped more than a few frames).
#include "commands/OvTimeCodeManager.h"
#include "commands/OvTimeCodeRules.h"

#include "project/OvProjectManager.h"

#include "logging/OvLogging.h"
#include "ovconfig/OvConfiger.h"
#include "safeobject/OvGuid.h"

#include <cmath>
#include <limits>

namespace {
bool projectIsOpen()
{
    OvProjectManager *projects = OvProjectManager::instance();
    return projects && projects->isProjectOpen();
}

// Stored as int milliseconds by the settings page, as a float by older
// stations: both are milliseconds, truncated toward zero.
int offsetSetting(const QString &key)
{
    const double ms = OvConfiger::instance()->value(key).toDouble();
    if (!std::isfinite(ms))
        return 0;
    return int(std::trunc(qBound(double(std::numeric_limits<int>::min()), ms, double(std::numeric_limits<int>::max()))));
}

void logArrival(const char *operation, int msgType, int fpsType, uchar hour, uchar min, uchar sec, uchar frame)
{
    qCDebug(lcOrvane).nospace() << "OvTimeCodeManager::" << operation << " -> kind " << msgType << " rate " << fpsType
                                << " " << int(hour) << ":" << int(min) << ":" << int(sec) << ":" << int(frame);
}

// More than four frames apart. The LTC input labels the frames of a new
// signal 30 fps until the first wrap tells their rate: frame numbers of two
// rates do not compare, so across such a change only a move of more than a
// second is a jump (else the rate's arrival would seek as if the time code
// had jumped).
bool isJump(const TCPacket &time, const TCPacket &last)
{
    if (last.rate >= 0 && time.rate >= 0 && time.rate != last.rate) {
        const auto seconds = [](const TCPacket &p) { return (qint64(p.hour) * 60 + p.minute) * 60 + p.second; };
        return std::llabs(seconds(time) - seconds(last)) > 1;
    }
    const qint64 frames = qint64(qint32(time.frameNumber())) - qint64(qint32(last.frameNumber()));
    return std::llabs(frames) > OvTimeCodeManager::jumpFrames;
}
} // namespace

int OvTimeCodeManager::ltcOffset()
{
    return offsetSetting(QStringLiteral("LTCOffset"));
}

int OvTimeCodeManager::mtcOffset()
{
    return offsetSetting(QStringLiteral("MTCOffset"));
}

void OvTimeCodeManager::onLtcTimeCode(int msgType, int fpsType, uchar hour, uchar min, uchar sec, uchar frame)
{
    logArrival("onLtcTimeCode", msgType, fpsType, hour, min, sec, frame);
    if (!projectIsOpen())
        return;
    if (msgType == LtcStarted)
        return playCurrentPreplan();
    if (msgType == LtcLost)
        return stopCurrentPreplan();
    if (msgType != LtcFrame)
        return;
    const TCPacket time = TCPacket::make(fpsType, hour, min, sec, frame);
    const int offset = ltcOffset();
    emit timeCodeStringChanged(LtcSource, time.offsetTimeCodeText(offset));
    const TCPacket last = std::exchange(m_lastLtcTime, time);
    if (!hasOrderInUse())
        return;
    if (isJump(time, last))
        seekTo(time, offset, true);
    else
        triggerAt(time, offset);
}

void OvTimeCodeManager::onMtcTimeCode(int msgType, int fpsType, uchar hour, uchar min, uchar sec, uchar frame)
{
    logArrival("onMtcTimeCode", msgType, fpsType, hour, min, sec, frame);
    if (!projectIsOpen())
        return;
    const TCPacket time = TCPacket::make(fpsType, hour, min, sec, frame);
    const int offset = mtcOffset();
    switch (msgType) {
    case MtcQuarterFrame:
        emit timeCodeStringChanged(MtcSource, time.quarterFrameText(offset));
        return;
    case MtcFrame:
        m_lastMtcTime = time;
        emit timeCodeStringChanged(MtcSource, time.offsetTimeCodeText(offset));
        if (hasOrderInUse())
            triggerAt(time, offset);
        return;
    case MtcLocate:
        m_mtcLocateTime = time;
        emit timeCodeStringChanged(MtcSource, time.offsetTimeCodeText(offset));
        m_displayTimer.start();
        if (hasOrderInUse() && isJump(m_mtcLocateTime, m_lastMtcTime))
            m_seekTimer.start();
        return;
    case MtcStart:
    case MtcContinue:
        return playCurrentPreplan();
    case MtcStop:
        return stopCurrentPreplan();
    default:
        return;
    }
}

void OvTimeCodeManager::onDisplayTimer()
{
    emit timeCodeStringChanged(MtcSource, m_mtcLocateTime.offsetTimeCodeText(mtcOffset()));
}

void OvTimeCodeManager::onSeekTimer()
{
    if (hasOrderInUse())
        seekTo(m_mtcLocateTime, mtcOffset(), false);
}

void OvTimeCodeManager::triggerAt(const TCPacket &time, int offsetMs)
{
    if (const std::optional<QString> prePlan = OvTimeCodeRules::preplanTrigger(m_orders.at(m_inUse), time, offsetMs))
        invokePreplan(*prePlan, createGuid());
}

void OvTimeCodeManager::seekTo(const TCPacket &time, int offsetMs, bool thenPlay)
{
    const std::optional<OvTimeCodeRules::Seek> seek = OvTimeCodeRules::preplanSeek(m_orders.at(m_inUse), time, offsetMs);
    if (!seek)
        return;
    seekPreplan(seek->prePlan, seek->positionMs);
    if (thenPlay)
        playCurrentPreplan();
}
