// The media manager's core registry and the stage selections of pre-plans
// and KVs.
#include "library/OvMediaLibraryManager.h"

#include "library/OvLibraryMessages.h"
#include "library/OvStagePrePlan.h"

#include "media/OvMediaGroup.h"
#include "media/OvMediaItemBase.h"

#include "msgbus/OvMsgEngine.h"

namespace {

// Core objects outlive the posted notices only as long as their creators
// keep them, so the notices carry the bare address without owning it.
std::shared_ptr<void> coreAddress(IOrvaneRenderObject *core)
{
    return std::shared_ptr<void>(static_cast<void *>(core), [](void *) {});
}

void setUsingFlag(OvMediaItemBase *prePlan, bool on)
{
    if (auto *stage = dynamic_cast<OvStagePrePlan *>(prePlan))
        stage->setUsing(on);
}

} // namespace

void OvMediaLibraryManager::registerCore(IOrvaneRenderObject *core, OvCoreMediaCreator *creator)
{
    if (!core || !creator)
        return;
    // The item's handle is looked up before the core lock is taken: the two
    // registry locks are never held together.
    auto *item = dynamic_cast<OvMediaItemBase *>(creator);
    std::shared_ptr<OvMediaItemBase> owner = item ? itemHandle(item->safeId()) : nullptr;
    if (owner.get() != item)
        owner.reset();
    {
        std::lock_guard<std::mutex> lock(m_coreMutex);
        if (m_cores.count(core))
            return;
        m_cores.emplace(core, CoreEntry{creator, owner});
    }
    OvMsgEngine::instance()->sendPointer(OvLibraryMessage::CoreRegistered, coreAddress(core), true);
}

void OvMediaLibraryManager::unregisterCore(IOrvaneRenderObject *core)
{
    CoreEntry entry;
    {
        std::lock_guard<std::mutex> lock(m_coreMutex);
        auto found = m_cores.find(core);
        if (found == m_cores.end())
            return;
        entry = std::move(found->second);
        m_cores.erase(found);
    }
    waitForCallsOnCore(core);
    // The item's last handle may go here: outside the lock, since the item
    // then gives back its other cores.
    entry = CoreEntry();
    OvMsgEngine::instance()->sendPointer(OvLibraryMessage::CoreUnregistered, coreAddress(core), true);
}

OvCoreMediaCreator *OvMediaLibraryManager::creatorOfCore(IOrvaneRenderObject *core) const
{
    std::lock_guard<std::mutex> lock(m_coreMutex);
    auto found = m_cores.find(core);
    return found == m_cores.end() ? nullptr : found->second.creator.data();
}

QList<IOrvaneRenderObject *> OvMediaLibraryManager::registeredCores() const
{
    QList<IOrvaneRenderObject *> cores;
    std::lock_guard<std::mutex> lock(m_coreMutex);
    for (const auto &entry : m_cores)
        cores.append(entry.first);
    return cores;
}

std::shared_ptr<OvMediaItemBase> OvMediaLibraryManager::coreOwner(IOrvaneRenderObject *core) const
{
    std::lock_guard<std::mutex> lock(m_coreMutex);
    auto found = m_cores.find(core);
    return found == m_cores.end() ? nullptr : found->second.owner;
}

void OvMediaLibraryManager::setRealPrePlan(OvMediaItemBase *prePlan)
{
    auto *parent = prePlan ? dynamic_cast<OvMediaGroup *>(prePlan->parent()) : nullptr;
    if (parent && parent->groupType() == temporaryGroupType)
        return;
    setUsingFlag(m_realPrePlan, false);
    m_realPrePlan = prePlan;
    setUsingFlag(prePlan, true);
    m_realKv = nullptr;
}

void OvMediaLibraryManager::setPreeditPrePlan(OvMediaItemBase *prePlan)
{
    m_preEditPrePlan = prePlan;
    m_preEditKv = nullptr;
}

QList<OvMediaGroup *> OvMediaLibraryManager::allPrePlanGroups() const
{
    OvMediaGroup *library = groupOfType(prePlansGroupType);
    return library ? library->childGroups(true) : QList<OvMediaGroup *>();
}
