#include "ui/settings/OvMidiOut.h"

#include "ui/settings/OvRtMidiPorts.h"

OvMidiOut::OvMidiOut() : OvTimeCodeDeviceFamily(MidiOutKind), m_ports(std::make_unique<OvRtMidiPorts<RtMidiOut>>())
{
}

OvMidiOut::~OvMidiOut() = default;

QMap<int, QString> OvMidiOut::listDevices()
{
    return m_ports->list();
}

bool OvMidiOut::openDevice(int id)
{
    return m_ports->open(id);
}

void OvMidiOut::closeDevice(int id)
{
    m_ports->close(id);
}
