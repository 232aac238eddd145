#pragma once
// Who this process runs as, for programs that must not act with more rights
// than the person signed in.
#include <QString>

class OvUserIdentity
{
public:
    // True when the effective user is the superuser.
    static bool isSuperUser();
    // The effective user's login name; its number when it has no name.
    static QString userName();
};
