#include "commands/OvTimeCodeManager.h"

#include "library/OvPrePlanMediaItem.h"
#include "programs/OvProgramManager.h"
#include "programs/OvSwitchDetector.h"

#include "logging/OvLogging.h"
#include "safeobject/OvGuid.h"
#include "safeobject/OvSafeObject.h"

namespace {
const QString partName = QStringLiteral("TimeCode");
const QString inUseKey = QStringLiteral("runtime_curUseOrderGuid");
const QString noOrderGuid = QStringLiteral("{nullptr_guid}");
} // namespace

OvTimeCodeManager::OvTimeCodeManager()
{
    for (QTimer *timer : {&m_seekTimer, &m_displayTimer}) {
        timer->setSingleShot(true);
        timer->setInterval(locateWaitMs);
    }
    connect(&m_seekTimer, &QTimer::timeout, this, &OvTimeCodeManager::onSeekTimer);
    connect(&m_displayTimer, &QTimer::timeout, this, &OvTimeCodeManager::onDisplayTimer);
    connect(OvSwitchDetector::instance(), &OvSwitchDetector::switchTypeChanged, this, [this](int type) {
        if (type == OvSwitchDetector::None)
            seekOpenedCopy();
    });
}

OvTimeCodeManager *OvTimeCodeManager::instance()
{
    static OvTimeCodeManager manager;
    return &manager;
}

TimeCodePreplansOrder__ OvTimeCodeManager::timeCodePreplansOrder(int index) const
{
    if (index < 0 || index >= m_orders.size()) {
        qCDebug(lcOrvane) << "OvTimeCodeManager::timeCodePreplansOrder -> invalid index： " << index;
        return {};
    }
    return m_orders.at(index);
}

QString OvTimeCodeManager::newOrderName() const
{
    QSet<QString> taken;
    for (const TimeCodePreplansOrder__ &order : m_orders)
        taken.insert(order.name);
    const QString pattern = tr("预案序列%1");
    for (int number = 1; number <= 10000; ++number) {
        const QString name = pattern.arg(number);
        if (!taken.contains(name))
            return name;
    }
    return tr("预案序列");
}

void OvTimeCodeManager::appendOrder(const TimeCodePreplansOrder__ &order)
{
    m_orders.append(order);
    m_holdsProject = true;
    if (m_panel)
        m_panel->addToolBoxItem(order);
}

bool OvTimeCodeManager::removeOrder(int position)
{
    if (position < 0 || position >= m_orders.size()) {
        qCDebug(lcOrvane) << "OvTimecodeToolBox::removeItem -> invalid index :" << position;
        return false;
    }
    m_orders.removeAt(position);
    m_holdsProject = true;
    followRemovedOrder(position);
    return true;
}

// The index in use moves with its sequence; the sequence's own removal
// leaves none in use.
void OvTimeCodeManager::followRemovedOrder(int position)
{
    if (m_inUse < position)
        return;
    const int follows = m_inUse == position ? -1 : m_inUse - 1;
    if (m_panel)
        m_panel->toolBox()->setUsefulIndex(follows);
    if (follows == -1) {
        setOrderInUse(-1);
        return;
    }
    m_inUse = follows;
    emit usefulItemIndexChanged(follows);
}

bool OvTimeCodeManager::replaceOrder(int position, const TimeCodePreplansOrder__ &order)
{
    if (position < 0 || position >= m_orders.size())
        return false;
    m_orders[position] = order;
    m_holdsProject = true;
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
    m_holdsProject = true;
    emit usefulItemIndexChanged(position);
}

void OvTimeCodeManager::setCurrentPreplan(const QString &prePlanGuid)
{
    if (m_inUse < 0 || m_inUse >= m_orders.size())
        return;
    const QVector<TimeCodePreplan__> &entries = m_orders.at(m_inUse).preplans;
    for (int entry = 0; entry < entries.size(); ++entry) {
        if (entries.at(entry).resourceid != prePlanGuid)
            continue;
        if (m_panel)
            m_panel->highlightEntry(m_inUse, entry);
        emit currentTimeCodePreplanChanged(m_inUse, entry);
        if (!prePlanGuid.isEmpty() && OvSafeObject::castGet<OvPrePlanMediaItem>(prePlanGuid))
            noteCurrentPreplan(prePlanGuid);
        return;
    }
}

void OvTimeCodeManager::noteCurrentPreplan(const QString &prePlanGuid)
{
    m_currentPreplan = prePlanGuid;
    m_currentPrograms.clear();
    for (const OvProgramItem *program : OvProgramManager::instance()->realStagePrograms())
        m_currentPrograms.insert(program);
}

bool OvTimeCodeManager::realStageShowsCurrentPrograms() const
{
    const QList<OvProgramItem *> shown = OvProgramManager::instance()->realStagePrograms();
    if (m_currentPrograms.isEmpty() || shown.isEmpty())
        return false;
    for (const OvProgramItem *program : shown) {
        if (!m_currentPrograms.contains(program))
            return false;
    }
    return true;
}

void OvTimeCodeManager::clear()
{
    m_orders.clear();
    m_inUse = -1;
    m_currentPreplan.clear();
    m_currentPrograms.clear();
    m_holdsProject = false;
    m_seekTimer.stop();
    m_displayTimer.stop();
    m_pendingSeek.reset();
    emit timeCodePreplansCleared();
}

OvDataPack OvTimeCodeManager::toPack() const
{
    OvDataPack pack;
    pack.setName(partName);
    for (const TimeCodePreplansOrder__ &order : m_orders) {
        OvDataPack child;
        order.kpack(child);
        pack.appendChild(child);
    }
    // No orders, no note of the one in use: loading reads its absence as
    // none, so a project without orders packs as it was read.
    if (m_orders.isEmpty())
        return pack;
    const bool inUse = m_inUse >= 0 && m_inUse < m_orders.size();
    pack.setRuntimeValue(inUseKey, inUse ? m_orders.at(m_inUse).guid : noOrderGuid);
    return pack;
}

void OvTimeCodeManager::loadPack(const OvDataPack &pack)
{
    clear();
    if (pack.name() != partName) {
        qCDebug(lcOrvane) << "OvTimeCodeManager::loadTimeCodePreplans -> invalid xml node: " << pack.name();
        return;
    }
    m_orders.clear();
    m_orders.reserve(pack.childCount());
    for (const OvDataPack &child : pack.children()) {
        if (child.name() != QLatin1String("PrePlansOrder"))
            continue;
        TimeCodePreplansOrder__ order;
        order.kunpack(child);
        if (order.guid.isEmpty())
            order.guid = createGuid();
        order.sortByMoment();
        m_orders.append(order);
    }
    m_holdsProject = true;
    emit ordersLoaded();
    setInUseByGuid(pack.runtimeValue(inUseKey, noOrderGuid).toString());
}

// The last order of that GUID, as the panel's pages are searched.
void OvTimeCodeManager::setInUseByGuid(const QString &guid)
{
    if (guid == noOrderGuid)
        return;
    int position = -1;
    for (int index = 0; index < m_orders.size(); ++index) {
        if (m_orders.at(index).guid == guid)
            position = index;
    }
    if (m_panel) {
        m_panel->toolBox()->setUsefulIndex(position);
        if (position != -1)
            m_panel->toolBox()->setCurrentIndex(position);
    }
    setOrderInUse(position);
}
