#pragma once
// An NDI source as the source finder reports it: its network name, display
// name, address and picture size.
#include "datapack/OvDataPack.h"

#include <QString>

struct st_NDIConnectDataStru
{
    QString netName;
    QString uiName;
    QString address;
    int width = 0;
    int height = 0;

    void pack(OvDataPack pack) const
    {
        pack.setValue(QStringLiteral("_netName"), netName);
        pack.setValue(QStringLiteral("_uiName"), uiName);
        pack.setValue(QStringLiteral("_IP"), address);
        pack.setValue(QStringLiteral("_iWidth"), width);
        pack.setValue(QStringLiteral("_iHeight"), height);
    }
    void unpack(const OvDataPack &pack)
    {
        netName = pack.value(QStringLiteral("_netName")).toString();
        uiName = pack.value(QStringLiteral("_uiName")).toString();
        address = pack.value(QStringLiteral("_IP")).toString();
        width = pack.value(QStringLiteral("_iWidth")).toInt();
        height = pack.value(QStringLiteral("_iHeight")).toInt();
    }
    // The source text an NDI item opens: "NDI:" name "," address.
    QString sourceText() const { return QStringLiteral("NDI:%1,%2").arg(netName, address); }
};
