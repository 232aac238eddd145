#include "midi/OvRtMidiBackend.h"

#include "midi/OvMidiPortName.h"
#include "midi/OvRtMidiInputPort.h"
#include "midi/OvRtMidiOutputPort.h"

#include <RtMidi.h>

#include <csignal>

#include <signal.h>
#include <sys/stat.h>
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

// JACK's client library writes to its server's socket without asking the
// system to spare the process: a server that quits would end the program
// with SIGPIPE. The write fails instead, and the client reports the loss.
void ignoreBrokenPipes()
{
    struct sigaction current {};
    if (::sigaction(SIGPIPE, nullptr, &current) == 0 && current.sa_handler == SIG_DFL)
        std::signal(SIGPIPE, SIG_IGN);
}

} // namespace

OvRtMidiBackend::OvRtMidiBackend() : m_api(chooseApi())
{
    if (m_api == RtMidi::UNIX_JACK)
        ignoreBrokenPipes();
}

QString OvRtMidiBackend::serverInstance() const
{
    if (m_api != RtMidi::UNIX_JACK)
        return QStringLiteral("sequencer");
    // The server's socket, as JACK 1 and JACK 2 name it: without one every
    // scan would try to connect, and say so on the error output. A server
    // started again makes its socket anew.
    QByteArray server = qgetenv("JACK_DEFAULT_SERVER");
    if (server.isEmpty())
        server = "default";
    const QString uid = QString::number(getuid());
    const QString name = QString::fromLocal8Bit(server);
    for (const QString &path : {QStringLiteral("/dev/shm/jack-%1/%2/jack_0").arg(uid, name),
                                QStringLiteral("/dev/shm/jack_%1_%2_0").arg(name, uid)}) {
        struct stat made {};
        if (::stat(QFile::encodeName(path).constData(), &made) == 0)
            return QStringLiteral("%1 %2 %3.%4")
                .arg(path)
                .arg(qulonglong(made.st_ino))
                .arg(qlonglong(made.st_ctim.tv_sec))
                .arg(qlonglong(made.st_ctim.tv_nsec));
    }
    return QString();
}

template <class Probe>
Probe *OvRtMidiBackend::probeOf(Made<Probe> &made)
{
    const QString server = serverInstance();
    if (made.probe && made.server != server) {
        // The server went, maybe came again: its clients are dead. This
        // listing is empty, so the ports of the old server close, and the
        // next one asks the new server.
        made.probe.reset();
        made.server.clear();
        return nullptr;
    }
    if (!made.probe && !server.isEmpty()) {
        made.probe = makeProbe<Probe>(m_api);
        made.server = server;
    }
    return made.probe.get();
}

RtMidiIn *OvRtMidiBackend::inputProbe()
{
    return probeOf(m_inputProbe);
}

RtMidiOut *OvRtMidiBackend::outputProbe()
{
    return probeOf(m_outputProbe);
}

OvRtMidiBackend::~OvRtMidiBackend() = default;

int OvRtMidiBackend::chooseApi()
{
    const QByteArray chosen = qgetenv("OV_MIDI_API").toLower();
    if (chosen == "jack")
        return RtMidi::UNIX_JACK;
    if (chosen == "alsa")
        return RtMidi::LINUX_ALSA;
    // Without the sequencer's device ALSA cannot open, and trying makes
    // libasound and RtMidi print their errors at every start.
    if (!QFile::exists(QStringLiteral("/dev/snd/seq")))
        return RtMidi::UNIX_JACK;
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
    RtMidiIn *probe = inputProbe();
    return probe ? listPorts(*probe).names : QStringList();
}

QStringList OvRtMidiBackend::outputNames()
{
    RtMidiOut *probe = outputProbe();
    return probe ? listPorts(*probe).names : QStringList();
}

int OvRtMidiBackend::systemInputIndex(int index)
{
    RtMidiIn *probe = inputProbe();
    if (!probe)
        return -1;
    const Listing listing = listPorts(*probe);
    return index >= 0 && index < listing.systemIndexes.size() ? int(listing.systemIndexes[index]) : -1;
}

int OvRtMidiBackend::systemOutputIndex(int index)
{
    RtMidiOut *probe = outputProbe();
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
