#pragma once
// What the main window asks of subsystems that are not part of this process
// yet. Each installs its function when it is made; until then the window
// does without: no media rescan after a drive change, no custom devices.
#include <QString>
#include <functional>

class OvWindowServices
{
public:
    static OvWindowServices &shared();

    // The media library's file watcher rescans the files below `path`.
    std::function<void(const QString &path)> rescanMediaPath;
    // Makes the process-wide custom-device manager.
    std::function<void()> createCustomDeviceManager;
    // The main file of the open project; empty when none is open.
    std::function<QString()> openProjectPath;

    void rescan(const QString &path) const;
    void createCustomDevices() const;
};
