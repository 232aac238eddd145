#pragma once
// Type ids and argument keys of the commands that seek, play and pause a
// program and set its duration. Each command names its program (and files)
// by GUID, so a peer station rebuilds it from the pack and acts on its own
// copy of the program.
#include <QString>

namespace CmdImpl {

enum ProgramCommandId : int {
    GlobalPlayPauseId = 14,
    ProgramSetDurationId = 416,
    ProgramGroupSeekId = 417,
    ProgramFileSeekId = 512,
    OfficeChangePageId = 244,
};

namespace ProgramArgs {
inline const QString program = QStringLiteral("programGuid");
inline const QString file = QStringLiteral("fileGuid");
inline const QString position = QStringLiteral("position");
inline const QString clock = QStringLiteral("clock");
inline const QString play = QStringLiteral("play");
inline const QString duration = QStringLiteral("duration");
} // namespace ProgramArgs

} // namespace CmdImpl
