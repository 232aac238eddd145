#include "control/devices/OvNetDevManager.h"

#include "control/devices/OvCentralControlSettings.h"
#include "control/devices/OvDevProtocol.h"
#include "control/devices/OvNetControlDev.h"
#include "msgbus/OvAnyDataEvent.h"
#include "msgbus/OvMsgEngine.h"

#include <QMutexLocker>
#include <QUdpSocket>

namespace {

constexpr int settingsChangedMessage = 1102;

OvNetDevManager::ProtocolMaker &centralProtocolMaker()
{
    static OvNetDevManager::ProtocolMaker maker;
    return maker;
}

} // namespace

OvNetDevManager::OvNetDevManager()
{
    OvMsgEngine::instance()->subscribe(this, settingsChangedMessage);
}

OvNetDevManager::~OvNetDevManager()
{
    clear();
}

OvNetDevManager *OvNetDevManager::instance()
{
    // Kept to the end of the process: the window's close empties it.
    static OvNetDevManager *manager = new OvNetDevManager;
    return manager;
}

void OvNetDevManager::setCentralProtocolMaker(ProtocolMaker maker)
{
    centralProtocolMaker() = std::move(maker);
}

OvNetControlDev *OvNetDevManager::acquire(int port, const QString &address)
{
    QMutexLocker locker(&m_listLock);
    if (OvNetControlDev *device = find(port)) {
        device->adjustUse(1);
        return device;
    }
    auto *device = new OvNetControlDev(port);
    device->open();
    device->adjustUse(1);
    if (!address.isEmpty())
        device->sendHello(QHostAddress(address));
    m_devices.append(device);
    return device;
}

bool OvNetDevManager::changePort(int oldPort, int newPort, const QString &address)
{
    QMutexLocker locker(&m_listLock);
    if (OvNetControlDev *old = find(oldPort)) {
        if (old->useCount() == 1)
            return old->rebind(quint16(newPort), address);
        old->adjustUse(-1);
    }
    if (OvNetControlDev *device = find(newPort)) {
        device->adjustUse(1);
        return true;
    }
    acquire(newPort, address);
    return true;
}

void OvNetDevManager::clear()
{
    QList<OvNetControlDev *> devices;
    {
        QMutexLocker locker(&m_listLock);
        devices.swap(m_devices);
    }
    qDeleteAll(devices);
    m_started = false;
}

QList<OvNetControlDev *> OvNetDevManager::devices()
{
    QMutexLocker locker(&m_listLock);
    return m_devices;
}

OvNetControlDev *OvNetDevManager::find(int port)
{
    QMutexLocker locker(&m_listLock);
    for (OvNetControlDev *device : qAsConst(m_devices)) {
        if (device->id() == port)
            return device;
    }
    return nullptr;
}

void OvNetDevManager::greetController()
{
    const QHostAddress address(OvCentralControlSettings::controlAddress());
    if (OvNetControlDev *device = find(OvNetControlDev::centralControlPort))
        device->sendHello(address);
}

bool OvNetDevManager::sendTo(int port, const QString &address, const char *data, qint64 length)
{
    const QHostAddress target(address);
    if (target.isNull() || port <= 0 || port > 65535)
        return false;
    if (!m_sendSocket) {
        m_sendSocket = new QUdpSocket(this);
        m_sendSocket->bind(QHostAddress(QHostAddress::AnyIPv4), 0);
    }
    return m_sendSocket->writeDatagram(data, length, target, quint16(port)) == length;
}

void OvNetDevManager::startCentralControl()
{
    OvNetControlDev *device = acquire(OvNetControlDev::centralControlPort, OvCentralControlSettings::controlAddress());
    withProtocol(device);
    m_started = true;
    followTextCommandSwitch();
}

OvNetControlDev *OvNetDevManager::withProtocol(OvNetControlDev *device)
{
    if (device && !device->protocol() && centralProtocolMaker())
        device->setProtocol(centralProtocolMaker()(device));
    return device;
}

void OvNetDevManager::followTextCommandSwitch()
{
    QMutexLocker locker(&m_listLock);
    OvNetControlDev *device = find(OvNetControlDev::textCommandPort);
    const bool on = m_started && OvCentralControlSettings::textCommandsOn();
    if (on && !device) {
        withProtocol(acquire(OvNetControlDev::textCommandPort, QString()));
    } else if (!on && device) {
        m_devices.removeOne(device);
        delete device;
    }
}

void OvNetDevManager::customEvent(QEvent *event)
{
    if (event->type() != settingsChangedMessage)
        return;
    if (auto *message = dynamic_cast<OvAnyDataEvent *>(event)) {
        if (const QStringList *keys = message->valueAs<QStringList>())
            settingsChanged(*keys);
    }
}

void OvNetDevManager::settingsChanged(const QStringList &keys)
{
    if (keys.contains(OvCentralControlSettings::controlAddressKey))
        greetController();
    if (keys.contains(OvCentralControlSettings::textCommandsKey))
        followTextCommandSwitch();
    if (keys.contains(OvCentralControlSettings::bindAddressKey)) {
        for (OvNetControlDev *device : devices())
            device->open();
    }
}
