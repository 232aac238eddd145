#include "control/devices/OvDeviceTypeProbes.h"

#include "control/devices/OvControlDev.h"
#include "control/devices/OvControlLog.h"

#include <memory>

namespace {

constexpr std::uint8_t splicerStart = 0xE9;
constexpr std::uint8_t consoleStart = 0x14;
constexpr std::uint8_t lineFeed = 0x0A;

} // namespace

QByteArray OvDeviceTypeProbes::displayPanelProbeFrame()
{
    return QByteArray::fromHex("aa00cc33c33c");
}

QByteArray OvDeviceTypeProbes::splicerProbeFrame()
{
    return QByteArray::fromHex("e901010000eb0d0a");
}

void OvDeviceTypeProbes::Assembly::begin(std::uint8_t first)
{
    bytes.fill(0);
    bytes[0] = first;
    count = 1;
    collecting = true;
}

bool OvDeviceTypeProbes::Assembly::store(std::uint8_t byte)
{
    if (count >= bufferSize) {
        stop();
        return false;
    }
    bytes[count++] = byte;
    return true;
}

void OvDeviceTypeProbes::Assembly::stop()
{
    bytes.fill(0);
    count = 0;
    collecting = false;
}

bool OvDeviceTypeProbes::Assembly::endsWithCrLf() const
{
    return count >= 2 && bytes[count - 1] == lineFeed && bytes[count - 2] == 0x0D;
}

int OvDeviceTypeProbes::Assembly::sum(int from, int to) const
{
    int total = 0;
    for (int at = from; at <= to; ++at)
        total += bytes[at];
    return total & 0xFF;
}

COM::eDeviceType OvDeviceTypeProbes::displayPanel(const QByteArray &piece)
{
    static const QByteArray tail = QByteArray::fromHex("cc33c33c");
    // A port that echoes what it is sent is no panel.
    if (piece.contains(displayPanelProbeFrame()))
        return COM::Unrecognised;
    if (!piece.startsWith(char(0xAA)) || !piece.endsWith(tail))
        return COM::Unrecognised;
    OvControlLog::line(QStringLiteral("云雀服务器"));
    return COM::DisplayPanel;
}

COM::eDeviceType OvDeviceTypeProbes::splicer(const QByteArray &piece)
{
    for (const char value : piece) {
        const auto byte = std::uint8_t(value);
        if (!m_splicer.collecting) {
            if (byte == splicerStart)
                m_splicer.begin(byte);
            continue;
        }
        if (!m_splicer.store(byte) || byte != lineFeed)
            continue;
        // E9, four data bytes, their sum, 0D 0A.
        if (m_splicer.count >= 8 && m_splicer.endsWithCrLf() && m_splicer.sum(0, 4) == m_splicer.bytes[5])
            return COM::Splicer;
        m_splicer.stop();
    }
    return COM::Unrecognised;
}

COM::eDeviceType OvDeviceTypeProbes::console(const QByteArray &piece)
{
    for (const char value : piece) {
        const auto byte = std::uint8_t(value);
        if (!m_console.collecting) {
            if (byte == consoleStart)
                m_console.begin(byte);
            continue;
        }
        if (!m_console.store(byte) || !m_console.endsWithCrLf())
            continue;
        const COM::eDeviceType found = consoleFrameEnded();
        if (found != COM::Unrecognised)
            return found;
        m_console.stop();
    }
    return COM::Unrecognised;
}

COM::eDeviceType OvDeviceTypeProbes::consoleFrameEnded()
{
    // The length byte counts the whole frame; it must lie within what came.
    const int length = m_console.bytes[3];
    if (length < consoleMinimum || length > m_console.count)
        return COM::Unrecognised;
    if (m_console.sum(0, length - 4) != m_console.bytes[length - 3]) {
        OvControlLog::line(QStringLiteral("数据校验不对"));
        return COM::Unrecognised;
    }
    QStringList numbers;
    for (int at = 0; at < length; ++at)
        numbers << QString::number(m_console.bytes[at]);
    return consoleModel(numbers.join(QLatin1Char(' ')));
}

COM::eDeviceType OvDeviceTypeProbes::consoleModel(const QString &decimalText)
{
    struct Model
    {
        int code;
        const char *name;
        COM::eDeviceType type;
    };
    // WD500 units are driven as W2 units.
    static const Model models[] = {
        {0x00, "L3", COM::ConsoleL3}, {0x55, "J7", COM::ConsoleJ7}, {0x88, "J4", COM::ConsoleJ4},
        {0xA0, "W2", COM::W2},        {0xAA, "WD500", COM::W2},
    };
    const QStringList numbers = decimalText.trimmed().split(QLatin1Char(' '));
    if (numbers.size() < 6 || numbers.at(1).toInt() != 0 || numbers.at(2).toInt() != 0)
        return COM::Unrecognised;
    bool isNumber = false;
    const int code = numbers.at(5).toInt(&isNumber);
    for (const Model &model : models) {
        if (isNumber && model.code == code) {
            OvControlLog::line(QStringLiteral("硬件模块： %1").arg(QLatin1String(model.name)));
            return model.type;
        }
    }
    return COM::Unrecognised;
}

void OvDeviceTypeProbes::installOn(OvControlDev *device)
{
    auto probes = std::make_shared<OvDeviceTypeProbes>();
    device->addProbe(&OvDeviceTypeProbes::displayPanel);
    device->addProbe([probes](const QByteArray &piece) { return probes->splicer(piece); });
    device->addProbe([probes](const QByteArray &piece) { return probes->console(piece); });
}
