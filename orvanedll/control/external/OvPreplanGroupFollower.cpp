#include "control/external/OvPreplanGroupFollower.h"

#include "library/OvMediaLibraryManager.h"
#include "media/OvMediaGroup.h"

#include "msgbus/OvAnyDataEvent.h"
#include "msgbus/OvMsgEngine.h"

OvPreplanGroupFollower::OvPreplanGroupFollower()
{
    OvMsgEngine::instance()->subscribe(this, GroupRowChangedMessage);
}

OvPreplanGroupFollower::~OvPreplanGroupFollower()
{
    OvMsgEngine::instance()->unsubscribe(this, GroupRowChangedMessage);
}

bool OvPreplanGroupFollower::isPreplanGroup(const OvMediaGroup *group)
{
    OvMediaLibraryManager *library = OvMediaLibraryManager::library();
    const OvMediaGroup *root = library ? library->groupOfType(OvMediaLibraryManager::prePlansGroupType) : nullptr;
    for (const OvMediaNode *node = group; node && root; node = node->parent())
        if (node == root)
            return true;
    return false;
}

OvMediaGroup *OvPreplanGroupFollower::activePreplanGroup()
{
    OvMediaLibraryManager *library = OvMediaLibraryManager::library();
    OvMediaGroup *active = library ? library->activeGroup() : nullptr;
    if (!active || isPreplanGroup(active))
        return active;
    OvPreplanGroupFollower *follower = Instance<OvPreplanGroupFollower>::existing();
    OvMediaGroup *last = follower ? follower->m_lastGroup.data() : nullptr;
    return last && library->isAlive(last) ? last : nullptr;
}

void OvPreplanGroupFollower::customEvent(QEvent *event)
{
    if (int(event->type()) != GroupRowChangedMessage)
        return;
    // The row is the panel's: the row-th group in the pre-plans library.
    const auto *message = dynamic_cast<OvAnyDataEvent *>(event);
    const int *row = message ? message->valueAs<int>() : nullptr;
    OvMediaLibraryManager *library = OvMediaLibraryManager::library();
    OvMediaGroup *root = library ? library->groupOfType(OvMediaLibraryManager::prePlansGroupType) : nullptr;
    if (row && root)
        m_lastGroup = root->childGroupAt(*row);
}
