#pragma once
// The remote commands of the timed tasks, the lottery draws and the
// client's own log. Each operation returns the reply text.
#include <QJsonObject>
#include <QString>

struct st_ScheduledTaskStru;

class OvRemoteScheduleCommands
{
public:
    static QString getSchedule(const QString &id);
    static QString getLotteryState(const QString &id);
    static QString updateLottery(const QString &id);
    static QString writeLog(const QJsonObject &request, const QString &id);

    // One timed task as the client reads it (also in the schedule
    // notification).
    static QJsonObject scheduleEntry(const st_ScheduledTaskStru &task);
    // The task's weekdays as bits, Monday bit 0.
    static int weekBits(const st_ScheduledTaskStru &task);
};
