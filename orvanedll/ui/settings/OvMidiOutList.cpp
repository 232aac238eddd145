#include "ui/settings/OvMidiOutList.h"

#include "logging/OvLogging.h"
#include "midi/OvMidiBackend.h"

OvMidiOutList::OvMidiOutList() : OvTimeCodeDeviceFamily(MidiOutKind)
{
}

OvMidiOutList::~OvMidiOutList() = default;

QMap<int, QString> OvMidiOutList::listDevices()
{
    QMap<int, QString> names;
    const QStringList found = OvMidiBackend::instance()->outputNames();
    for (int i = 0; i < found.size(); ++i)
        names.insert(i, found[i]);
    return names;
}

bool OvMidiOutList::openDevice(int id)
{
    auto port = OvMidiBackend::instance()->newOutput();
    QString error;
    if (!port->open(id, &error)) {
        qCWarning(lcOrvane).noquote() << "MIDI output" << id << "does not open:" << error;
        return false;
    }
    m_open[id] = std::move(port);
    return true;
}

void OvMidiOutList::closeDevice(int id)
{
    m_open.erase(id);
}
