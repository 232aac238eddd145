#pragma once
// The ids of the external-control commands: every MIDI, OSC and DMX binding
// names one. 100001 to 100024 are the fixed commands, 100025 to 100056 the 32
// pre-plan calls (child n of the active pre-plan group is 100025 + n).
enum ExternalControlID : int {
    ECI_GlobalPlayPause = 100001,
    ECI_GlobalStop = 100002,
    ECI_Volume = 100003,
    ECI_Mute = 100004,
    ECI_CanvasFileTraverse = 100005,
    ECI_CanvasFilePlayPause = 100006,
    ECI_PreeditToOutput = 100007,
    ECI_SwitchCanvasMode = 100008,
    ECI_CallRed = 100009,
    ECI_CallGreen = 100010,
    ECI_CallYellow = 100011,
    ECI_Update = 100012,
    ECI_GlobalLock = 100013,
    ECI_BlackOutput = 100014,
    ECI_StrobeFrequency = 100015,
    ECI_StrobeSwitch = 100016,
    ECI_AutoScaleFrequency = 100017,
    ECI_AutoScaleSwitch = 100018,
    ECI_AutoMoveSwitch = 100019,
    ECI_AutoMoveFrequency = 100020,
    ECI_PreviousGroup = 100021,
    ECI_NextGroup = 100022,
    ECI_PreviousPreplan = 100023,
    ECI_NextPreplan = 100024,
    ECI_PreplanCallFirst = 100025,
    ECI_PreplanCallLast = 100056,
};

namespace ExternalControl {
constexpr int firstId = ECI_GlobalPlayPause;
constexpr int lastId = ECI_PreplanCallLast;
constexpr int preplanCallCount = 32;
inline bool isCommandId(int id)
{
    return id >= firstId && id <= lastId;
}
} // namespace ExternalControl
