#include "commands/ObjectCommand.h"

#include "commands/OvCommandTargets.h"
#include "commands/OvContentArgReader.h"
#include "commands/OvContentArgWriter.h"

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
    return OvContentArgReader(args(), index).record();
}

OvDataPack ObjectCommand::wrappedArgument(int index) const
{
    return OvContentArgReader(args(), index).wrapped();
}

void ObjectCommand::setRecordArgument(int index, const OvDataPack &fields)
{
    OvContentArgWriter(args(), index).record(fields.clone());
}

void ObjectCommand::setWrappedArgument(int index, const OvDataPack &wrapped)
{
    OvContentArgWriter(args(), index).wrapped(wrapped);
}

} // namespace CmdImpl
