#include "control/external/OvQfmFrameWorker.h"

#include "control/external/OvMtcDecoder.h"

#include "ovconfig/OvConfiger.h"

#include <QElapsedTimer>

#include <cmath>

namespace {
constexpr qint64 dayMs = 24LL * 3600 * 1000;

// Drop-frame numbering: frame numbers 0 and 1 are skipped at the start of
// every minute except every tenth, so the code keeps pace with the clock.
TCPacket dropFrameCode(qint64 ms)
{
    qint64 frames = qint64(std::floor(ms * 30000.0 / 1001.0 / 1000.0 + 0.5));
    constexpr qint64 perTenMinutes = 17982;
    constexpr qint64 perMinute = 1798;
    const qint64 tens = frames / perTenMinutes;
    const qint64 rest = frames % perTenMinutes;
    frames += 18 * tens + (rest > 1 ? 2 * ((rest - 2) / perMinute) : 0);
    return TCPacket::make(2, int(frames / 108000 % 24), int(frames / 1800 % 60), int(frames / 30 % 60),
                          int(frames % 30));
}
} // namespace

OvQfmFrameWorker::Clock &OvQfmFrameWorker::clock()
{
    static Clock process = [] {
        static QElapsedTimer started = [] {
            QElapsedTimer timer;
            timer.start();
            return timer;
        }();
        return started.elapsed();
    };
    return process;
}

OvQfmFrameWorker::OvQfmFrameWorker() : m_positionTimer(this), m_quarterFrameTimer(this)
{
    m_positionTimer.setTimerType(Qt::PreciseTimer);
    m_quarterFrameTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_positionTimer, &QTimer::timeout, this, &OvQfmFrameWorker::onPositionTick);
    connect(&m_quarterFrameTimer, &QTimer::timeout, this, &OvQfmFrameWorker::onQuarterFrameTick);
}

TCPacket OvQfmFrameWorker::msToTimeCode(int rate, qint64 ms)
{
    ms = ms < 0 ? 0 : ms % dayMs;
    if (rate == 2)
        return dropFrameCode(ms);
    const qint64 seconds = ms / 1000;
    const int hour = int(seconds / 3600);
    const int minute = int((seconds - hour * 3600) / 60);
    const int second = int(seconds % 60);
    const int perSecond = rate == 0 ? 24 : rate == 1 ? 25 : 30;
    const int frame = int(std::floor((ms % 1000) * perSecond / 1000.0 + 0.5));
    return TCPacket::make(rate, hour, minute, second, qMin(frame, OvMtcDecoder::lastFrameOf(rate)));
}

QString OvQfmFrameWorker::msText(qint64 ms)
{
    const qint64 seconds = ms / 1000;
    return QStringLiteral("%1:%2:%3:%4")
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'))
        .arg(ms % 1000, 3, 10, QLatin1Char('0'));
}

TCPacket OvQfmFrameWorker::frameBefore(const TCPacket &code)
{
    TCPacket before = code;
    if (before.frame > 0) {
        --before.frame;
        return before;
    }
    const int total = qMax(0, code.hour * 3600 + code.minute * 60 + code.second - 1);
    return TCPacket::make(code.rate, total / 3600, total / 60 % 60, total % 60, OvMtcDecoder::lastFrameOf(code.rate));
}

int OvQfmFrameWorker::outputRate()
{
    return OvConfiger::instance()->value(QStringLiteral("MTCOutFPS")).toInt();
}

TCPacket OvQfmFrameWorker::currentTimeCode() const
{
    return msToTimeCode(outputRate(), sentPosition());
}

void OvQfmFrameWorker::stopTimers()
{
    m_positionTimer.stop();
    m_quarterFrameTimer.stop();
}

void OvQfmFrameWorker::startCycleAfresh()
{
    m_quarterFrameTimer.stop();
    m_pieceIndex = 0;
    m_lastSent = TCPacket();
}

void OvQfmFrameWorker::sourceGone()
{
    stopTimers();
    clearSource();
    m_pieceIndex = 0;
    m_offset = 0;
    emit sTimeCodeEnable(false);
}

void OvQfmFrameWorker::onPositionTick()
{
    if (!hasSource())
        return sourceGone();
    const TCPacket code = currentTimeCode();
    if (keepsCycle(code))
        return;
    m_quarterFrameTimer.stop();
    if (m_pieceIndex != 0)
        for (int piece = m_pieceIndex; piece <= 7; ++piece)
            sendPiece(piece);
    m_lastSent = code;
    sendPiece(0);
    m_pieceIndex = 1;
    m_quarterFrameTimer.start(code.rate == 0 || code.rate == 1 ? 10 : 8);
}

void OvQfmFrameWorker::onQuarterFrameTick()
{
    if (!hasSource())
        return sourceGone();
    sendPiece(m_pieceIndex++);
    if (m_pieceIndex > 7) {
        m_quarterFrameTimer.stop();
        m_pieceIndex = 0;
    }
}

void OvQfmFrameWorker::sendPiece(int piece)
{
    emit sSendQfmPlus(OvMtcDecoder::mtcQuarterFrame(m_lastSent, piece));
    if (piece == 7)
        emit sTimeCodeString(m_lastSent.timeCodeText());
    else if (piece == 3)
        emit sTimeCodeString(frameBefore(m_lastSent).timeCodeText());
}
