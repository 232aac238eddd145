#include "timeline/OvTimeLine.h"

#include "commands/ProgramPlayPause.h"
#include "commands/ProgramSeek.h"
#include "programs/OvProgramItem.h"

#include "command/OvCommandManager.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"

#include <QTimer>

#include <algorithm>

namespace {
constexpr int refreshFramesMessage = OvProgramItem::MsgRefreshFrames;
// A refresh that finds the position further ahead than the time elapsed
// plus this margin is a jump, not a step of play.
constexpr int jumpMarginMs = 100;
// Where a pointer that ran out of view stands after paging, in pixels.
constexpr int pageLeadPixels = 20;
} // namespace

OvTimeLine::OvTimeLine(OvProgramItem *program, QObject *parent)
    : QObject(parent), m_refreshTimer(new QTimer(this)), m_program(program)
{
    m_refreshTimer->setInterval(refreshIntervalMs);
    m_refreshTimer->setTimerType(Qt::PreciseTimer);
    connect(m_refreshTimer, &QTimer::timeout, this, &OvTimeLine::slot_refreshPointTime);
    connect(this, &OvTimeLine::pointTimeChanged, this, &OvTimeLine::slot_pointTimeChanged);
    m_lastRefresh.start();
}

OvTimeLine::~OvTimeLine() = default;

int OvTimeLine::duration() const
{
    return m_program ? int(std::clamp<qint64>(m_program->duration(), 0, 86400000)) : 0;
}

int OvTimeLine::visibleSpan() const { return int(m_range * m_spacing); }

int OvTimeLine::endTime() const { return m_currentTime + visibleSpan(); }

int OvTimeLine::posOfTime(int time) const { return int((time - m_currentTime) / m_spacing); }

int OvTimeLine::timeOfPos(int x) const { return int(x * m_spacing + m_currentTime); }

bool OvTimeLine::isFollowOff()
{
    OvConfiger *store = OvConfiger::instance();
    return !store || !store->getConfigBool(QStringLiteral("TimeLineFollow"));
}

int OvTimeLine::tickStep(double spacing)
{
    int covered = int(spacing * 32);
    int power = 1;
    while (covered > 9) {
        covered /= 10;
        power *= 10;
    }
    if (covered <= 2)
        return power * 2;
    return covered <= 5 ? power * 5 : power * 10;
}

QString OvTimeLine::formatTime(int ms, QChar separator)
{
    const QTime time = QTime(0, 0, 0, 0).addMSecs(std::max(ms, 0));
    return time.toString(QStringLiteral("hh:mm:ss")) + separator + time.toString(QStringLiteral("zzz"));
}

void OvTimeLine::setRange(int range)
{
    if (range == m_range)
        return;
    m_range = range;
    emit rangeRanged(range);
}

void OvTimeLine::setSpacing(double spacing)
{
    // Without a time area or a program length there is no upper bound to
    // take: the spacing only keeps its floor.
    double upper = m_range > 0 && duration() > 0 ? double(duration()) / m_range : minSpacing;
    upper = std::max(upper, minSpacing);
    const double kept = std::clamp(spacing, minSpacing, upper);
    if (kept == m_spacing)
        return;
    m_spacing = kept;
    emit spacingChanged(m_spacing);
}

int OvTimeLine::clampedStart(int time) const
{
    return std::max(0, std::min(std::max(time, 0), duration() - visibleSpan()));
}

void OvTimeLine::setCurrentTime(int currentTime)
{
    const int kept = clampedStart(currentTime);
    if (kept == m_currentTime)
        return;
    m_currentTime = kept;
    emit currentTimeChanged(m_currentTime);
}

void OvTimeLine::pauseAndSeek()
{
    if (!m_program)
        return;
    if (m_program->isProgramPlaying()) {
        stopRefresh();
        OvCMD::executeCommand(std::make_shared<CmdImpl::Program::PlayPause>(m_program->guid(), false, 0));
    }
}

void OvTimeLine::setPointTime(int pointTime)
{
    pauseAndSeek();
    m_pointTime = std::min(std::max(pointTime, 0), duration());
    // The seek of this very program: the stage's group seek moves the stage's
    // current program, which need not be this one, and plays again what was
    // playing, so a click on a playing row would not leave it paused there.
    if (m_program)
        OvCMD::executeCommand(std::make_shared<CmdImpl::Program::Seek>(m_program->guid(), m_pointTime, 0));
    emit pointTimeChanged(m_lastPointTime, m_pointTime);
    m_lastPointTime = m_pointTime;
}

void OvTimeLine::setPointTimeAtPos(int x) { setPointTime(timeOfPos(x)); }

void OvTimeLine::followPointTime(int time, bool scroll)
{
    if (isFollowOff())
        return;
    setPointTime(time);
    if ((time >= m_currentTime && time <= endTime()) || !scroll || time == m_currentTime)
        return;
    const int kept = clampedStart(time);
    if (kept == m_currentTime)
        return;
    m_currentTime = kept;
    emit currentTimeChanged(m_currentTime);
}

void OvTimeLine::slot_pointTimeChanged(int, int)
{
    // A playing program shows its own frames: the refresh is for a pointer
    // the user moved.
    if (m_program && !isRefreshing())
        OvMsgEngine::instance()->sendMessage(m_program, refreshFramesMessage, qint64(m_pointTime), false);
    const bool lastInView = m_lastPointTime >= m_currentTime && m_lastPointTime <= endTime();
    const bool nowInView = m_pointTime >= m_currentTime && m_pointTime <= endTime();
    if (!lastInView || nowInView)
        return;
    const int lead = int(m_pointTime - pageLeadPixels * m_spacing);
    if (lead == m_currentTime)
        return;
    const int kept = clampedStart(lead >= 1 ? lead : 0);
    if (kept == m_currentTime)
        return;
    m_currentTime = kept;
    emit currentTimeChanged(m_currentTime);
}

void OvTimeLine::slot_refreshPointTime1(int time)
{
    m_pointTime = std::max(time, 0);
    if (m_pointTime == m_lastPointTime)
        return;
    const int elapsed = m_lastRefresh.restart();
    if (m_lastPointTime + elapsed + jumpMarginMs < m_pointTime)
        m_lastPointTime = m_pointTime;
    emit pointTimeChanged(m_lastPointTime, m_pointTime);
    m_lastPointTime = m_pointTime;
}

void OvTimeLine::slot_refreshPointTime()
{
    if (m_program)
        slot_refreshPointTime1(int(std::clamp<qint64>(m_program->getProgress(), 0, 86400000)));
}

void OvTimeLine::startRefresh()
{
    m_lastRefresh.restart();
    m_refreshTimer->start();
}

void OvTimeLine::stopRefresh() { m_refreshTimer->stop(); }

bool OvTimeLine::isRefreshing() const { return m_refreshTimer->isActive(); }

// Its meta-object is compiled here, out of the batches, with it.
#include "moc_OvTimeLine.cpp"
