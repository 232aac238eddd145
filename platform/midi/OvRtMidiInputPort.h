#pragma once
// An input port on RtMidi, client "Orvane MIDI In", port "RtMidi Input",
// at most 100 messages queued; system exclusive, timing and active sensing
// are all delivered. RtMidi's errors come back as text.
#include "midi/OvMidiInputPort.h"

#include <memory>

class OvRtMidiBackend;
class RtMidiIn;

class OvRtMidiInputPort : public OvMidiInputPort
{
public:
    explicit OvRtMidiInputPort(OvRtMidiBackend *backend);
    ~OvRtMidiInputPort() override;

    void setCallback(Callback callback) override { m_callback = std::move(callback); }
    bool open(int index, QString *error) override;
    void close() override;
    bool isOpen() const override;

private:
    static void deliver(double, std::vector<unsigned char> *message, void *self);

    OvRtMidiBackend *m_backend;
    Callback m_callback;
    std::unique_ptr<RtMidiIn> m_port;
};
