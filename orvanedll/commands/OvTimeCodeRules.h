#pragma once
// How an incoming time code meets the entries of a time-code sequence. An
// entry's moment minus the offset, at the time code's frame rate, is the
// frame it fires on; the offset is what the operator adds to the incoming
// time, so an entry fires when time code plus offset reaches its moment.
// An entry whose moment lies before the offset, or whose moment is unset,
// takes part in neither rule.
#include "commands/TCPacket.h"
#include "commands/TimeCodePreplansOrder__.h"

#include <optional>

class OvTimeCodeRules
{
public:
    struct Seek
    {
        QString prePlan;
        qint64 positionMs = 0;
        bool operator==(const Seek &other) const { return prePlan == other.prePlan && positionMs == other.positionMs; }
    };

    // The pre-plan of the first entry whose frame the time code is.
    static std::optional<QString> preplanTrigger(const TimeCodePreplansOrder__ &order, const TCPacket &time,
                                                 int offsetMs);
    // After a jump: the entry the time code falls in, and how far into it.
    // An entry the time code is exactly on is opened from its start.
    static std::optional<Seek> preplanSeek(const TimeCodePreplansOrder__ &order, const TCPacket &time, int offsetMs);

private:
    // The entry's moment less the offset, as a time code at `rate`; none
    // for an entry that takes part in no rule.
    static std::optional<TCPacket> comparedMoment(const TimeCodePreplan__ &entry, int rate, int offsetMs);
    static bool sameTime(const TCPacket &a, const TCPacket &b);
};
