#pragma once
// The open project's timed tasks. While checking is on, on a master station
// (OrvaneDeviceRole 2), every 5 s each task is tested against the clock; the
// last due task in list order fires by posting bus message 1007 with its
// pre-plan's GUID. A task fires at most once per date: the (task, date) pairs
// already fired are remembered, so a daily task comes back the next day and
// is not repeated inside its own 10-second window.
//
// One process-wide object (provider slot 31), main thread only; it keeps the
// project's "ScheduledTasks" pack.
#include "project/st_ScheduledTaskStru.h"
#include "singleton/Instance.h"

#include <QObject>
#include <QSet>

#include <functional>
#include <vector>

class OvScheduledManager : public QObject, public Instance<OvScheduledManager>
{
    Q_OBJECT
public:
    using Clock = std::function<QDateTime()>;

    static constexpr int checkIntervalMs = 5000;
    // A task matches while the clock is less than this many seconds away.
    static constexpr int matchSeconds = 5;
    static constexpr int firedMessage = 1007;

    bool deleteAtRelease = true;

    explicit OvScheduledManager(QObject *parent = nullptr);
    ~OvScheduledManager() override;

    static OvScheduledManager *instance();
    // Whether this station checks the tasks: only a master does.
    static bool checksOnThisStation();

    void tasks(std::vector<st_ScheduledTaskStru> &out) const;
    const std::vector<st_ScheduledTaskStru> &taskList() const { return m_tasks; }
    void addTask(const st_ScheduledTaskStru &task);
    // An index outside the list changes nothing.
    void replaceTask(const st_ScheduledTaskStru &task, int index);
    void removeTask(int index);
    void clearTasks();

    OvDataPack toPack() const;
    void fromPack(const OvDataPack &pack);
    // True once the list came from a project or was edited here, so that a
    // station that did not take the project's tasks saves them as loaded.
    bool holdsProjectTasks() const { return m_holdsProject; }
    // Makes this manager the keeper of the project's "ScheduledTasks" child
    // until it is deleted.
    void installProjectPart();

    bool isEnabled() const { return m_enabled; }
    bool isChecking() const { return m_timerId != 0; }

    // Whether the schedule is due at `now`: time of day within the match
    // window (no wrap at midnight), inside the date range and on a marked
    // weekday when those limits are on.
    static bool isDue(const st_TaskTimeStru &task, const QDateTime &now) { return task.isDueAt(now, matchSeconds); }

    // The clock the checks read; the local time unless replaced.
    void setClock(Clock clock);
    QDateTime now() const;

public Q_SLOTS:
    void onStart(int state);
    virtual void checkProjects();
    void startChecking();

protected:
    void timerEvent(QTimerEvent *event) override;
    void customEvent(QEvent *event) override;

private:
    void stopChecking();
    void renameTasksOf(void *item);
    static QString firedKey(const st_ScheduledTaskStru &task, const QDate &date);
    void forgetFiredBefore(const QDate &date);

    std::vector<st_ScheduledTaskStru> m_tasks;
    int m_timerId = 0;
    bool m_enabled = false;
    bool m_holdsProject = false;
    bool m_partInstalled = false;
    st_ScheduledTaskStru m_candidate;
    QSet<QString> m_fired;
    Clock m_clock;
};
