#include "project/st_ScheduledTaskStru.h"

#include "logging/OvLogging.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdlib>

namespace {

const QString dateFormat = QStringLiteral("yyyy-MM-dd");

QString scheduleText(const char *text)
{
    return QCoreApplication::translate("OvScheduledManager", text);
}

int secondsOfDay(const QTime &time)
{
    return time.hour() * 3600 + time.minute() * 60 + time.second();
}

} // namespace

bool st_TaskTimeStru::isDueAt(const QDateTime &now, int windowSeconds) const
{
    if (!execTime.isValid() || !now.isValid())
        return false;
    const int difference = secondsOfDay(execTime.time()) - secondsOfDay(now.time());
    qCDebug(lcOrvane) << "timed task" << name << "due in" << difference << "s";
    if (std::abs(difference) >= windowSeconds)
        return false;
    const QDate today = now.date();
    if (dateLimited && (!startDate.isValid() || !endDate.isValid() || today < startDate || today > endDate))
        return false;
    return !weekLimited || weekdays[today.dayOfWeek() - 1];
}

void st_ScheduledTaskStru::setSchedule(const st_TaskTimeStru &task)
{
    contentText = task.content;
    nameText = task.name;
    timeText = task.execTime.isValid() ? task.execTime.time().toString(QStringLiteral("HH:mm:ss")) : QString();
    startText = task.startDate.toString(dateFormat);
    endText = task.endDate.toString(dateFormat);
    weekText = weekNames(task.weekdays);
    resourceIdText = task.resourceId;
    dateLimited = task.dateLimited;
    weekLimited = task.weekLimited;
    schedule = task;
}

OvDataPack st_ScheduledTaskStru::toPack() const
{
    OvDataPack pack;
    pack.setName(QStringLiteral("task"));
    pack.setValue(QStringLiteral("name"), schedule.name);
    pack.setValue(QStringLiteral("content"), schedule.content);
    pack.setValue(QStringLiteral("exectime"), schedule.execTime.toString(Qt::TextDate));
    pack.setValue(QStringLiteral("startDate"), schedule.startDate.toString(dateFormat));
    pack.setValue(QStringLiteral("endDate"), schedule.endDate.toString(dateFormat));
    pack.setValue(QStringLiteral("resourceid"), schedule.resourceId);
    pack.setValue(QStringLiteral("bHaveDateLimite"), schedule.dateLimited);
    pack.setValue(QStringLiteral("bHaveWeekLimite"), schedule.weekLimited);
    pack.setValue(QStringLiteral("week"), weekDigits(schedule.weekdays));
    return pack;
}

st_ScheduledTaskStru st_ScheduledTaskStru::fromPack(const OvDataPack &pack)
{
    st_TaskTimeStru task;
    task.name = pack.valueText(QStringLiteral("name"));
    task.content = pack.valueText(QStringLiteral("content"));
    task.execTime = QDateTime::fromString(pack.valueText(QStringLiteral("exectime")), Qt::TextDate);
    task.startDate = QDate::fromString(pack.valueText(QStringLiteral("startDate")), dateFormat);
    task.endDate = QDate::fromString(pack.valueText(QStringLiteral("endDate")), dateFormat);
    task.resourceId = pack.valueText(QStringLiteral("resourceid"));
    task.dateLimited = pack.value(QStringLiteral("bHaveDateLimite")).toBool();
    task.weekLimited = pack.value(QStringLiteral("bHaveWeekLimite")).toBool();
    task.weekdays = weekdaysOf(pack.valueText(QStringLiteral("week")));
    st_ScheduledTaskStru row;
    row.setSchedule(task);
    return row;
}

QString st_ScheduledTaskStru::weekDigits(const std::array<bool, 7> &weekdays)
{
    QStringList digits;
    for (int day = 0; day < 7; ++day) {
        if (weekdays[day])
            digits << QString::number(day);
    }
    return digits.join(QLatin1Char(' '));
}

std::array<bool, 7> st_ScheduledTaskStru::weekdaysOf(const QString &digits)
{
    std::array<bool, 7> weekdays{};
    const QStringList parts = digits.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        bool ok = false;
        const int day = part.toInt(&ok);
        if (ok && day >= 0 && day < 7)
            weekdays[day] = true;
    }
    return weekdays;
}

QString st_ScheduledTaskStru::weekNames(const std::array<bool, 7> &weekdays)
{
    static const char *const names[7] = {
        QT_TRANSLATE_NOOP("OvScheduledManager", "星期一 "), QT_TRANSLATE_NOOP("OvScheduledManager", "星期二 "),
        QT_TRANSLATE_NOOP("OvScheduledManager", "星期三 "), QT_TRANSLATE_NOOP("OvScheduledManager", "星期四 "),
        QT_TRANSLATE_NOOP("OvScheduledManager", "星期五 "), QT_TRANSLATE_NOOP("OvScheduledManager", "星期六 "),
        QT_TRANSLATE_NOOP("OvScheduledManager", "星期日 ")};
    QString text;
    for (int day = 0; day < 7; ++day) {
        if (weekdays[day])
            text += scheduleText(names[day]);
    }
    return text;
}

bool st_ScheduledTaskStru::operator==(const st_ScheduledTaskStru &other) const
{
    return timeText == other.timeText && nameText == other.nameText && startText == other.startText
           && endText == other.endText;
}
