#pragma once
// Message-bus ids the application shell sends or follows.
namespace OvShellMsg {
enum Id {
    SettingsChanged = 1102,      // value: QStringList of the changed keys
    LockSwitched = 1106,
    ProjectOpening = 1151,
    OpenProjectFile = 1155,      // QString: the project file to open
    ProjectOpen = 1158,
    ProjectClosing = 1159,
    ProjectClosed = 1160,
    UpdateDownloadStart = 2201,
    UpdateDownloadStop = 2203,
    UpdateCheckEnded = 2204,
    LogMessageAdded = 2301,      // value: OvLogMessagePtr
    LogMessageRemoved = 2302,    // value: OvLogMessagePtr
    CoreLogLine = 2303,          // value: QString "<level>*####*<text>"
    StationEvent = 2511,
    StationFirst = 2515,         // 2515 to 2521: station network messages
    StationLast = 2521,
    StatusText = 13002,          // value: QString shown in the status bar
};
}
