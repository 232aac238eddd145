#include "midi/OvRtMidiOutputPort.h"

#include "midi/OvMidiPortName.h"
#include "midi/OvRtMidiBackend.h"

#include <RtMidi.h>

namespace {
const std::string outputClient = std::string(OvMidiPortName::ownClientPrefix) + " Out";
} // namespace

OvRtMidiOutputPort::OvRtMidiOutputPort(OvRtMidiBackend *backend) : m_backend(backend)
{
}

OvRtMidiOutputPort::~OvRtMidiOutputPort()
{
    close();
}

bool OvRtMidiOutputPort::open(int index, QString *error)
{
    const int systemIndex = m_backend->systemOutputIndex(index);
    if (systemIndex < 0) {
        if (error)
            *error = QStringLiteral("no MIDI output at %1").arg(index);
        return false;
    }
    try {
        if (!m_port)
            m_port = std::make_unique<RtMidiOut>(RtMidi::Api(m_backend->api()), outputClient);
        m_port->openPort(unsigned(systemIndex), "RtMidi Output");
        return true;
    } catch (const RtMidiError &failure) {
        if (error)
            *error = QString::fromStdString(failure.getMessage());
        return false;
    }
}

void OvRtMidiOutputPort::close()
{
    if (m_port && m_port->isPortOpen())
        m_port->closePort();
}

bool OvRtMidiOutputPort::isOpen() const
{
    return m_port && m_port->isPortOpen();
}

bool OvRtMidiOutputPort::send(const QByteArray &bytes, QString *error)
{
    if (!isOpen() || bytes.isEmpty())
        return false;
    try {
        m_port->sendMessage(reinterpret_cast<const unsigned char *>(bytes.constData()), size_t(bytes.size()));
        return true;
    } catch (const RtMidiError &failure) {
        if (error)
            *error = QString::fromStdString(failure.getMessage());
        return false;
    }
}
