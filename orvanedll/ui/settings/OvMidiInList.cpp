#include "ui/settings/OvMidiInList.h"

#include "logging/OvLogging.h"
#include "midi/OvMidiBackend.h"

OvMidiInList::OvMidiInList() : OvTimeCodeDeviceFamily(MidiInKind)
{
}

OvMidiInList::~OvMidiInList() = default;

QMap<int, QString> OvMidiInList::listDevices()
{
    QMap<int, QString> names;
    const QStringList found = OvMidiBackend::instance()->inputNames();
    for (int i = 0; i < found.size(); ++i)
        names.insert(i, found[i]);
    return names;
}

bool OvMidiInList::openDevice(int id)
{
    auto port = OvMidiBackend::instance()->newInput();
    QString error;
    if (!port->open(id, &error)) {
        qCWarning(lcOrvane).noquote() << "MIDI input" << id << "does not open:" << error;
        return false;
    }
    m_open[id] = std::move(port);
    return true;
}

void OvMidiInList::closeDevice(int id)
{
    m_open.erase(id);
}
