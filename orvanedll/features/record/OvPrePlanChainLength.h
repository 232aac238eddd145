#pragma once
// How long a chain of pre-plans plays when each hands over to the next at
// its end: a file that ends with "the next in the group" (end mode 2) or
// "this pre-plan" (end mode 3) contributes its play time and names the next
// one; the chain ends on a pre-plan without such a file, which counts the
// play time of its first program's first file once. A chain that comes back
// to a pre-plan it already counted would play for ever; it is counted up to
// the return. Main thread only.
#include <QtGlobal>

class OvDataPack;
class OvPrePlanMediaItem;

class OvPrePlanChainLength
{
public:
    // Milliseconds; 0 without a pre-plan.
    static qint64 from(OvPrePlanMediaItem *start);
    // The play time of a "file" record: "playtime", times "playCount" in
    // play mode 2.
    static qint64 filePlayTime(const OvDataPack &file);

private:
    static OvPrePlanMediaItem *nextInGroup(OvPrePlanMediaItem *prePlan);
    static OvPrePlanMediaItem *byGuid(const QString &guid);
};
