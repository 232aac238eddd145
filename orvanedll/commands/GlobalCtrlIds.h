#pragma once
// Type ids of the global-control command family.
namespace CmdImpl::GlobalCtrl {
enum TypeId : int {
    SysSettingId = 6,
    MouseHiddenOnOutScreenId = 17,
};
// Bus messages the family posts.
enum Message : int {
    SettingsChangedMessage = 1102,
    MouseHiddenChangedMessage = 1209,
};
// Every settings and flag command goes to backups, slaves and displays, and
// from a control end to the masters, while command sync is on.
constexpr int GlobalCtrlAttributes = 0x27;
}
