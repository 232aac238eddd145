#include "shutdown/OvSystemShutDown.h"

#include "logging/OvLogging.h"
#include "ovconfig/OvConfiger.h"
#include "process/OvPowerControl.h"

namespace {

const QString kEnableKey = QStringLiteral("ShutDownEnable");
const QString kTimeKey = QStringLiteral("ShutDownTime");

} // namespace

OvSystemShutDown::OvSystemShutDown(OvConfiger* settings, OvPowerControl* power, QObject* parent)
    : QObject(parent),
      m_settings(settings ? settings : OvConfiger::instance()),
      m_power(power),
      m_clock([] { return QDateTime::currentDateTime(); })
{
    connect(&timer, &QTimer::timeout, this, &OvSystemShutDown::tick);
    // The settings commands also post bus message 1102 with the same key
    // list; the store's own notification covers every writer of the keys.
    connect(m_settings, &OvConfiger::configChanged, this, &OvSystemShutDown::onSettingsChanged);
}

OvSystemShutDown::~OvSystemShutDown()
{
    timer.stop();
}

void OvSystemShutDown::setProjectSaver(SaveHook saver)
{
    m_saveProject = std::move(saver);
}

void OvSystemShutDown::setProjectCloser(CloseHook closer)
{
    m_closeProject = std::move(closer);
}

void OvSystemShutDown::setClock(Clock clock)
{
    m_clock = std::move(clock);
}

bool OvSystemShutDown::isValidTimeOfDay(int seconds)
{
    return seconds >= 0 && seconds < kSecondsPerDay;
}

int OvSystemShutDown::timeOfDay() const
{
    return m_clock().time().msecsSinceStartOfDay() / 1000;
}

void OvSystemShutDown::loadSettings()
{
    shutdownTime = m_settings->getConfigInt(kTimeKey);
    if (!isValidTimeOfDay(shutdownTime))
        qCWarning(lcOrvane) << "ShutDownTime" << shutdownTime << "is not a time of day; timed shut-down stays off";
    m_lastCheck = m_clock();
    reschedule();
    enabled = m_settings->getConfigBool(kEnableKey);
    if (enabled)
        timer.start();
}

bool OvSystemShutDown::passedSetTimeSinceLastCheck(const QDateTime& now) const
{
    if (!isValidTimeOfDay(shutdownTime) || !m_lastCheck.isValid())
        return false;
    // The latest occurrence of the set time at or before now (today or yesterday).
    QDateTime target(now.date(), QTime::fromMSecsSinceStartOfDay(shutdownTime * 1000));
    if (target > now)
        target = target.addDays(-1);
    return m_lastCheck < target && target != m_lastFiredTarget;
}

void OvSystemShutDown::tick()
{
    const QDateTime now = m_clock();
    const int current = now.time().msecsSinceStartOfDay() / 1000;
    qCDebug(lcOrvane).nospace() << "================> curtime:" << current << ", shuttime:" << shutdownTime;
    const bool due = enabled && passedSetTimeSinceLastCheck(now);
    if (due) {
        QDateTime target(now.date(), QTime::fromMSecsSinceStartOfDay(shutdownTime * 1000));
        m_lastFiredTarget = target > now ? target.addDays(-1) : target;
    }
    m_lastCheck = now;
    if (!due) {
        reschedule();
        return;
    }
    qCDebug(lcOrvane) << "================> System ShutDown";
    systemShutDown();
    reschedule();
}

void OvSystemShutDown::reschedule()
{
    const int now = timeOfDay();
    if (now == shutdownTime && enabled && isValidTimeOfDay(shutdownTime)) {
        const QDateTime at = m_clock();
        const QDateTime target(at.date(), QTime::fromMSecsSinceStartOfDay(shutdownTime * 1000));
        if (target != m_lastFiredTarget) {
            m_lastFiredTarget = target;
            m_lastCheck = at;
            systemShutDown();
        }
        return;
    }
    int remaining = shutdownTime - now;
    if (remaining < 0)
        remaining += kSecondsPerDay;
    const int interval = remaining <= kFastWindowSeconds ? kFastInterval : kSlowInterval;
    if (timer.interval() != interval)
        timer.setInterval(interval);
}

void OvSystemShutDown::onSettingsChanged(const QStringList& keys)
{
    if (!keys.contains(kEnableKey) && !keys.contains(kTimeKey))
        return;
    const bool nowEnabled = m_settings->getConfigBool(kEnableKey);
    if (nowEnabled != enabled) {
        enabled = nowEnabled;
        if (enabled) {
            // Only set times still ahead count: enabling never fires for a time already past.
            m_lastCheck = m_clock();
            if (timer.interval() <= 0)
                reschedule();
            timer.start();
        } else {
            timer.stop();
        }
    }
    const int time = m_settings->getConfigInt(kTimeKey);
    if (time != shutdownTime) {
        shutdownTime = time;
        if (!isValidTimeOfDay(shutdownTime))
            qCWarning(lcOrvane) << "ShutDownTime" << shutdownTime << "is not a time of day; timed shut-down stays off";
        m_lastCheck = m_clock();
        reschedule();
    }
}

void OvSystemShutDown::reportFailure(const QString& message)
{
    qCWarning(lcOrvane).noquote() << "OvSystemShutDown::systemShutDown ->" << message;
    emit shutDownFailed(message);
}

bool OvSystemShutDown::systemShutDown()
{
    OvPowerControl* power = m_power ? m_power : OvPowerControl::system();
    // Nothing is closed unless the machine may actually be switched off.
    const OvPowerControl::Permission permission = power->canPowerOff();
    if (permission != OvPowerControl::Permission::Allowed) {
        reportFailure(tr("Timed shut-down: the computer cannot be switched off (%1).")
                          .arg(OvPowerControl::permissionText(permission)));
        return false;
    }
    if (m_saveProject) {
        QString error;
        if (!m_saveProject(&error)) {
            reportFailure(tr("Timed shut-down cancelled: the project could not be saved (%1).").arg(error));
            return false;
        }
    }
    if (m_closeProject)
        m_closeProject();
    QString error;
    if (!power->powerOff(&error)) {
        reportFailure(tr("Timed shut-down: switching the computer off failed (%1).").arg(error));
        return false;
    }
    return true;
}
