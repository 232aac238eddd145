#pragma once
// What the media content commands share: their argument keys ("_key0",
// "_key1", ...), items carried as GUID texts ("{nullptr_guid}" for none) and
// found again in the safe-object registry when the command is to run, and
// their default attributes (the first and third peer groups, and mode-1
// forwarding).
#include "command/OvCommandTypes.h"
#include "safeobject/OvSafeObject.h"

#include <QString>

namespace CmdImpl::Media::MediaCommandArgs {

inline QString key(int index)
{
    return QStringLiteral("_key%1").arg(index);
}

inline QString nullGuid()
{
    return QStringLiteral("{nullptr_guid}");
}

template <class Item>
QString guidOf(Item *item)
{
    return item ? item->safeId() : nullGuid();
}

// The item of the GUID into `item`: the null GUID gives null and passes; a
// GUID that is not registered (or of another kind) gives null and fails.
template <class Item>
bool resolve(const QString &guid, Item **item)
{
    if (guid == nullGuid()) {
        *item = nullptr;
        return true;
    }
    *item = guid.isEmpty() ? nullptr : OvSafeObject::castGet<Item>(guid);
    return *item != nullptr;
}

inline OvCMD::RemoteCommandAttributes contentAttributes()
{
    return OvCMD::RemoteCommandAttributes(OvCMD::ForwardToGroupA | OvCMD::ForwardToGroupC |
                                          OvCMD::ForwardFromControlEnd);
}

} // namespace CmdImpl::Media::MediaCommandArgs
