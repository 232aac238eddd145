#pragma once
// The program's notion of "now", read afresh from the registered clock source
// at every call, so that every station of a wall shows the same second. The
// clock media items show this time. Any thread may read it.
#include "clock/OvClockSource.h"
#include "singleton/Instance.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <memory>

class OvSyncClock : public Instance<OvSyncClock>
{
public:
    // A null source (the default) means the computer's own clock.
    static void setClockSource(std::shared_ptr<OvClockSource> source);
    static std::shared_ptr<OvClockSource> clockSource();

    qint64 currentMSecsSinceEpoch() const;
    // Local date and time of the clock reading.
    QDateTime currentDateTime() const;
    QDateTime now() const { return currentDateTime(); }
    QDate currentDate() const { return currentDateTime().date(); }
    QTime currentTime() const { return currentDateTime().time(); }
};
