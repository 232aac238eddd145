#pragma once
// The global-control commands the window runs, reached through the command
// factory by type id so that the shell does not link the command classes.
// A command whose class is not registered in this process is logged and
// reported as not run.
#include <QVariantMap>

class OvShellCommands
{
public:
    // CmdImpl::GlobalCtrl::SysSetting with the map, run at once.
    static bool runSysSetting(const QVariantMap &settings);
    // CmdImpl::GlobalCtrl::MouseHiddenOnOutScreen, run at once.
    static bool runMouseHidden(bool hidden);
};
