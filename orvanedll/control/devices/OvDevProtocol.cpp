#include "control/devices/OvDevProtocol.h"

#include "control/devices/OvControlDev.h"
#include "consumption/OvRcConsumptionDetector.h"
#include "msgbus/OvMsgEngine.h"

OvDevProtocol::OvDevProtocol(OvControlDev *device)
    : m_device(device)
{
}

void OvDevProtocol::detach()
{
    OvMsgEngine::instance()->removeReceiver(this);
    m_observer = nullptr;
    onDetach();
}

bool OvDevProtocol::writeToDevice(const char *data, qint64 length, const QByteArray &replyTo)
{
    return m_device && m_device->write(data, length, replyTo);
}

void OvDevProtocol::attachObserver(OvRcConsumptionDetector *detector)
{
    // QPointer forgets the detector when it is destroyed.
    m_observer = detector;
}

QObject *OvDevProtocol::observer() const
{
    return m_observer.data();
}

int OvDevProtocol::reading(int index) const
{
    return m_observer ? m_observer->readings()[index] : 0;
}

int OvDevProtocol::cpuLoad() const { return reading(0); }
int OvDevProtocol::spareLoad() const { return reading(1); }
int OvDevProtocol::gpuLoad() const { return reading(2); }
int OvDevProtocol::memoryLoad() const { return reading(3); }
