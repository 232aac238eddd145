#pragma once
// Whether a machine answers one echo request: the system's ping program
// (iputils) with one request and a one-second reply wait. The text must be
// an IPv4 or IPv6 address; anything else (a host name, an option, several
// words) is refused before anything runs, and the program gets its
// arguments as a vector, never through a shell.
#include <QString>
#include <QStringList>

class OvReachability
{
public:
    // True when the address answered; false when it did not, when the text
    // is not an address or when ping cannot be run.
    static bool ping(const QString &address);

    // The ping arguments for the text, or empty when it is not an address.
    static QStringList pingArguments(const QString &address);
};
