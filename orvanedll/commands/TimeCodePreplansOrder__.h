#pragma once
// A time-code order: a named sequence of pre-plans, each opened when the
// incoming time code reaches its moment. Its pack (as orders travel between
// stations and are saved): a pack "PrePlansOrder" with "name" and "guid" and
// one child "PrePlan" per entry, in order, with "resourceid" (the
// pre-plan's GUID) and "moment" (milliseconds from 00:00:00.000).
#include "datapack/OvDataPack.h"

#include <QString>
#include <QVector>

struct TimeCodePreplan__
{
    QString resourceid;
    qint64 moment = 0;

    bool operator==(const TimeCodePreplan__ &other) const
    {
        return resourceid == other.resourceid && moment == other.moment;
    }
};

struct TimeCodePreplansOrder__
{
    // Entries one order may hold.
    static constexpr int mostEntries = 10000;

    QString name;
    QString guid;
    QVector<TimeCodePreplan__> entries;

    void pack(OvDataPack pack) const;
    // Entries past mostEntries, and moments outside one day, are dropped.
    void unpack(const OvDataPack &pack);
    bool operator==(const TimeCodePreplansOrder__ &other) const
    {
        return name == other.name && guid == other.guid && entries == other.entries;
    }
};
