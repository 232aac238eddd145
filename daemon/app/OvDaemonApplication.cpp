#include "app/OvDaemonApplication.h"

#include "app/OvDaemonIdentity.h"

bool OvDaemonApplication::platformChosenHere = false;

OvDaemonApplication::OvDaemonApplication(int &argc, char **argv)
    : QApplication(prepareProcess(argc), argv)
{
    // The offscreen platform was for the daemon alone: the programs it
    // starts for the user must still find the user's display when it comes.
    if (platformChosenHere)
        qunsetenv("QT_QPA_PLATFORM");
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
    platformChosenHere = hasNoDisplay();
    if (platformChosenHere)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return argc;
}
