#pragma once
// Type ids of the Monitor commands and the bus message of a changed output.
namespace CmdImpl::Monitor {

enum TypeId : int {
    AddMonitorId = 701,
    AddScreenId = 702,
    RemoveId = 703,
    ModifyId = 704,
    SynDeforMergeId = 705,
    SetBrightnessId = 706,
    SetContrastId = 707,
    SetAllEnabledId = 708,
    UpdateScreenLayerId = 709,
    W6CardPortModifyId = 710,
};
// An output's record changed (the item is sender and value).
constexpr int OutputChangedMessage = 1203;

} // namespace CmdImpl::Monitor
