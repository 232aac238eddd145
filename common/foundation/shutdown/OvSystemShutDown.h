#pragma once
// Switches the machine off once a day at the time of day set in the settings
// ("ShutDownEnable", bool; "ShutDownTime", int seconds since local midnight).
//
// Before anything is closed it checks that power-off is permitted; then it
// has the open project saved (or its recovery copy written) through the save
// hook, closes the project and asks the power layer to switch off. Any
// failure stops there, is logged and is reported through shutDownFailed.
// The shut-down fires when the time of day passes the set time while the
// object watches, also when a tick comes late, and at most once per day.
// Main thread only.
#include <QDateTime>
#include <QObject>
#include <QTimer>
#include <functional>

class OvConfiger;
class OvPowerControl;

class OvSystemShutDown : public QObject
{
    Q_OBJECT
public:
    using Clock = std::function<QDateTime()>;
    using SaveHook = std::function<bool(QString* error)>;
    using CloseHook = std::function<void()>;

    static constexpr int kSlowInterval = 60000;
    static constexpr int kFastInterval = 600;
    static constexpr int kFastWindowSeconds = 70;
    static constexpr int kSecondsPerDay = 86400;

    // Null arguments mean the process's settings store and power layer.
    explicit OvSystemShutDown(OvConfiger* settings = nullptr, OvPowerControl* power = nullptr,
                              QObject* parent = nullptr);
    ~OvSystemShutDown() override;

    void loadSettings();
    bool systemShutDown();

    // Hooks filled by the project subsystem: save (or write the recovery copy
    // of) the open project, and close it without asking.
    void setProjectSaver(SaveHook saver);
    void setProjectCloser(CloseHook closer);
    void setClock(Clock clock);

    bool isEnabled() const { return enabled; }
    int shutDownTime() const { return shutdownTime; }
    int timerInterval() const { return timer.interval(); }
    bool isTimerActive() const { return timer.isActive(); }

    const bool deleteAtRelease = true;

public slots:
    // The settings-changed notification: the list of keys that changed.
    void onSettingsChanged(const QStringList& keys);
    // One timer tick (public so a caller can check at once).
    void tick();

signals:
    void shutDownFailed(const QString& message);

private:
    int timeOfDay() const;
    void reschedule();
    bool passedSetTimeSinceLastCheck(const QDateTime& now) const;
    void reportFailure(const QString& message);
    static bool isValidTimeOfDay(int seconds);

    bool enabled = false;
    int shutdownTime = 0;
    QTimer timer;

    OvConfiger* m_settings;
    OvPowerControl* m_power;
    Clock m_clock;
    SaveHook m_saveProject;
    CloseHook m_closeProject;
    QDateTime m_lastCheck;        // when the set time was last looked at
    QDateTime m_lastFiredTarget;  // the set time (date and time) last acted on
};
