#pragma once
// What the main window asks of subsystems that are not part of this process
// yet. Each subsystem fills its entries when it is made; an empty entry means
// the subsystem is absent, and the window then does nothing for that step.
// Main thread only.
#include "datapack/OvDataPack.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QObject;
class QWidget;
struct OvMachineUsage;

class OvWindowServices
{
public:
    static OvWindowServices &shared();
    // Empties every entry (tests, and a subsystem that goes away).
    void reset();

    // Project manager: the global initialiser's closures, in order.
    std::function<void()> runGlobalInitializers;
    // Project manager: the folder of the display station's fixed project.
    std::function<QString()> defaultRemotePath;
    // Project manager: the system settings dialog on a page.
    std::function<void(int page)> showSystemSettings;
    // Settings: the system settings dialog for another station of the
    // network, read from it and sent back to it.
    std::function<void(const QString &station, int role)> showStationSettings;

    // External control: MIDI, time-code and OSC inputs, the MIDI time-code
    // sender and the OSC bindings.
    std::function<void()> startExternalInputs;

    // Device protocols: start the COM, network and central-control managers
    // (in that order); stop closes every COM device and deletes every network
    // control device.
    std::function<void()> startDeviceManagers;
    std::function<void()> stopDeviceManagers;

    // Displays: the system's display configuration changed.
    std::function<void()> screenDisplayChanged;
    // Displays: the simulated output windows bound to an output that is open.
    std::function<QList<QWidget *>()> analogMonitors;

    // Main window widgets: the station selection for a device kind.
    std::function<void(int deviceKind, const QString &title)> selectStations;

    // Media libraries: the reserved group and the type word of a media group
    // that a batch generation names.
    std::function<bool(const void *group)> isReservedGroup;
    std::function<int(const void *group)> groupType;

    // Audio mixer: close the sound-card mixer.
    std::function<void()> closeAudioMixer;

    // Media libraries: the file watcher rescans the files below `path`.
    std::function<void(const QString &path)> rescanMediaPath;
    // Custom devices: makes the process-wide custom-device manager.
    std::function<void()> createCustomDeviceManager;
    // Project manager: the main file of the open project; empty when none is
    // open.
    std::function<QString()> openProjectPath;

    // Displays: runs the system's display switch with "/clone" or "/extend";
    // false when the switch could not be started.
    std::function<bool(const QString &mode)> switchDisplayMode;
    // Media libraries: opens the pre-plan `step` places from the current one
    // (-1 before, 1 after).
    std::function<void(int step)> openAdjacentPreplan;
    // Project manager: the open project's name, its root pack, and the writer
    // of a pack as a project main file.
    std::function<QString()> projectName;
    std::function<OvDataPack()> projectPack;
    std::function<bool(const QString &path, const OvDataPack &pack)> writeProjectFile;
    // Diagnostics: the widget inspector for the window; it is forgotten when
    // destroyed.
    std::function<QObject *(QWidget *window)> widgetInspector;
    // Diagnostics: hands the window the resource-use detector's figures once
    // a second while `owner` lives.
    std::function<void(QObject *owner, std::function<void(const OvMachineUsage &usage)> deliver)> machineUsageFeed;

    void rescan(const QString &path) const;
    void createCustomDevices() const;
};
