#pragma once
// One MIDI output port of this process. A message that starts with F0 goes
// out as system exclusive, any other as a short message of up to 3 bytes.
#include <QByteArray>
#include <QString>

class OvMidiOutputPort
{
public:
    virtual ~OvMidiOutputPort() = default;
    // Opens the port at this place of the backend's output list.
    virtual bool open(int index, QString *error) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    virtual bool send(const QByteArray &bytes, QString *error) = 0;
};
