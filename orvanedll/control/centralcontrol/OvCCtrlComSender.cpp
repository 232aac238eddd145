#include "control/centralcontrol/OvCCtrlComSender.h"

#include "control/centralcontrol/OvCCtrlCommandBytes.h"
#include "control/devices/OvComDevManager.h"
#include "shell/OvLogCategories.h"

#include <QDir>
#include <QFileInfo>
#include <QSerialPort>

namespace CentralControl {

namespace comsender_detail {
const QList<int> kBaudRates{1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};

int serialParity(int requested)
{
    switch (requested) {
    case 1:
        return QSerialPort::OddParity;
    case 2:
        return QSerialPort::EvenParity;
    case 3:
        return QSerialPort::MarkParity;
    case 4:
        return QSerialPort::SpaceParity;
    default:
        return QSerialPort::NoParity;
    }
}

int serialStopBits(int requested)
{
    switch (requested) {
    case 2:
        return QSerialPort::TwoStop;
    case 3:
        return QSerialPort::OneAndHalfStop;
    default:
        return QSerialPort::OneStop;
    }
}
} // namespace comsender_detail

OvCCtrlComSender::OvCCtrlComSender(QObject *parent) : OvCCtrlCommandSender(parent) {}

OvSerialPort::Settings OvCCtrlComSender::portSettingsFor(const st_CommonCmdSendStru &request)
{
    using namespace comsender_detail;
    OvSerialPort::Settings settings;
    settings.baudRate = kBaudRates.contains(request.baudRate) ? request.baudRate : 115200;
    settings.dataBits = request.comDataBits >= 5 && request.comDataBits <= 8 ? request.comDataBits : 8;
    settings.parity = serialParity(request.comParity);
    settings.flowControl = QSerialPort::NoFlowControl;
    settings.stopBits = serialStopBits(request.comStopBit);
    return settings;
}

// Listed by the system, already a device, or present as a device file: a
// port name ("ttyUSB0") under /dev, or a path the operator gave (a pty's
// link).
bool OvCCtrlComSender::isPortKnown(OvComDevManager *manager, const QString &name)
{
    if (name.isEmpty())
        return false;
    if (manager->deviceByName(name) || manager->portNames().contains(name))
        return true;
    if (QDir::isAbsolutePath(name))
        return QFileInfo::exists(name);
    return !name.contains(QLatin1Char('/')) && QFileInfo::exists(QStringLiteral("/dev/") + name);
}

bool OvCCtrlComSender::send(const st_CommonCmdSendStru &request)
{
    const std::optional<QByteArray> bytes = OvCCtrlCommandBytes::of(request);
    if (!bytes)
        return false;
    OvComDevManager *manager = OvComDevManager::instance();
    if (!isPortKnown(manager, request.com)) {
        qCWarning(orvaneCategory, "OvCCtrlComSender::send -> port missing: %s", qPrintable(request.com));
        return false;
    }
    // Command texts may carry a device's credentials: only their size is logged.
    qCDebug(orvaneCategory, "OvCCtrlComSender send Com = %s bytes = %d", qPrintable(request.com), int(bytes->size()));
    manager->getOrCreate(request.com);
    manager->setPortSettingsByName(request.com, portSettingsFor(request));
    return manager->send(request.com, bytes->constData(), bytes->size(), true);
}

} // namespace CentralControl
