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

// Bus messages of a pre-plan switch, and the program now on output.
enum UserCommandMessage : int {
    PreplanSwitchBeginMessage = 1701,
    PreplanSwitchEndMessage = 1702,
    CurrentProgramChangedMessage = 1018,
    OutputSwitchBeginMessage = 2107,
};

// Entries a received list or map may hold.
constexpr int mostListEntries = 100000;

// The station requests they wait for on this station.
enum StationRequest : int {
    ProgramsLoadedRequest = 10001,
    ProgramsNotPlayingRequest = 10003,
    SwitchIdleRequest = 10006,
    PreplansLoadedRequest = 10008,
    PreeditLoadedRequest = 10010,
};

} // namespace CmdImpl::UserCommand
