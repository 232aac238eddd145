#pragma once
// The table from command type id to builder, through which a command sent by
// a peer (type id and argument pack) is rebuilt on this station. Command
// families register their builders by static registration before start-up.
#include "command/OvCommandTypes.h"

#include <functional>
#include <map>

class OvDataPack;

namespace OvCMD {

using CommandBuilder = std::function<CommandPtr(const OvDataPack &)>;
using CommandBuilderMap = std::map<int, CommandBuilder>;

// The process-wide table; built on first use, so static registrations in any
// order find it ready.
CommandBuilderMap &commandBuilderMap();

// Registers the builder of a type id; a later registration of an id
// replaces the earlier builder (a family that builds a command anew takes
// the id over). False, with nothing registered, for an empty builder.
bool registerCommandBuilder(int typeId, CommandBuilder builder);
// Removes a builder (for code that registers only for a while).
void unregisterCommandBuilder(int typeId);

// The registered builder's command for the pack; null for an unknown id.
CommandPtr createCommand(int typeId, const OvDataPack &pack);

// Static registration of a command class built from its argument pack:
//   static const OvCMD::CommandRegistration<CmdImpl::Foo> fooRegistration(FooTypeId);
template <class Command>
struct CommandRegistration
{
    explicit CommandRegistration(int typeId)
    {
        registerCommandBuilder(typeId, [](const OvDataPack &pack) -> CommandPtr {
            return std::make_shared<Command>(pack);
        });
    }
};

} // namespace OvCMD
