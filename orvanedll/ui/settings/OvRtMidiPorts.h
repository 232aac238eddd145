#pragma once
// The MIDI ports of one direction (RtMidiIn or RtMidiOut on ALSA): their
// names by port number, and the ports this process holds open. A system
// without a MIDI sequencer lists nothing and opens nothing.
#include "logging/OvLogging.h"

#include <QMap>
#include <QString>

#include <RtMidi.h>

#include <map>
#include <memory>

template <class Port>
class OvRtMidiPorts
{
public:
    QMap<int, QString> list()
    {
        QMap<int, QString> names;
        try {
            Port probe;
            const unsigned count = probe.getPortCount();
            for (unsigned port = 0; port < count; ++port)
                names.insert(int(port), QString::fromStdString(probe.getPortName(port)));
        } catch (const RtMidiError &error) {
            qCWarning(lcOrvane).noquote() << "MIDI ports cannot be listed:" << QString::fromStdString(error.getMessage());
        }
        return names;
    }
    bool open(int port)
    {
        try {
            auto opened = std::make_unique<Port>();
            opened->openPort(unsigned(port), "Orvane time code");
            m_open[port] = std::move(opened);
            return true;
        } catch (const RtMidiError &error) {
            qCWarning(lcOrvane).noquote() << "MIDI port" << port
                                          << "does not open:" << QString::fromStdString(error.getMessage());
            return false;
        }
    }
    void close(int port) { m_open.erase(port); }

private:
    std::map<int, std::unique_ptr<Port>> m_open;
};
