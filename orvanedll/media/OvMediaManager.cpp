#include "media/OvMediaManager.h"

#include "media/OvCoreMediaCreator.h"
#include "media/OvMediaGroup.h"
#include "media/OvMediaItemBase.h"
#include "media/OvMediaLog.h"

OvMediaManager::~OvMediaManager() = default;

void OvMediaManager::registerCore(IOrvaneRenderObject *core, OvCoreMediaCreator *creator)
{
    if (!core || !creator)
        return;
    std::lock_guard<std::mutex> lock(m_coreMutex);
    // An entry whose creator has gone names a core that went with it: a new
    // core at the same address belongs to the creator registering it now.
    const auto found = m_cores.constFind(core);
    if (found == m_cores.constEnd() || found.value().isNull())
        m_cores.insert(core, creator);
}

void OvMediaManager::unregisterCore(IOrvaneRenderObject *core)
{
    {
        std::lock_guard<std::mutex> lock(m_coreMutex);
        m_cores.remove(core);
    }
    waitForCallsOnCore(core);
}

bool OvMediaManager::callCreatorOfCore(IOrvaneRenderObject *core,
                                       const std::function<void(OvCoreMediaCreator *)> &call)
{
    // Entered before the look-up: an unregistration either waits for this
    // call or happened before it, and then the look-up finds nothing.
    m_coreCalls.enter(core);
    OvCoreMediaCreator *creator = creatorOfCore(core);
    if (creator)
        call(creator);
    m_coreCalls.leave(core);
    return creator != nullptr;
}

OvCoreMediaCreator *OvMediaManager::creatorOfCore(IOrvaneRenderObject *core) const
{
    std::lock_guard<std::mutex> lock(m_coreMutex);
    return m_cores.value(core).data();
}

QList<IOrvaneRenderObject *> OvMediaManager::registeredCores() const
{
    std::lock_guard<std::mutex> lock(m_coreMutex);
    return m_cores.keys();
}

QList<OvMediaItemBase *> OvMediaManager::mediaItemsOfType(int) const
{
    return {};
}

bool OvMediaManager::containsEntry(const QString &path, int typeMask) const
{
    const auto canonical = [](QString text) { return text.replace(QLatin1Char('\\'), QLatin1Char('/')); };
    const QString wanted = canonical(path);
    for (OvMediaItemBase *item : mediaItemsOfType(typeMask))
        if (item && canonical(item->path()) == wanted)
            return true;
    return false;
}

OvMediaGroup *OvMediaManager::groupOfType(int) const
{
    return nullptr;
}

bool OvMediaManager::clonePrePlanInto(OvMediaItemBase *, OvMediaGroup *)
{
    qCWarning(lcMedia, "pre-plans cannot be duplicated: the media library is not available in this build");
    return false;
}

void OvMediaManager::itemPathChanged(OvMediaItemBase *, const QString &) {}

void OvMediaManager::refreshPrePlanEntries(OvMediaItemBase *, OvMediaItemBase *) {}

void OvMediaManager::refreshPrePlanFileSizes(OvMediaItemBase *) {}

QPixmap OvMediaManager::projectPicture(const QString &) const
{
    return QPixmap();
}

void OvMediaManager::keepProjectPicture(const QString &guid, const QPixmap &)
{
    qCDebug(lcMedia, "picture of %s not kept: no media library is open", qPrintable(guid));
}

void OvMediaManager::fillEntranceGroup(OvMediaGroup *group)
{
    if (!group || group->childCount() > 0)
        return;
    for (const auto &creator : OvEntranceMeidaItem::entranceCreators())
        if (creator.second)
            creator.second(group);
}

OvMediaItemBase *OvMediaManager::createEntranceItem(const st_EntryMeidaInfo &info, OvMediaGroup *group,
                                                    const QString &id, OvEntranceMeidaItem::Instancer instancer)
{
    return OvEntranceMeidaItem::create(FriendAccess<OvMediaManager>(), info, group, id, std::move(instancer));
}
