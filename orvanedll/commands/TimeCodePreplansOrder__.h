#pragma once
// A time-code sequence: a named list of entries, each opening its pre-plan
// when the incoming time code reaches its moment. Its pack (as sequences
// travel between stations and are saved): "PrePlansOrder" with "name" and
// "guid" and one "PrePlan" child per entry, in list order.
#include "commands/TimeCodePreplan__.h"

#include <QString>
#include <QVector>

struct TimeCodePreplansOrder__
{
    // Entries one sequence may hold; a pack with more is read up to here.
    static constexpr int mostEntries = 10000;

    QString name;
    QString guid;
    QVector<TimeCodePreplan__> preplans;

    TimeCodePreplansOrder__() = default;
    TimeCodePreplansOrder__(const QString &orderName, const QString &orderGuid,
                            const QVector<TimeCodePreplan__> &entries = {})
        : name(orderName), guid(orderGuid), preplans(entries)
    {
    }
    TimeCodePreplansOrder__(const TimeCodePreplansOrder__ &) = default;
    TimeCodePreplansOrder__ &operator=(const TimeCodePreplansOrder__ &) = default;
    virtual ~TimeCodePreplansOrder__() = default;

    virtual void kpack(OvDataPack pack) const;
    // A child of another name still adds the unset, empty entry its failed
    // read leaves.
    virtual void kunpack(const OvDataPack &pack);
    // By momentMs, ascending, keeping the order of equal moments; unset
    // moments end last.
    void sortByMoment();

    // The forms the command arguments read and write.
    void pack(OvDataPack fields) const { kpack(fields); }
    void unpack(const OvDataPack &fields) { kunpack(fields); }

    bool operator==(const TimeCodePreplansOrder__ &other) const
    {
        return name == other.name && guid == other.guid && preplans == other.preplans;
    }
};
