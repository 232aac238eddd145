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

    QList<OvDaemonNetDataItem> items;
};

} // namespace OvDaemonLib
