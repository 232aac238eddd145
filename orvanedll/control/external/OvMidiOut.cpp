#include "control/external/OvMidiOut.h"

#include "control/external/OvMidiIn.h"
#include "control/external/OvMidiPortListChange.h"

#include "ui/settings/OvMidiOutputNames.h"

#include "logging/OvLogging.h"
#include "midi/OvMidiBackend.h"
#include "ovconfig/OvConfiger.h"

#include <QRandomGenerator>

int OvMidiOut::probeWindowMs = 150;

OvMidiOut::OvMidiOut() : OvMidiOut(OvMidiIn::instance())
{
}

OvMidiOut::OvMidiOut(OvMidiIn *inputs)
    : OvExternalControlDevice(ECD_MidiOut), m_backend(OvMidiBackend::instance()), m_inputs(inputs)
{
    m_probeWindow.setSingleShot(true);
    connect(&m_probeWindow, &QTimer::timeout, this, &OvMidiOut::endProbe);
    if (inputs)
        connect(inputs, &OvMidiIn::loopTestEcho, this, &OvMidiOut::onLoopTestEcho);
    enumerate();
    startTimer(scanIntervalMs, Qt::CoarseTimer);
}

OvMidiOut::~OvMidiOut() = default;

QByteArray OvMidiOut::probeMessage(quint32 nonce)
{
    QByteArray message;
    message.append(char(0xF0)).append(char(0x7D));
    for (int shift = 21; shift >= 0; shift -= 7)
        message.append(char((nonce >> shift) & 0x7F));
    return message.append(char(0xF7));
}

OvMidiOutputPort *OvMidiOut::openPort(int index) const
{
    const auto found = m_ports.find(index);
    return found != m_ports.end() && found->second && found->second->isOpen() ? found->second.get() : nullptr;
}

bool OvMidiOut::open(const ECD_ID &id)
{
    int index = 0;
    if (!portIndex(id, QStringLiteral("OvMidiOut::open"), &index))
        return false;
    const auto found = m_ports.find(index);
    if (found == m_ports.end())
        return fail(QStringLiteral("OvMidiOut::open: midiout is not exist!"));
    if (openPort(index)) {
        qCDebug(lcOrvane) << "OvMidiOut::open: device is opened!";
        return true;
    }
    if (!found->second)
        return fail(QStringLiteral("OvMidiOut::open: midiout is null!"));
    QString error;
    if (!found->second->open(index, &error))
        return fail(QStringLiteral("OvMidiOut::open: ") + error);
    if (probe(index)) {
        m_openedPending << index;
        return true;
    }
    emit deviceOpended(ECD_MidiOut, id);
    return true;
}

bool OvMidiOut::close(const ECD_ID &id)
{
    int index = 0;
    if (!portIndex(id, QStringLiteral("OvMidiOut::close"), &index))
        return false;
    OvMidiOutputPort *port = openPort(index);
    if (!port) {
        qCDebug(lcOrvane) << "OvMidiOut::close: device not open!";
        return true;
    }
    port->close();
    m_openedPending.removeAll(index);
    emit deviceClosed(ECD_MidiOut, id);
    return true;
}

bool OvMidiOut::isOpened(const ECD_ID &id) const
{
    int index = 0;
    if (!const_cast<OvMidiOut *>(this)->portIndex(id, QStringLiteral("OvMidiOut::isOpened"), &index))
        return false;
    if (!m_ports.count(index)) {
        const_cast<OvMidiOut *>(this)->m_lastError = QStringLiteral("OvMidiOut::isOpened: midiout is null!");
        return false;
    }
    return openPort(index) != nullptr;
}

void OvMidiOut::enumerate()
{
    const OvMidiPortListChange change(m_devices, m_backend->outputNames());
    if (change.unchanged)
        return;
    for (int i = change.now; i < change.before; ++i)
        m_ports.erase(i);
    for (int i = change.before; i < change.now; ++i)
        addPort(i);
    for (int i : change.renamed)
        if (OvMidiOutputPort *port = openPort(i))
            port->close();
    for (int i : change.renamed) {
        QString error;
        if (m_ports.count(i) && m_ports[i] && !m_ports[i]->open(i, &error))
            m_lastError = QStringLiteral("OvMidiOut::enumerate: ") + error;
    }
    m_devices = change.found;
    midiOutloopTest();
    setMidiOutDevState(change.found);
    if (isProbing())
        m_changePending = true;
    else
        emit deviceChanged(ECD_MidiOut);
}

void OvMidiOut::addPort(int index)
{
    std::unique_ptr<OvMidiOutputPort> port = m_backend->newOutput();
    QString error;
    if (!port->open(index, &error)) {
        m_lastError = QStringLiteral("OvMidiOut::enumerate: ") + error;
        qCDebug(lcOrvane).noquote() << m_lastError;
    }
    m_ports[index] = std::move(port);
}

void OvMidiOut::midiOutloopTest()
{
    m_loopbacks.clear();
    m_probes.clear();
    for (auto &entry : m_ports)
        probe(entry.first);
}

bool OvMidiOut::probe(int index)
{
    const QString name = m_devices.value(index);
    if (!m_inputs || name.isEmpty() || !m_inputs->deviceList().values().contains(name) || !openPort(index))
        return false;
    m_loopbacks.remove(index);
    const QByteArray message = probeMessage(QRandomGenerator::global()->generate());
    m_probes.insert(index, message);
    if (!sendTo(index, message, "midiOutloopTest"))
        return false;
    m_probeRepeated = false;
    m_probeWindow.start(probeWindowMs);
    return true;
}

void OvMidiOut::endProbe()
{
    // A port's first message can be lost while its connection settles
    // (JACK): an output that did not echo hears the probe once more.
    if (!std::exchange(m_probeRepeated, true)) {
        bool repeated = false;
        for (auto it = m_probes.cbegin(); it != m_probes.cend(); ++it)
            if (!m_loopbacks.contains(it.key()) && openPort(it.key()))
                repeated |= sendTo(it.key(), it.value(), "midiOutloopTest");
        if (repeated) {
            m_probeWindow.start(probeWindowMs);
            return;
        }
    }
    for (int index : std::exchange(m_openedPending, {}))
        if (openPort(index))
            emit deviceOpended(ECD_MidiOut, index);
    if (std::exchange(m_changePending, false))
        emit deviceChanged(ECD_MidiOut);
}

void OvMidiOut::onLoopTestEcho(ECD_ID inputId, QByteArray message)
{
    if (!m_inputs)
        return;
    const QString name = m_inputs->deviceList().value(inputId);
    for (auto it = m_probes.cbegin(); it != m_probes.cend(); ++it) {
        if (it.value() == message && m_devices.value(it.key()) == name) {
            m_loopbacks.insert(it.key());
            qCDebug(lcOrvane).noquote() << "OvMidiOut::handleTimeCode -> loop-back output:" << name;
        }
    }
}

bool OvMidiOut::isLoopback(const ECD_ID &id) const
{
    bool isInt = false;
    const int index = id.toInt(&isInt);
    // Until its echo had time to come back, a probed output may be a loop.
    return isInt && (m_loopbacks.contains(index) || (isProbing() && m_probes.contains(index)));
}

bool OvMidiOut::sendTo(int index, const QByteArray &bytes, const char *operation)
{
    OvMidiOutputPort *port = openPort(index);
    if (!port)
        return false;
    QString error;
    if (port->send(bytes, &error))
        return true;
    m_lastError = QStringLiteral("OvMidiOut::%1: ").arg(QLatin1String(operation)) + error;
    qCDebug(lcOrvane).noquote() << m_lastError;
    return false;
}

void OvMidiOut::sendMessage(const ECD_ID &id, const QByteArray &bytes)
{
    bool isInt = false;
    const int index = id.toInt(&isInt);
    if (isInt)
        sendTo(index, bytes, "sendMessage");
}

void OvMidiOut::sendNoteMessage(const QByteArray &bytes)
{
    for (auto it = m_devices.cbegin(); it != m_devices.cend(); ++it)
        if (!isLoopback(it.key()))
            sendTo(it.key().toInt(), bytes, "sendNoteMessage");
}

void OvMidiOut::sendTimeCodeMessage(const QByteArray &bytes)
{
    const QString timeCodeInput = OvConfiger::instance()->value(QStringLiteral("MTCDeviceName")).toString();
    for (auto it = m_devices.cbegin(); it != m_devices.cend(); ++it) {
        if (it.value() == timeCodeInput && isLoopback(it.key()))
            continue;
        sendTo(it.key().toInt(), bytes, "sendTimeCodeMessage");
    }
}

QStringList OvMidiOut::enabledNames() const
{
    QStringList names = OvMidiOutputNames::split(
        OvConfiger::instance()->value(QStringLiteral("MTCOutDevs")).toString());
    names.removeAll(QString());
    return names;
}

void OvMidiOut::setMidiOutDevState(const QMap<ECD_ID, QString> &devices)
{
    const QStringList enabled = enabledNames();
    for (auto it = devices.cbegin(); it != devices.cend(); ++it)
        if (!enabled.contains(it.value()))
            if (OvMidiOutputPort *port = openPort(it.key().toInt()))
                port->close();
}
