#include "app/OvDaemonApplication.h"

#include "app/OvDaemonIdentity.h"

OvDaemonApplication::OvDaemonApplication(int &argc, char **argv)
    : QApplication(prepareProcess(argc), argv)
{
    setApplicationVersion(OvDaemonIdentity::version());
    // Closing a window of the daemon never ends it.
    setQuitOnLastWindowClosed(false);
}

bool OvDaemonApplication::hasNoDisplay()
{
    return qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

int &OvDaemonApplication::prepareProcess(int &argc)
{
    if (hasNoDisplay())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return argc;
}
