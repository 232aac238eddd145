#pragma once
// The names the daemon goes by: its product, its version (which the peer
// network's node records carry too) and the names built from them.
#include <QString>

class OvDaemonIdentity
{
public:
    // "OrvaneY4": the product word with its edition, as names of files use it.
    static QString productWord();
    // "Orvane Y4": the product as people read it, and as node records carry it.
    static QString productText();
    // "5.1.0".
    static QString version();
    // The single-instance lock's name: daemons of other versions do not see it.
    static QString instanceLockName();
    // The logon entry that starts the daemon: "OvDaemon_Orvane Y4".
    static QString logonTaskName();
    // "Orvane": the main program's product name, which names its settings
    // and its data folders (the daemon's own are named after the daemon).
    static QString mainProgramName();
    // The main program's settings root: the daemon reads and writes the
    // program's own settings file (secret, access password, role).
    static QString settingsRoot();
};
