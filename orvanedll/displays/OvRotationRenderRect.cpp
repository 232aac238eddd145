#include "displays/OvRotationRenderRect.h"

#include "displays/OvMonitorItem.h"
#include "displays/OvMonitorManager.h"
#include "stage/OvPointRectGeometry.h"
#include "stage/OvRenderRectBase.h"

#include "msgbus/OvMsgEngine.h"

void OvRotationRenderRect::onRotation()
{
    m_angle += step;
    OvMonitorManager *manager = OvMonitorManager::instance();
    OvMonitorItem *output = nullptr;
    for (OvMonitorItem *each : manager ? manager->monitors() : QList<OvMonitorItem *>())
        if ((output = each))
            break;
    OvRenderRectBase *rect = output ? output->getRenderRectAt(0) : nullptr;
    if (!rect)
        return;
    rect->rotate(m_angle, true);
    st_MonitorInfoStru &record = output->getInfo();
    record.position = rect->dstRect();
    OvPointRectGeometry::sideLengths(record.position, record.width, record.height);
    record.angle = rect->angle();
    OvMsgEngine::instance()->sendMessage(output, outputChangedMessage, std::any(output), true);
}
