#include "midi/OvRtMidiBackend.h"

#include "midi/OvMidiPortName.h"
#include "midi/OvRtMidiInputPort.h"
#include "midi/OvRtMidiOutputPort.h"

#include <RtMidi.h>

#include <unistd.h>

#include <QByteArray>
#include <QFile>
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

OvRtMidiBackend::OvRtMidiBackend() : m_api(chooseApi())
{
}

bool OvRtMidiBackend::serverReachable() const
{
    if (m_api != RtMidi::UNIX_JACK)
        return true;
    // The server's socket, as JACK 1 and JACK 2 name it: without one every
    // scan would try to connect, and say so on the error output.
    QByteArray server = qgetenv("JACK_DEFAULT_SERVER");
    if (server.isEmpty())
        server = "default";
    const QString uid = QString::number(getuid());
    const QString name = QString::fromLocal8Bit(server);
    return QFile::exists(QStringLiteral("/dev/shm/jack-%1/%2/jack_0").arg(uid, name))
           || QFile::exists(QStringLiteral("/dev/shm/jack_%1_%2_0").arg(name, uid));
}

RtMidiIn *OvRtMidiBackend::inputProbe()
{
    if (!m_inputProbe && serverReachable())
        m_inputProbe = makeProbe<RtMidiIn>(m_api);
    return m_inputProbe.get();
}

RtMidiOut *OvRtMidiBackend::outputProbe()
{
    if (!m_outputProbe && serverReachable())
        m_outputProbe = makeProbe<RtMidiOut>(m_api);
    return m_outputProbe.get();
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
    RtMidiIn *probe = serverReachable() ? inputProbe() : nullptr;
    return probe ? listPorts(*probe).names : QStringList();
}

QStringList OvRtMidiBackend::outputNames()
{
    RtMidiOut *probe = serverReachable() ? outputProbe() : nullptr;
    return probe ? listPorts(*probe).names : QStringList();
}

int OvRtMidiBackend::systemInputIndex(int index)
{
    RtMidiIn *probe = serverReachable() ? inputProbe() : nullptr;
    if (!probe)
        return -1;
    const Listing listing = listPorts(*probe);
    return index >= 0 && index < listing.systemIndexes.size() ? int(listing.systemIndexes[index]) : -1;
}

int OvRtMidiBackend::systemOutputIndex(int index)
{
    RtMidiOut *probe = serverReachable() ? outputProbe() : nullptr;
    if (!probe)
        return -1;
    const Listing listing = listPorts(*probe);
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
