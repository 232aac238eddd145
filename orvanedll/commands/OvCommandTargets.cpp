#include "commands/OvCommandTargets.h"

#include "programs/OvProgramItem.h"
#include "programs/OvProgramLayerItem.h"
#include "programs/OvProgramManager.h"

#include "safeobject/OvSafeObjectRegistry.h"

namespace OvCommandTargets {

const QString nullGuid = QStringLiteral("{nullptr_guid}");

OvProgramLayerItem *layer(const QString &guid)
{
    if (guid.isEmpty() || guid == nullGuid)
        return nullptr;
    for (OvProgramItem *program : OvProgramManager::instance()->programs())
        for (const auto &found : program->getLayers())
            if (found && found->guid() == guid)
                return found.get();
    return nullptr;
}

bool isRegistered(const QString &guid)
{
    return !guid.isEmpty() && (OvSafeObjectRegistry::instance()->contains(guid) || layer(guid));
}

QString guidOrNull(const QString &guid)
{
    return guid.isEmpty() ? nullGuid : guid;
}

} // namespace OvCommandTargets
