#pragma once
// Drops every cached pre-plan. Built only from a peer's pack; no arguments.
#include "commands/OvContentCommand.h"

namespace CmdImpl::Preplan {

class ClearCache : public OvContentCommand
{
public:
    static constexpr int typeId = 325;

    explicit ClearCache(const OvDataPack &pack) : OvContentCommand(pack) {}

    void redo() override;
    int type() const override { return typeId; }
    OvCMD::RemoteCommandAttributes attributes() const override;
};

} // namespace CmdImpl::Preplan
