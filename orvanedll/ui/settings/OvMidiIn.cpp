#include "ui/settings/OvMidiIn.h"

#include "ui/settings/OvRtMidiPorts.h"

OvMidiIn::OvMidiIn() : OvTimeCodeDeviceFamily(MidiInKind), m_ports(std::make_unique<OvRtMidiPorts<RtMidiIn>>())
{
}

OvMidiIn::~OvMidiIn() = default;

QMap<int, QString> OvMidiIn::listDevices()
{
    return m_ports->list();
}

bool OvMidiIn::openDevice(int id)
{
    return m_ports->open(id);
}

void OvMidiIn::closeDevice(int id)
{
    m_ports->close(id);
}
