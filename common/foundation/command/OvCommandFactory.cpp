#include "command/OvCommandFactory.h"

#include "datapack/OvDataPack.h"
#include "logging/OvLogging.h"

namespace OvCMD {

CommandBuilderMap &commandBuilderMap()
{
    static CommandBuilderMap builders;
    return builders;
}

bool registerCommandBuilder(int typeId, CommandBuilder builder)
{
    if (!builder)
        return false;
    CommandBuilder &slot = commandBuilderMap()[typeId];
    if (slot)
        qCDebug(lcOrvane) << "Command type" << typeId << "is registered again; the later builder replaces the earlier";
    slot = std::move(builder);
    return true;
}

void unregisterCommandBuilder(int typeId)
{
    commandBuilderMap().erase(typeId);
}

CommandPtr createCommand(int typeId, const OvDataPack &pack)
{
    const CommandBuilderMap &builders = commandBuilderMap();
    const auto found = builders.find(typeId);
    if (found == builders.end())
        return {};
    return found->second(pack);
}

} // namespace OvCMD
