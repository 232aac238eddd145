#pragma once
// An output port on RtMidi, client "Orvane MIDI Out", port "RtMidi Output".
#include "midi/OvMidiOutputPort.h"

#include <memory>

class OvRtMidiBackend;
class RtMidiOut;

class OvRtMidiOutputPort : public OvMidiOutputPort
{
public:
    explicit OvRtMidiOutputPort(OvRtMidiBackend *backend);
    ~OvRtMidiOutputPort() override;

    bool open(int index, QString *error) override;
    void close() override;
    bool isOpen() const override;
    bool send(const QByteArray &bytes, QString *error) override;

private:
    OvRtMidiBackend *m_backend;
    std::unique_ptr<RtMidiOut> m_port;
};
