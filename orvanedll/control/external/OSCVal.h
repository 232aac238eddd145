#pragma once
// One typed argument value of an OSC message, read from the datagram bytes
// at its place. parse reads at most `available` bytes and answers how many
// datagram bytes the value occupies (padding included), or -1 when the value
// would run past the datagram's end: such a message is refused.
#include <QVariant>

#include <memory>

class OSCVal
{
public:
    virtual ~OSCVal() = default;
    virtual void toVariant(QVariant &value) const = 0;
    virtual int parse(const char *data, int available) = 0;

    // The value class of a type tag letter; null for another letter.
    static std::unique_ptr<OSCVal> create(char tag);
    // The bytes a text of `length` characters occupies with its zero and
    // padding: (length with the two low bits cleared) + 4.
    static int paddedTextSize(int length) { return (length & ~3) + 4; }
    static quint32 bigEndian32(const char *data);
};
