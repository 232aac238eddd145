#pragma once
// Type ids, bus messages and station facts of the global-control command
// family.
#include <QString>

namespace CmdImpl::GlobalCtrl {
enum TypeId : int {
    SetMuteId = 1,
    SetVolumeId = 2,
    BlackScreenBeginId = 3,
    BlackScreenEndId = 4,
    LockId = 5,
    SysSettingId = 6,
    PerformanceSettingId = 7,
    SetWindowLayoutId = 8,
    QuitId = 11,
    SetWorkModeId = 12,
    SetW6ModeId = 13,
    PlayPauseId = 14,
    StopId = 16,
    MouseHiddenOnOutScreenId = 17,
};
// Bus messages the family sends.
enum Message : int {
    VolumeChangedMessage = 1011,
    MuteChangedMessage = 1012,
    SettingsChangedMessage = 1102,
    LockChangedMessage = 1106,
    WorkModeChangedMessage = 1107,
    W6ModeChangedMessage = 1108,
    MouseHiddenChangedMessage = 1209,
    EditForbiddenMessage = 1286,
    BlackSwitchBeginMessage = 2109,   // value: bool, whether the output goes black
    BlackSwitchEndMessage = 2110,     // value: bool, whether the output is black
};
// Every settings and flag command goes to backups, slaves and displays, and
// from a control end to the masters, while command sync is on.
constexpr int GlobalCtrlAttributes = 0x27;
// Backups, slaves and (from a control end) masters, also with sync off.
constexpr int LockAttributes = 0x2B;
// Backups and displays only.
constexpr int LocalDefaultAttributes = 0x05;

// Station role bits.
enum StationRole : int {
    ControlEndRole = 1,
    MasterRole = 2,
    BackupRole = 4,
    SlaveRole = 8,
    DisplayRole = 16,
};

// The built-in stages.
inline const QString RealStageGuid = QStringLiteral("{149E763C-327B-4438-A932-65C8D4131485}");
inline const QString PreeditStageGuid = QStringLiteral("{2C9AD52A-8AD8-42CD-B2AE-22F718A46C62}");
inline const QString W6RealStageGuid = QStringLiteral("{30ADCC20-7745-4EF4-A0C0-0EC15BFD740C}");
inline const QString W6PreviewStageGuid = QStringLiteral("{0707F2BA-3C29-49E9-929E-302A33AF785F}");
} // namespace CmdImpl::GlobalCtrl
