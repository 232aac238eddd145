#pragma once
// The kinds of hardware a control device can carry and the states a device
// reports. A device's display name follows its kind.
#include <QMetaType>
#include <QString>

namespace COM {

enum eDeviceType : int {
    Unrecognised = 0,
    W2 = 1,
    ConsoleL3 = 2,
    ConsoleWD500 = 3,
    ConsoleJ7 = 4,
    ConsoleJ4 = 5,
    Splicer = 6,
    DisplayPanel = 7,
    UniversalControl = 8,
};
using OvDeviceType = eDeviceType;

enum DeviceState : int {
    Closed = 0,
    Error = 2,
    Open = 3,
    OpenFailed = 4,
};

// The translated display name of a kind; empty for a value outside the list.
QString typeName(int type);
// Makes the kind known to queued connections under "COM::OvDeviceType".
void registerDeviceTypes();

} // namespace COM

Q_DECLARE_METATYPE(COM::OvDeviceType)
Q_DECLARE_METATYPE(COM::DeviceState)
