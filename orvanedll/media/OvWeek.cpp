#include "media/OvWeek.h"

OvWeek::OvWeek(QObject *parent)
    : QObject(parent)
    , names{tr("星期一 "), tr("星期二 "), tr("星期三 "), tr("星期四 "), tr("星期五 "), tr("星期六 "), tr("星期日 ")}
{
}

QString OvWeek::dayName(int isoDay) const
{
    const int index = isoDay - 1;
    return index >= 0 && index < names.size() ? names.at(index) : QString();
}
