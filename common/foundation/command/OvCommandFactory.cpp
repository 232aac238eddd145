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
    const bool added = commandBuilderMap().emplace(typeId, std::move(builder)).second;
    if (!added)
        qCWarning(lcOrvane) << "Command type" << typeId << "is registered twice; the first builder stays";
    return added;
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
