#include "displays/W6MonitorItem.h"

#include "shell/st_MonitorInfoStru.h"

W6MonitorItem::W6MonitorItem(const QString &guid, QObject *parent)
    : OvScreenItem(guid, parent), w6Info(std::make_shared<st_W6MonitorInfoStru>())
{
    installInfo(w6Info);
}

W6MonitorItem::~W6MonitorItem() = default;

void W6MonitorItem::bindW6Output(int cardId, int portId)
{
    w6Info->cardID = cardId;
    w6Info->portID = portId;
}
