#include "commands/OvTimeCodeManager.h"

#include "library/OvPrePlanMediaItem.h"

#include "logging/OvLogging.h"
#include "safeobject/OvSafeObject.h"

OvTimeCodeManager *OvTimeCodeManager::instance()
{
    static OvTimeCodeManager manager;
    return &manager;
}

void OvTimeCodeManager::appendOrder(const TimeCodePreplansOrder__ &order)
{
    m_orders.append(order);
    if (m_panel)
        m_panel->addPage(order);
}

bool OvTimeCodeManager::removeOrder(int position)
{
    if (position < 0 || position >= m_orders.size()) {
        qCDebug(lcOrvane) << "OvTimecodeToolBox::removeItem -> invalid index :" << position;
        return false;
    }
    m_orders.removeAt(position);
    return true;
}

bool OvTimeCodeManager::replaceOrder(int position, const TimeCodePreplansOrder__ &order)
{
    if (position < 0 || position >= m_orders.size())
        return false;
    m_orders[position] = order;
    return true;
}

void OvTimeCodeManager::setOrderInUse(int position)
{
    if (position < 0 || position >= m_orders.size())
        position = -1;
    if (position == m_inUse)
        return;
    if (position == -1 && m_panel)
        m_panel->highlightEntry(-1, -1);
    m_inUse = position;
    emit usefulItemIndexChanged(position);
}

void OvTimeCodeManager::setCurrentPreplan(const QString &prePlanGuid)
{
    if (m_inUse < 0 || m_inUse >= m_orders.size())
        return;
    const QVector<TimeCodePreplan__> &entries = m_orders.at(m_inUse).entries;
    for (int entry = 0; entry < entries.size(); ++entry) {
        if (entries.at(entry).resourceid != prePlanGuid)
            continue;
        if (m_panel)
            m_panel->highlightEntry(m_inUse, entry);
        emit currentTimeCodePreplanChanged(m_inUse, entry);
        if (!prePlanGuid.isEmpty() && OvSafeObject::castGet<OvPrePlanMediaItem>(prePlanGuid))
            m_currentPreplan = prePlanGuid;
        return;
    }
}

void OvTimeCodeManager::clear()
{
    m_orders.clear();
    m_inUse = -1;
    m_currentPreplan.clear();
}
