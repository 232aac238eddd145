#pragma once
// The programs the daemon starts, all from its own settings and never from
// a message: the main program, the display station's program, the VNC
// server with its password file, interface and port. The main program and
// the display program default to their places beside the daemon.
#include <QString>

class OvConfiger;

class OvDaemonPrograms
{
public:
    static QString mainProgram(OvConfiger &settings);
    static QString displayProgram(OvConfiger &settings);
    // The tray's auxiliary programs ("DaemonNdiSender", "DaemonAssistant").
    static QString ndiSender(OvConfiger &settings);
    static QString assistant(OvConfiger &settings);
    // What opens a log file fetched from a peer ("DaemonTextEditor"),
    // xdg-open unless set; found on the search path when not absolute.
    static QString textEditor(OvConfiger &settings);
    // The VNC server's program, found on the search path when not absolute.
    static QString vncServer(OvConfiger &settings);
    // Empty unless set: without it the daemon starts no VNC server.
    static QString vncPasswordFile(OvConfiger &settings);
    static QString vncInterface(OvConfiger &settings);
    static int vncPort(OvConfiger &settings);
};
