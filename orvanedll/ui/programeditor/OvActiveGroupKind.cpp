#include "ui/programeditor/OvActiveGroupKind.h"

#include "library/OvMediaLibraryManager.h"
#include "media/OvMediaGroup.h"

namespace OvActiveGroupKind {

Kind of(const OvMediaGroup *group)
{
    if (!group)
        return None;
    if (group->isReservedGroup())
        return MainKv;
    return (group->groupType() & OvMediaLibraryManager::prePlansGroupType) ? PrePlan : Program;
}

Kind current()
{
    OvMediaLibraryManager *library = OvMediaLibraryManager::library();
    return of(library ? library->activeGroup() : nullptr);
}

} // namespace OvActiveGroupKind
