#include "control/devices/OvComDevManager.h"

#include "control/devices/OvComDevSettings.h"
#include "control/devices/OvControlLog.h"
#include "control/devices/OvDevProtocol.h"
#include "control/devices/OvDeviceTypeProbes.h"
#include "control/devices/OvExtraSerialPorts.h"
#include "consumption/OvRcConsumptionDetector.h"
#include "control/devices/OvSerialControlDev.h"
#include "shell/OvFileIniManager.h"
#include "shell/OvUSBDeviceManger.h"
#include "w2/W2ComController.h"

#include <QTimer>

#include <algorithm>

OvComDevManager::OvComDevManager()
{
    COM::registerDeviceTypes();
    OvSerialPort::registerTypes();
}

OvComDevManager::~OvComDevManager()
{
    shutdown();
}

OvComDevManager *OvComDevManager::instance()
{
    // Made once, on the first call from any thread; its devices go at
    // shutdown, the object with the process.
    static OvComDevManager *manager = new OvComDevManager;
    return manager;
}

QHash<int, OvComDevManager::ProtocolKind> &OvComDevManager::protocolKinds()
{
    static QHash<int, ProtocolKind> kinds;
    return kinds;
}

void OvComDevManager::setProtocolMaker(COM::eDeviceType type, const char *className, ProtocolMaker maker)
{
    protocolKinds().insert(type, {QByteArray(className), std::move(maker)});
}

void OvComDevManager::shutdown()
{
    stopWatching();
    saveComList();
    const QList<OvControlDev *> devices = m_devices;
    m_devices.clear();
    m_inProbeWindow.clear();
    for (OvControlDev *device : devices) {
        device->release();
        delete device;
    }
}

// A port that comes or goes after the shutdown opens nothing; a later
// start watches the ports again.
void OvComDevManager::stopWatching()
{
    if (m_systemPorts)
        disconnect(m_systemPorts, nullptr, this, nullptr);
    m_systemPorts = nullptr;
    delete m_extraPorts;
    m_extraPorts = nullptr;
    delete m_probeTimer;
    m_probeTimer = nullptr;
    m_started = false;
}

void OvComDevManager::setObserver(QObject *detector)
{
    m_observer = qobject_cast<OvRcConsumptionDetector *>(detector);
}

QList<OvControlDev *> OvComDevManager::sortedDevices()
{
    std::stable_sort(m_devices.begin(), m_devices.end(), [](const OvControlDev *a, const OvControlDev *b) {
        const bool aKnown = a->type() != COM::Unrecognised;
        const bool bKnown = b->type() != COM::Unrecognised;
        if (aKnown != bKnown)
            return aKnown;
        if (a->id() != b->id())
            return a->id() < b->id();
        return a->comName() < b->comName();
    });
    return m_devices;
}

void OvComDevManager::start(OvUSBDeviceManger *ports)
{
    if (m_started)
        return;
    m_started = true;
    m_systemPorts = ports ? ports : OvUSBDeviceManger::instance();
    if (m_systemPorts)
        connect(m_systemPorts, &OvUSBDeviceManger::sigPortStateChanged, this, &OvComDevManager::onPortStateChanged);
    m_extraPorts = new OvExtraSerialPorts(this);
    m_extraPorts->reload();
    connect(m_extraPorts, &OvExtraSerialPorts::portStateChanged, this, &OvComDevManager::onPortStateChanged);
    for (const QString &name : portNames())
        getOrCreate(name);
    m_probeTimer = new QTimer(this);
    connect(m_probeTimer, &QTimer::timeout, this, &OvComDevManager::probeTick);
    m_probeTimer->start(probeIntervalMs);
}

QStringList OvComDevManager::portNames() const
{
    QStringList names = m_systemPorts ? m_systemPorts->portNames() : QStringList();
    if (m_extraPorts) {
        for (const QString &path : m_extraPorts->present()) {
            if (!names.contains(path))
                names << path;
        }
    }
    return names;
}

OvSerialControlDev *OvComDevManager::getOrCreate(const QString &name)
{
    if (auto *existing = qobject_cast<OvSerialControlDev *>(deviceByName(name)))
        return existing;
    auto *device = new OvSerialControlDev(name);
    device->onUnused = [this, device] { closeIfIdle(device); };
    device->onUsed = [device] { device->open(); };
    OvDeviceTypeProbes::installOn(device);
    m_devices.append(device);
    openProbeWindow(device);
    connectDevice(device);
    restoreStoredType(device);
    emit devsChanged();
    return device;
}

void OvComDevManager::connectDevice(OvSerialControlDev *device)
{
    connect(device, &OvControlDev::deviceTypeConfirm, this,
            [this, device] { attachProtocol(device, device->type()); });
    connect(device, &OvControlDev::deviceStateChanged, this,
            [this, device](COM::DeviceState state) { onDeviceStateChanged(device, state); });
    connect(device, &OvControlDev::deviceNameChanged, this, &OvComDevManager::devsChanged);
    // Emitted before the device's onUnused runs at the window's end.
    connect(device, &OvControlDev::registeringTimeOut, this, [this, device] { m_inProbeWindow.remove(device); });
}

void OvComDevManager::restoreStoredType(OvSerialControlDev *device)
{
    for (const OvComDevSettings::Entry &entry : OvComDevSettings::comList()) {
        if (entry.first != device->comName())
            continue;
        if (entry.second > COM::Unrecognised && entry.second <= COM::UniversalControl)
            device->setType(COM::eDeviceType(entry.second), true);
        return;
    }
}

void OvComDevManager::refresh()
{
    saveComList();
    for (const QString &name : portNames()) {
        OvControlDev *device = deviceByName(name);
        if (!device) {
            getOrCreate(name);
            continue;
        }
        if (device->lastState() != COM::Open)
            device->open();
        openProbeWindow(device);
    }
}

void OvComDevManager::saveComList()
{
    QList<OvComDevSettings::Entry> entries;
    for (const OvControlDev *device : qAsConst(m_devices)) {
        if (device->type() != COM::Unrecognised && !device->autoDetected())
            entries.append({device->comName(), int(device->type())});
    }
    // A port not plugged in this run keeps the type set for it by hand: an
    // adapter left out for a show gets its hardware back when it returns.
    for (const OvComDevSettings::Entry &stored : OvComDevSettings::comList()) {
        if (!deviceByName(stored.first))
            entries.append(stored);
    }
    OvComDevSettings::setComList(entries);
}

OvControlDev *OvComDevManager::deviceByName(const QString &name) const
{
    for (OvControlDev *device : m_devices) {
        if (device->comName() == name)
            return device;
    }
    return nullptr;
}

OvControlDev *OvComDevManager::deviceByType(COM::eDeviceType type) const
{
    for (OvControlDev *device : m_devices) {
        if (device->type() == type)
            return device;
    }
    return nullptr;
}

void OvComDevManager::acquireByName(const QString &name)
{
    getOrCreate(name)->adjustUse(1);
}

void OvComDevManager::releaseByName(const QString &name)
{
    if (OvControlDev *device = deviceByName(name))
        device->adjustUse(-1);
}

void OvComDevManager::setTypeByName(const QString &name, int type)
{
    if (type < COM::Unrecognised || type > COM::UniversalControl)
        return;
    getOrCreate(name)->setType(COM::eDeviceType(type), true);
}

void OvComDevManager::setPortSettingsByName(const QString &name, const OvSerialPort::Settings &settings)
{
    if (auto *device = qobject_cast<OvSerialControlDev *>(deviceByName(name)))
        device->setPortSettings(settings);
}

bool OvComDevManager::send(const QString &name, const char *data, qint64 length, bool create)
{
    OvControlDev *device = deviceByName(name);
    if (!device) {
        if (!create)
            return false;
        return getOrCreate(name)->write(data, length, QByteArray());
    }
    device->open();
    const bool written = device->write(data, length, QByteArray());
    closeIfIdle(device);
    return written;
}

void OvComDevManager::setSplicerUserMode(int mode)
{
    OvControlDev *device = deviceByType(COM::Splicer);
    if (device && device->protocol() && recallUserMode)
        recallUserMode(device->protocol(), mode);
}

QStringList OvComDevManager::baudRates()
{
    return {QStringLiteral("1200"),  QStringLiteral("2400"),  QStringLiteral("4800"),  QStringLiteral("9600"),
            QStringLiteral("19200"), QStringLiteral("38400"), QStringLiteral("57600"), QStringLiteral("115200")};
}

OvDevProtocol *OvComDevManager::makeProtocol(OvControlDev *device, int type)
{
    const auto kind = protocolKinds().constFind(type);
    if (kind == protocolKinds().constEnd() || !kind->make)
        return nullptr;
    OvDevProtocol *protocol = kind->make(device);
    if (protocol)
        protocol->attachObserver(m_observer);
    return protocol;
}

void OvComDevManager::attachProtocol(OvControlDev *device, int type)
{
    if (type > COM::UniversalControl || type < COM::Unrecognised)
        return;
    if (type == COM::Unrecognised) {
        if (device->protocol()) {
            device->setProtocol(nullptr);
            device->adjustUse(-1);
        }
    } else if (type != COM::ConsoleWD500) {
        const ProtocolKind kind = protocolKinds().value(type);
        OvDevProtocol *attached = device->protocol();
        if (!attached || kind.className.isEmpty() || !attached->inherits(kind.className.constData())) {
            OvDevProtocol *protocol = makeProtocol(device, type);
            device->setProtocol(protocol);
            if (protocol && type == COM::Splicer) {
                // A splicer goes back to the mode it last confirmed; with
                // none stored it keeps the mode it has.
                const QVariant stored = OvFileIniManager::value(QStringLiteral("usermode"));
                if (stored.isValid() && recallUserMode)
                    recallUserMode(protocol, stored.toInt());
            }
            if (!attached && protocol)
                device->adjustUse(1);
            else if (attached && !protocol)
                device->adjustUse(-1);
            else
                device->adjustUse(0);
        }
    }
    emit devsChanged();
}

void OvComDevManager::onPortStateChanged(const QString &name, bool present)
{
    OvControlDev *device = deviceByName(name);
    if (present) {
        if (!device) {
            getOrCreate(name);
            return;
        }
        device->open();
        openProbeWindow(device);
        return;
    }
    if (device) {
        // The port went while open: its worker may not have seen the loss
        // yet, and a close alone would hide it.
        if (device->lastState() == COM::Open) {
            const QString text = OvSerialPort::errorText(QSerialPort::ResourceError, name);
            OvControlLog::line(text);
            device->setState(COM::Error, text);
        }
        device->close();
    }
    emit devsChanged();
}

void OvComDevManager::onDeviceStateChanged(OvControlDev *device, COM::DeviceState state)
{
    if (!m_devices.contains(device))
        return;
    if (state == COM::Error || state == COM::OpenFailed) {
        if (device->type() == COM::W2)
            forgetW2Unit(device);
        emit devsChanged();
    } else if (state == COM::Open) {
        emit devsChanged();
    }
}

void OvComDevManager::forgetW2Unit(OvControlDev *device)
{
    W2ComController::instance()->removeDev(device->safeId());
    OvDevProtocol *old = device->protocol();
    if (!old)
        return;
    old->detach();
    device->setProtocol(makeProtocol(device, device->type()));
}

void OvComDevManager::probeTick()
{
    static const QByteArray panelProbe = OvDeviceTypeProbes::displayPanelProbeFrame();
    static const QByteArray splicerProbe = OvDeviceTypeProbes::splicerProbeFrame();
    for (OvControlDev *device : qAsConst(m_devices)) {
        if (!isProbing(device))
            continue;
        device->write(panelProbe.constData(), panelProbe.size(), QByteArray());
        device->write(splicerProbe.constData(), splicerProbe.size(), QByteArray());
    }
}

bool OvComDevManager::isProbing(OvControlDev *device) const
{
    if (device->useCount() != 0 || device->type() != COM::Unrecognised)
        return false;
    return probesAlways(device) || m_inProbeWindow.contains(device);
}

bool OvComDevManager::probesAlways(const OvControlDev *device) const
{
    return OvComDevSettings::probePorts().contains(device->comName());
}

void OvComDevManager::openProbeWindow(OvControlDev *device)
{
    m_inProbeWindow.insert(device);
    // The port stays open for the window, then closes unless taken.
    device->startRegistering(probeWindowMs);
}

void OvComDevManager::closeIfIdle(OvControlDev *device)
{
    if (device->useCount() == 0 && !isProbing(device) && !probesAlways(device))
        device->close();
}
