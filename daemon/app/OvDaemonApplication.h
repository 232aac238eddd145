#pragma once
// The daemon's application object: a widgets application, for its tray icon.
// On a machine without a display (a server, a session not started yet) it
// runs on the offscreen platform instead of ending at start.
#include <QApplication>

class OvDaemonApplication : public QApplication
{
    Q_OBJECT
public:
    OvDaemonApplication(int &argc, char **argv);

    // True when neither X, Wayland nor an explicit Qt platform is given.
    static bool hasNoDisplay();

private:
    static int &prepareProcess(int &argc);

    // Set before the base class is built, so it cannot be a member.
    static bool platformChosenHere;
};
