#include "midi/OvRtMidiBackend.h"

#include "midi/OvMidiPortName.h"
#include "midi/OvRtMidiInputPort.h"
#include "midi/OvRtMidiOutputPort.h"

#include <RtMidi.h>

#include <QByteArray>
#include <QDebug>

namespace {
const std::string listClient = std::string(OvMidiPortName::ownClientPrefix) + " List";

template <class Probe>
std::unique_ptr<Probe> makeProbe(int api)
{
    try {
        return std::make_unique<Probe>(RtMidi::Api(api), listClient);
    } catch (const RtMidiError &error) {
        qWarning().noquote() << "MIDI ports cannot be listed:" << QString::fromStdString(error.getMessage());
        return nullptr;
    }
}
} // namespace

OvRtMidiBackend::OvRtMidiBackend()
    : m_api(chooseApi()), m_inputProbe(makeProbe<RtMidiIn>(m_api)), m_outputProbe(makeProbe<RtMidiOut>(m_api))
{
}

OvRtMidiBackend::~OvRtMidiBackend() = default;

int OvRtMidiBackend::chooseApi()
{
    const QByteArray chosen = qgetenv("OV_MIDI_API").toLower();
    if (chosen == "jack")
        return RtMidi::UNIX_JACK;
    if (chosen == "alsa")
        return RtMidi::LINUX_ALSA;
    try {
        RtMidiIn sequencer(RtMidi::LINUX_ALSA, listClient);
        return RtMidi::LINUX_ALSA;
    } catch (const RtMidiError &) {
        // No sequencer device on this machine: JACK needs none.
        return RtMidi::UNIX_JACK;
    }
}

OvRtMidiBackend::Listing OvRtMidiBackend::listPorts(RtMidi &probe)
{
    Listing listing;
    try {
        const unsigned count = probe.getPortCount();
        for (unsigned port = 0; port < count; ++port) {
            const QString name = QString::fromStdString(probe.getPortName(port));
            if (name.isEmpty() || OvMidiPortName::isOwn(name))
                continue;
            listing.names << OvMidiPortName::normalised(name);
            listing.systemIndexes << port;
        }
    } catch (const RtMidiError &error) {
        qWarning().noquote() << "MIDI ports cannot be listed:" << QString::fromStdString(error.getMessage());
    }
    return listing;
}

QStringList OvRtMidiBackend::inputNames()
{
    return m_inputProbe ? listPorts(*m_inputProbe).names : QStringList();
}

QStringList OvRtMidiBackend::outputNames()
{
    return m_outputProbe ? listPorts(*m_outputProbe).names : QStringList();
}

int OvRtMidiBackend::systemInputIndex(int index)
{
    if (!m_inputProbe)
        return -1;
    const Listing listing = listPorts(*m_inputProbe);
    return index >= 0 && index < listing.systemIndexes.size() ? int(listing.systemIndexes[index]) : -1;
}

int OvRtMidiBackend::systemOutputIndex(int index)
{
    if (!m_outputProbe)
        return -1;
    const Listing listing = listPorts(*m_outputProbe);
    return index >= 0 && index < listing.systemIndexes.size() ? int(listing.systemIndexes[index]) : -1;
}

std::unique_ptr<OvMidiInputPort> OvRtMidiBackend::newInput()
{
    return std::make_unique<OvRtMidiInputPort>(this);
}

std::unique_ptr<OvMidiOutputPort> OvRtMidiBackend::newOutput()
{
    return std::make_unique<OvRtMidiOutputPort>(this);
}

QString OvRtMidiBackend::apiName() const
{
    return m_api == RtMidi::UNIX_JACK ? QStringLiteral("JACK") : QStringLiteral("ALSA");
}
