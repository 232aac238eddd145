#pragma once
// A daemon's status report (command 13005): one item per machine, the
// daemon's own machine first, each written as a child pack in report order.
#include "remote/daemonlink/OvDaemonNetDataItem.h"

#include <QList>

namespace OvDaemonLib {

class OvDaemonNetData
{
public:
    // No installation has more machines; a report with more children is
    // read up to this many.
    static constexpr int maxItems = 1024;

    virtual ~OvDaemonNetData() = default;

    virtual void toPack(OvDataPack pack) const;
    virtual void fromPack(OvDataPack pack);
    // What OvDataPack::toByteArray gives a new pack that toPack filled,
    // written from the items without building the pack: how the report
    // goes on the link each second.
    QByteArray toByteArray() const;

    QList<OvDaemonNetDataItem> items;
};

} // namespace OvDaemonLib
