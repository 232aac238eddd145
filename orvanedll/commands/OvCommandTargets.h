#pragma once
// How commands and the facade find the objects they name by GUID text:
// registered objects through the safe-object registry, layers through the
// programs that hold them. "{nullptr_guid}" names no object.
#include <QString>

class OvProgramLayerItem;

namespace OvCommandTargets {

extern const QString nullGuid;

OvProgramLayerItem *layer(const QString &guid);
// Known to the safe-object registry, or a live layer.
bool isRegistered(const QString &guid);
// The object's GUID text, "{nullptr_guid}" for none.
QString guidOrNull(const QString &guid);

} // namespace OvCommandTargets
