#pragma once
// One MIDI input port of this process. The callback runs on the system's
// MIDI thread once per complete message; it is set before the port opens.
#include <QString>

#include <cstddef>
#include <functional>

class OvMidiInputPort
{
public:
    using Callback = std::function<void(const unsigned char *bytes, std::size_t size)>;

    virtual ~OvMidiInputPort() = default;
    virtual void setCallback(Callback callback) = 0;
    // Opens the port at this place of the backend's input list; false with
    // the reason in error when the list has no such place or the system
    // refuses.
    virtual bool open(int index, QString *error) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
};
