#pragma once
// One entry of a time-code sequence: the pre-plan it opens and the moment of
// the incoming time code at which it opens. A moment part at its unset value
// (255, 65535 for the milliseconds) makes the whole moment unset, which
// sorts after every valid moment. Its pack: "PrePlan" with "resourceid" and
// "moment" ("HH:MM:SS:mmm"); the display name is made anew from the live
// pre-plan and its group whenever the entry is read.
#include "datapack/OvDataPack.h"

#include <QString>

struct TimeCodePreplan__
{
    static constexpr quint8 unsetPart = 255;
    static constexpr quint16 unsetMillisecond = 65535;
    static const QString invalidMomentText;

    QString resourceid;
    QString name;
    quint8 hour = unsetPart;
    quint8 minute = unsetPart;
    quint8 second = unsetPart;
    quint16 millisecond = unsetMillisecond;

    TimeCodePreplan__() = default;
    TimeCodePreplan__(const QString &prePlan, quint8 h, quint8 m, quint8 s, quint16 ms)
        : resourceid(prePlan), hour(h), minute(m), second(s), millisecond(ms)
    {
    }
    TimeCodePreplan__(const TimeCodePreplan__ &) = default;
    TimeCodePreplan__ &operator=(const TimeCodePreplan__ &) = default;
    virtual ~TimeCodePreplan__() = default;

    bool isValidMoment() const { return hour <= 23 && minute <= 59 && second <= 59 && millisecond <= 999; }
    // ((h * 60 + m) * 60 + s) * 1000 + ms, unset parts included: an unset
    // moment gives 933,620,535.
    quint32 momentMs() const;
    // Sets a moment of less than one day given in milliseconds.
    void setMomentMs(quint32 ms);
    // "HH:MM:SS:mmm", or "--:--:--:---" for an invalid moment.
    QString momentString() const;
    // Four parts split at ':' fill the fields (a part that is no number
    // leaves its field unset); any other count unsets all of them.
    void unmomentString(const QString &text);

    // "[group]name" of the pre-plan while it lives in a group, else
    // "未知预案名" (translated).
    static QString displayName(const QString &prePlanGuid);

    virtual void kpack(OvDataPack pack) const;
    virtual void kunpack(const OvDataPack &pack);

    // The name is shown, not stored: it does not count.
    bool operator==(const TimeCodePreplan__ &other) const
    {
        return resourceid == other.resourceid && hour == other.hour && minute == other.minute &&
               second == other.second && millisecond == other.millisecond;
    }

private:
    void readMoment(const QVariant &stored);
};
