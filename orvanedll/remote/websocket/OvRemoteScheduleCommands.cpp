#include "remote/websocket/OvRemoteScheduleCommands.h"

#include "remote/websocket/OvRemoteClientLog.h"
#include "remote/websocket/OvRemoteLog.h"
#include "remote/websocket/OvRemoteReply.h"

#include "project/OvScheduledManager.h"
#include "project/st_ScheduledTaskStru.h"

#include "ovconfig/OvConfiger.h"

#include <QJsonArray>

int OvRemoteScheduleCommands::weekBits(const st_ScheduledTaskStru &task)
{
    int bits = 0;
    for (int day = 0; day < 7; ++day)
        if (task.schedule.weekdays[size_t(day)])
            bits |= 1 << day;
    return bits;
}

QJsonObject OvRemoteScheduleCommands::scheduleEntry(const st_ScheduledTaskStru &task)
{
    const st_TaskTimeStru &when = task.schedule;
    // The ISO forms are "yyyy-MM-dd" and "HH:mm:ss", without a format text
    // to read for every field.
    return {{QStringLiteral("content"), when.content},
            {QStringLiteral("preplanName"), when.name},
            {QStringLiteral("exectime"), when.execTime.time().toString(Qt::ISODate)},
            {QStringLiteral("bHaveDateLimite"), when.dateLimited},
            {QStringLiteral("startDate"), when.startDate.isValid() ? when.startDate.toString(Qt::ISODate) : QString()},
            {QStringLiteral("endDate"), when.endDate.isValid() ? when.endDate.toString(Qt::ISODate) : QString()},
            {QStringLiteral("bHaveWeekLimite"), when.weekLimited},
            {QStringLiteral("specifiedWeek"), weekBits(task)}};
}

QString OvRemoteScheduleCommands::getSchedule(const QString &id)
{
    // Read in place: nothing runs on this thread while the list is walked.
    QJsonArray entries;
    for (const st_ScheduledTaskStru &task : OvScheduledManager::instance()->taskList())
        entries.append(scheduleEntry(task));
    return OvRemoteReply(QStringLiteral("OrvaneMsg_GetSchedule"), id).code(1).data(entries).text();
}

// The placed lottery files carry no draw state in this build, so no draw is
// ever found on output.
QString OvRemoteScheduleCommands::getLotteryState(const QString &id)
{
    return OvRemoteReply(QStringLiteral("OrvaneMsg_GetLotteryState"), id)
        .code(1)
        .data(QJsonObject{{QStringLiteral("state"), noLottery}})
        .text();
}

QString OvRemoteScheduleCommands::updateLottery(const QString &id)
{
    qCInfo(lcRemote, "remote lottery toggle: no lottery draw on output");
    return OvRemoteReply(QStringLiteral("OrvaneMsg_UpdateLotteryState"), id)
        .code(1)
        .data(QJsonObject{{QStringLiteral("state"), noLottery}})
        .text();
}

QString OvRemoteScheduleCommands::writeLog(const QJsonObject &request, const QString &id)
{
    const QJsonObject params = OvRemoteReply::paramsOf(request);
    if (!params.isEmpty())
        OvRemoteClientLog(OvConfiger::instance()->getDefaultMsgLogPath()).append(params.value(QStringLiteral("msg")).toString());
    return OvRemoteReply(QStringLiteral("OrvaneMsg_WriteLog"), id).code(1).text();
}
