#pragma once
// One decoded OSC message, and its record: the form in which it travels from
// the OSC input to the bindings manager (a data stream of the address, the
// argument count, then each argument's type tag code and value).
#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

struct OscArgument
{
    enum Type : qint32 { Int32 = 105, Float32 = 102, String = 115, Blob = 98 };
    qint32 type = 0;
    QVariant value;
};

class OscMessage
{
public:
    // No datagram holds more arguments: each takes at least 4 bytes.
    static constexpr quint32 maxArguments = 16384;

    QString address;
    QList<OscArgument> arguments;

    QByteArray toByteArray() const;
    // Empties the arguments first; a stream error while reading one empties
    // them again and stops. True when the whole record read.
    static bool fromByteArray(const QByteArray &record, OscMessage &message);
};
