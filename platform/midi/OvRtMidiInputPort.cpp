#include "midi/OvRtMidiInputPort.h"

#include "midi/OvMidiPortName.h"
#include "midi/OvRtMidiBackend.h"

#include <RtMidi.h>

namespace {
const std::string inputClient = std::string(OvMidiPortName::ownClientPrefix) + " In";
constexpr unsigned queueLimit = 100;
} // namespace

OvRtMidiInputPort::OvRtMidiInputPort(OvRtMidiBackend *backend) : m_backend(backend)
{
}

OvRtMidiInputPort::~OvRtMidiInputPort()
{
    close();
}

bool OvRtMidiInputPort::open(int index, QString *error)
{
    const int systemIndex = m_backend->systemInputIndex(index);
    if (systemIndex < 0) {
        if (error)
            *error = QStringLiteral("no MIDI input at %1").arg(index);
        return false;
    }
    try {
        if (!m_port)
            m_port = std::make_unique<RtMidiIn>(RtMidi::Api(m_backend->api()), inputClient, queueLimit);
        m_port->setCallback(&OvRtMidiInputPort::deliver, this);
        m_port->ignoreTypes(false, false, false);
        m_port->openPort(unsigned(systemIndex), "RtMidi Input");
        return true;
    } catch (const RtMidiError &failure) {
        if (error)
            *error = QString::fromStdString(failure.getMessage());
        return false;
    }
}

void OvRtMidiInputPort::close()
{
    if (m_port && m_port->isPortOpen())
        m_port->closePort();
}

bool OvRtMidiInputPort::isOpen() const
{
    return m_port && m_port->isPortOpen();
}

void OvRtMidiInputPort::deliver(double, std::vector<unsigned char> *message, void *self)
{
    auto *port = static_cast<OvRtMidiInputPort *>(self);
    if (message && port->m_callback)
        port->m_callback(message->data(), message->size());
}
