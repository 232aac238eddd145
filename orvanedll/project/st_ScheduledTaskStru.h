#pragma once
// A timed task: the schedule the task dialog edits (st_TaskTimeStru) and the
// list row made from it (st_ScheduledTaskStru), with its place in the
// project's "ScheduledTasks" pack.
#include "datapack/OvDataPack.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <array>

struct st_TaskTimeStru
{
    QString name;        // the pre-plan's name
    QString content;     // the instruction text of the row
    QDateTime execTime;  // only its time of day counts
    QString resourceId;  // the pre-plan's GUID
    bool dateLimited = false;
    bool weekLimited = false;
    QDate startDate;
    QDate endDate;
    std::array<bool, 7> weekdays{};  // Monday first

    // Due at `now`: the time of day less than `windowSeconds` away (no wrap
    // at midnight), inside the date range and on a marked weekday when those
    // limits are on. A time or a limit's date that did not read is never due.
    bool isDueAt(const QDateTime &now, int windowSeconds) const;
};

struct st_ScheduledTaskStru
{
    QString contentText;
    QString nameText;
    QString timeText;
    QString startText;
    QString endText;
    QString weekText;
    QString resourceIdText;
    bool dateLimited = false;
    bool weekLimited = false;
    st_TaskTimeStru schedule;

    void setSchedule(const st_TaskTimeStru &task);

    // One "task" child of the "ScheduledTasks" pack.
    OvDataPack toPack() const;
    // Missing keys read as empty, false or invalid; weekday numbers outside
    // 0 to 6 are ignored.
    static st_ScheduledTaskStru fromPack(const OvDataPack &pack);

    // "0 2 4" for Monday, Wednesday and Friday.
    static QString weekDigits(const std::array<bool, 7> &weekdays);
    static std::array<bool, 7> weekdaysOf(const QString &digits);
    // The translated names of the marked days, each with a trailing blank.
    static QString weekNames(const std::array<bool, 7> &weekdays);

    // The same task: equal time, name and date texts.
    bool operator==(const st_ScheduledTaskStru &other) const;
    bool operator!=(const st_ScheduledTaskStru &other) const { return !(*this == other); }
};
