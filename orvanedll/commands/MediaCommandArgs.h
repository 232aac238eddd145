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

// The item of the GUID into `item`; false (and null) when the GUID names no
// registered item of the kind: the null GUID, an empty one, one that is gone.
// Every content command acts on an item, so one without is refused rather
// than reported as run.
template <class Item>
bool resolve(const QString &guid, Item **item)
{
    *item = guid.isEmpty() || guid == nullGuid() ? nullptr : OvSafeObject::castGet<Item>(guid);
    return *item != nullptr;
}

inline OvCMD::RemoteCommandAttributes contentAttributes()
{
    return OvCMD::RemoteCommandAttributes(OvCMD::ForwardToGroupA | OvCMD::ForwardToGroupC |
                                          OvCMD::ForwardFromControlEnd);
}

} // namespace CmdImpl::Media::MediaCommandArgs
