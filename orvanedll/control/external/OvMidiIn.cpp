#include "control/external/OvMidiIn.h"

#include "control/external/OvMidiPortListChange.h"

#include "logging/OvLogging.h"
#include "midi/OvMidiBackend.h"
#include "ovconfig/OvConfiger.h"

namespace {
const char *const noteNames[] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
// Controller 15 is left to the controllers' own use.
constexpr int ignoredController = 15;

bool allChannels()
{
    return OvConfiger::instance()->value(QStringLiteral("MidiAllChn")).toBool();
}

int usedChannel()
{
    return OvConfiger::instance()->value(QStringLiteral("MidiUsedChn")).toInt();
}
} // namespace

OvMidiIn::OvMidiIn() : OvExternalControlDevice(ECD_MidiIn), m_backend(OvMidiBackend::instance())
{
    OvMtcDecoder::registerMetaTypes();
    enumerate();
    startTimer(scanIntervalMs, Qt::CoarseTimer);
}

OvMidiIn::~OvMidiIn()
{
    for (auto &entry : m_ports)
        entry.second.port.reset();
    m_ports.clear();
}

QString OvMidiIn::noteKey(int channel, int note)
{
    return QStringLiteral("%1/%2%3").arg(channel).arg(QLatin1String(noteNames[note % 12])).arg(note / 12 - 5);
}

QString OvMidiIn::controllerKey(int channel, int controller)
{
    return QStringLiteral("%1/CC%2").arg(channel).arg(controller);
}

bool OvMidiIn::open(const ECD_ID &id)
{
    int index = 0;
    if (!portIndex(id, QStringLiteral("OvMidiIn::open"), &index))
        return false;
    const auto found = m_ports.find(index);
    if (found == m_ports.end())
        return fail(QStringLiteral("OvMidiIn::open: midiin is not exist!"));
    if (found->second.port && found->second.port->isOpen()) {
        qCDebug(lcOrvane) << "OvMidiIn::open: device is opened!";
        return true;
    }
    if (!found->second.port)
        return fail(QStringLiteral("OvMidiIn::open: midiin is null!"));
    QString error;
    if (!openPort(index, &error))
        return fail(QStringLiteral("OvMidiIn::open: ") + error);
    emit deviceOpended(ECD_MidiIn, id);
    return true;
}

bool OvMidiIn::close(const ECD_ID &id)
{
    int index = 0;
    if (!portIndex(id, QStringLiteral("OvMidiIn::close"), &index))
        return false;
    const auto found = m_ports.find(index);
    if (found == m_ports.end() || !found->second.port || !found->second.port->isOpen()) {
        qCDebug(lcOrvane) << "OvMidiIn::close: device not open!";
        return true;
    }
    found->second.port->close();
    emit deviceClosed(ECD_MidiIn, id);
    return true;
}

bool OvMidiIn::isOpened(const ECD_ID &id) const
{
    int index = 0;
    if (!const_cast<OvMidiIn *>(this)->portIndex(id, QStringLiteral("OvMidiIn::isOpened"), &index))
        return false;
    const auto found = m_ports.find(index);
    if (found == m_ports.end() || !found->second.port) {
        const_cast<OvMidiIn *>(this)->m_lastError = QStringLiteral("OvMidiIn::isOpened: midiin is null!");
        return false;
    }
    return found->second.port->isOpen();
}

void OvMidiIn::enumerate()
{
    const OvMidiPortListChange change(m_devices, m_backend->inputNames());
    if (change.unchanged)
        return;
    for (int i = change.now; i < change.before; ++i)
        removePort(i);
    // The callbacks of reopened ports must already see the new names.
    publishNames(change.found);
    for (int i = change.before; i < change.now; ++i)
        addPort(i);
    for (int i : change.renamed)
        if (m_ports.count(i) && m_ports[i].port)
            m_ports[i].port->close();
    for (int i : change.renamed) {
        QString error;
        if (m_ports.count(i) && !openPort(i, &error))
            m_lastError = QStringLiteral("OvMidiIn::enumerate: ") + error;
    }
    m_devices = change.found;
    emit deviceChanged(ECD_MidiIn);
}

void OvMidiIn::addPort(int index)
{
    Port &entry = m_ports[index];
    entry.port.reset();
    entry.decoder = std::make_unique<OvMtcDecoder>();
    entry.port = m_backend->newInput();
    QString error;
    if (!openPort(index, &error)) {
        m_lastError = QStringLiteral("OvMidiIn::enumerate: ") + error;
        qCDebug(lcOrvane).noquote() << m_lastError;
    }
}

void OvMidiIn::removePort(int index)
{
    const auto found = m_ports.find(index);
    if (found == m_ports.end())
        return;
    found->second.port.reset();
    m_ports.erase(found);
}

bool OvMidiIn::openPort(int index, QString *error)
{
    Port &entry = m_ports[index];
    OvMtcDecoder *decoder = entry.decoder.get();
    entry.port->setCallback([this, index, decoder](const unsigned char *bytes, std::size_t size) {
        takeMessage(index, bytes, size, *decoder);
    });
    return entry.port->open(index, error);
}

void OvMidiIn::publishNames(const QMap<ECD_ID, QString> &names)
{
    QHash<int, QString> byIndex;
    for (auto it = names.cbegin(); it != names.cend(); ++it)
        byIndex.insert(it.key().toInt(), it.value());
    std::lock_guard<std::mutex> lock(m_namesLock);
    m_callbackNames = byIndex;
}

QString OvMidiIn::nameOf(int index) const
{
    std::lock_guard<std::mutex> lock(m_namesLock);
    return m_callbackNames.value(index);
}

void OvMidiIn::takeMessage(int port, const unsigned char *bytes, std::size_t size, OvMtcDecoder &decoder)
{
    if (size == 0)
        return;
    const int status = bytes[0];
    if ((status >= 0x80 && status <= 0x9F) || (status >= 0xB0 && status <= 0xBF))
        takeChannelMessage(port, bytes, size);
    else if (status >= 0xF0)
        takeSystemMessage(port, bytes, size, decoder);
}

void OvMidiIn::takeChannelMessage(int port, const unsigned char *bytes, std::size_t size)
{
    if (size < 3)
        return;
    const int channel = (bytes[0] & 0x0F) + 1;
    if (!allChannels() && channel != usedChannel())
        return;
    const int data1 = bytes[1] & 0x7F;
    const int data2 = bytes[2] & 0x7F;
    const QByteArray raw(reinterpret_cast<const char *>(bytes), 3);
    if ((bytes[0] & 0xF0) == 0xB0) {
        if (data1 == ignoredController)
            return;
        emitControlAction(this, ECD_MidiIn, port, controllerKey(channel, data1), data2, raw);
        return;
    }
    emitControlAction(this, ECD_MidiIn, port, noteKey(channel, data1), data2, raw);
}

void OvMidiIn::takeSystemMessage(int port, const unsigned char *bytes, std::size_t size, OvMtcDecoder &decoder)
{
    if (bytes[0] == 0xFF) {
        emit timecodeAction(ECD_MidiIn, port, MTC_Reset, -1, 255, 255, 255, 255);
        return;
    }
    // F0 7D ... F7: the non-commercial system exclusive the output probes with.
    if (bytes[0] == 0xF0 && size >= 3 && bytes[1] == 0x7D && bytes[size - 1] == 0xF7) {
        emit loopTestEcho(port, QByteArray(reinterpret_cast<const char *>(bytes), int(size)));
        return;
    }
    if (OvConfiger::instance()->value(QStringLiteral("TimeCodeMode")).toInt() != 0)
        return;
    if (nameOf(port) != OvConfiger::instance()->value(QStringLiteral("MTCDeviceName")).toString())
        return;
    decoder.feed(reinterpret_cast<const char *>(bytes), int(size));
    if (!decoder.isValid())
        return;
    emitTimeCode(port, decoder);
    decoder.clearValid();
}

void OvMidiIn::emitTimeCode(int port, const OvMtcDecoder &decoder)
{
    const int kind = decoder.resultKind();
    if (kind == MTC_QuarterFramePosition) {
        const MTCPacket t = decoder.quarterPosition();
        emit timecodeAction(ECD_MidiIn, port, kind, t.rate, t.hour, t.minute, t.second, t.frame);
    } else if (kind == MTC_FrameTime || kind == MTC_FullFrame) {
        const MTCPacket t = decoder.currentTime();
        emit timecodeAction(ECD_MidiIn, port, kind, t.rate, t.hour, t.minute, t.second, t.frame);
    } else if (kind >= MTC_Start && kind <= MTC_Stop) {
        emit timecodeAction(ECD_MidiIn, port, kind, -1, 255, 255, 255, 255);
    }
}
