#pragma once
// Type ids of the user commands that run in lock step on every station.
namespace CmdImpl::UserCommand {

enum UserCommandId : int {
    OpenPreplanId = 1101,
    BlackSwitchId = 1102,
    StagePlayControlId = 1103,
    PreeditOutputId = 1104,
    CopyOutputToPreeditId = 1105,
    ReplaceFileWId = 1106,
    BatchProducedPreplansId = 1107,
};

// Content commands they run nested, reached through the command factory.
enum ContentCommandId : int {
    PreplanPreOpenId = 306,
    PreplanPushOutId = 307,
};

// Bus messages of a pre-plan switch.
enum UserCommandMessage : int {
    PreplanSwitchBeginMessage = 1701,
    PreplanSwitchEndMessage = 1702,
};

} // namespace CmdImpl::UserCommand
