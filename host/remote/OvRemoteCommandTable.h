#pragma once
// The remote-control commands the host's receiver routes: the request name
// "OrvaneMsg_" + command reaches the handler operation "onRespone" +
// command. Each entry says whether the operation also takes the request's
// socket, whether a connection that has not signed in may send it, and the
// login modes (bits 1 administrator, 2 central control, 4 presenter) that
// may send it. Every command is open to every mode today: narrower modes are
// a product decision still to come.
#include <QString>

struct OvRemoteCommand
{
    const char *name;       // without the "OrvaneMsg_" prefix
    bool takesSocket;
    bool beforeSignIn;
    int modes;
};

class OvRemoteCommandTable
{
public:
    static constexpr int everyMode = 1 | 2 | 4;

    // The entry of a request name ("OrvaneMsg_HeartBeat"), or null.
    static const OvRemoteCommand *find(const QString &requestName);
    static int size();
    static const OvRemoteCommand &at(int index);
};
