#include "remote/websocket/OvRemoteScheduleCommands.h"

#include "remote/websocket/OvRemoteClientLog.h"
#include "remote/websocket/OvRemoteLog.h"
#include "remote/websocket/OvRemoteLottery.h"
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

namespace {

// Everything an entry is made of, so that equal texts make equal entries.
QString scheduleKey(const std::vector<st_ScheduledTaskStru> &tasks)
{
    QString key;
    for (const st_ScheduledTaskStru &task : tasks) {
        const st_TaskTimeStru &when = task.schedule;
        key += when.content + QChar(0x1F) + when.name + QChar(0x1F);
        key += QString::number(when.execTime.time().msecsSinceStartOfDay()) + QChar(0x1F);
        key += QString::number(when.startDate.toJulianDay()) + QChar(0x1F) + QString::number(when.endDate.toJulianDay());
        key += QLatin1String(when.dateLimited ? "d" : "-");
        key += QLatin1String(when.weekLimited ? "w" : "-");
        key += QString::number(OvRemoteScheduleCommands::weekBits(task)) + QChar(0x1E);
    }
    return key;
}

} // namespace

QString OvRemoteScheduleCommands::getSchedule(const QString &id)
{
    // Building the entries costs several times their rendering: the array
    // is kept while the tasks it was made of stay the same. Read in place:
    // nothing runs on this thread while the list is walked.
    static QString madeOf;
    static QJsonArray entries;
    const std::vector<st_ScheduledTaskStru> &tasks = OvScheduledManager::instance()->taskList();
    QString key = scheduleKey(tasks);
    if (key != madeOf || entries.size() != int(tasks.size())) {
        entries = QJsonArray();
        for (const st_ScheduledTaskStru &task : tasks)
            entries.append(scheduleEntry(task));
        madeOf = std::move(key);
    }
    return OvRemoteReply(QStringLiteral("OrvaneMsg_GetSchedule"), id).code(1).data(entries).text();
}

QString OvRemoteScheduleCommands::getLotteryState(const QString &id)
{
    return OvRemoteReply(QStringLiteral("OrvaneMsg_GetLotteryState"), id)
        .code(1)
        .data(QJsonObject{{QStringLiteral("state"), OvRemoteLottery::stateOnOutput()}})
        .text();
}

QString OvRemoteScheduleCommands::updateLottery(const QString &id)
{
    const int answer = OvRemoteLottery::toggleAll();
    if (answer == OvRemoteLottery::none)
        qCInfo(lcRemote, "remote lottery toggle: no lottery draw on output");
    return OvRemoteReply(QStringLiteral("OrvaneMsg_UpdateLotteryState"), id)
        .code(1)
        .data(QJsonObject{{QStringLiteral("state"), answer}})
        .text();
}

QString OvRemoteScheduleCommands::writeLog(const QJsonObject &request, const QString &id)
{
    const QJsonObject params = OvRemoteReply::paramsOf(request);
    if (!params.isEmpty())
        OvRemoteClientLog(OvConfiger::instance()->getDefaultMsgLogPath()).append(params.value(QStringLiteral("msg")).toString());
    return OvRemoteReply(QStringLiteral("OrvaneMsg_WriteLog"), id).code(1).text();
}
