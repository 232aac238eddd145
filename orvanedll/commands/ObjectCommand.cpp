#include "commands/ObjectCommand.h"

#include "commands/OvCommandTargets.h"
#include "commands/OvPositionalArgs.h"

#include "programs/OvControlItem.h"
#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramItem.h"

#include "logging/OvLogging.h"
#include "safeobject/OvSafeObject.h"

namespace CmdImpl {

bool ObjectCommand::isLayer(const QString &guid)
{
    return OvCommandTargets::layer(guid) != nullptr;
}

bool ObjectCommand::isProgram(const QString &guid)
{
    return OvSafeObject::castGet<OvProgramItem>(guid) != nullptr;
}

bool ObjectCommand::isControlItem(const QString &guid)
{
    return OvSafeObject::castGet<OvControlItem>(guid) != nullptr;
}

bool ObjectCommand::isProgramFile(const QString &guid)
{
    return OvSafeObject::castGet<OvProgramFileItem>(guid) != nullptr;
}

void ObjectCommand::requireObject(int index, Finder finder, const char *what)
{
    addPrecondition([this, index, finder = std::move(finder), what] {
        const QString guid = guidArg(index);
        if (guid == OvCommandTargets::nullGuid || (!guid.isEmpty() && finder(guid)))
            return true;
        qCInfo(lcOrvane).noquote() << "Command" << type() << "from" << originText() << "skipped: no" << what << guid;
        return false;
    });
}

OvDataPack ObjectCommand::recordArgument(int index) const
{
    return OvPositionalArgs::recordAt(args(), index);
}

OvDataPack ObjectCommand::wrappedArgument(int index) const
{
    return OvPositionalArgs::wrappedAt(args(), index);
}

void ObjectCommand::setRecordArgument(int index, const OvDataPack &fields)
{
    OvDataPack pack = args();
    pack.setValue(argKey(index), pack.childCount());
    pack.appendChild(fields.clone());
}

void ObjectCommand::setWrappedArgument(int index, const OvDataPack &wrapped)
{
    OvDataPack pack = args();
    pack.setValue(argKey(index), pack.childCount());
    OvDataPack holder;
    holder.appendChild(wrapped.clone());
    pack.appendChild(holder);
}

} // namespace CmdImpl
