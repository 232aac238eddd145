#pragma once
// The OSC message form the OSC input accepts, without state: the address
// up to its zero byte, beginning with "/"; the type tags "," and the letters
// i, f, s, b, placed after the address's padding; the arguments after the
// tags' padding. Nothing is read past the datagram's end: an argument that
// would run past it refuses the message.
#include "control/external/OscMessage.h"

#include <QByteArray>

class OvOscParser
{
public:
    // 0 for a message (it begins with "/"), 1 for a bundle ("#"), -1 else.
    static int packetKind(const QByteArray &datagram);
    // False (logged) when the type tags are not "," and the letters i, f, s
    // and b, or an argument runs past the datagram's end.
    static bool parseMessage(const QByteArray &datagram, OscMessage &message);
};
