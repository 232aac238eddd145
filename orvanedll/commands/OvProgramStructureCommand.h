#pragma once
// Base of the commands that change programs as wholes (clear, remove, swap,
// duration, point time): content commands that go to the first and third
// peer groups only (attributes 0x05) and are never kept for undo.
#include "commands/OvContentCommand.h"

class OvProgramStructureCommand : public OvContentCommand
{
public:
    using OvContentCommand::OvContentCommand;

protected:
    OvCMD::RemoteCommandAttributes attributes() const override { return OvCMD::RemoteCommandAttributes(0x05); }
};
