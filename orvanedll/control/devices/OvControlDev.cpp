#include "control/devices/OvControlDev.h"

#include "control/devices/OvDevProtocol.h"
#include "msgbus/OvMsgEngine.h"
#include "safeobject/OvGuid.h"

#include <QTimer>

OvControlDev::OvControlDev(int id, int connectionKind)
    : m_id(id), m_connectionKind(connectionKind)
{
    setSafeId(createGuid());
    COM::registerDeviceTypes();
}

OvControlDev::~OvControlDev()
{
    // Readers that found the device by its GUID are gone before its parts.
    OvSafeObject::invalidate(this);
    delete m_protocol;
}

bool OvControlDev::release()
{
    if (m_protocol)
        m_protocol->detach();
    OvMsgEngine::instance()->removeReceiver(this);
    return close();
}

QString OvControlDev::comName() const
{
    if (m_connectionKind == Serial && !m_portName.isEmpty())
        return m_portName;
    return QStringLiteral("COM%1").arg(m_id);
}

void OvControlDev::setName(const QString &text)
{
    if (text == m_name)
        return;
    m_name = text;
    emit deviceNameChanged(text);
}

void OvControlDev::setType(COM::eDeviceType type, bool manual)
{
    m_type = type;
    m_autoDetected = !manual;
    m_name = COM::typeName(type);
    emit deviceTypeConfirm(type);
}

void OvControlDev::setProtocol(OvDevProtocol *protocol)
{
    if (protocol == m_protocol)
        return;
    delete m_protocol;
    m_protocol = protocol;
}

void OvControlDev::setState(COM::DeviceState state, const QString &error)
{
    const bool changed = state != m_lastState;
    m_lastState = state;
    if (changed)
        emit deviceStateChanged(state, error);
}

void OvControlDev::addProbe(Probe probe)
{
    m_probes.push_back(std::move(probe));
}

void OvControlDev::adjustUse(int delta)
{
    m_useCount = qMax(0, m_useCount + delta);
    if (m_useCount == 0) {
        if (onUnused)
            onUnused();
    } else if (onUsed) {
        onUsed();
    }
}

void OvControlDev::startRegistering(int milliseconds)
{
    delete m_registerTimer;
    m_registerTimer = new QTimer(this);
    m_registerTimer->setSingleShot(true);
    connect(m_registerTimer, &QTimer::timeout, this, [this] {
        emit registeringTimeOut();
        if (m_useCount == 0 && onUnused)
            onUnused();
    });
    m_registerTimer->start(milliseconds);
}

void OvControlDev::onReceived(const QByteArray &data, const QByteArray &replyTo)
{
    if (m_protocol)
        m_protocol->parse(data, replyTo);
    else if (m_type == COM::Unrecognised)
        runProbes(data);
}

void OvControlDev::onPortResponse(const QByteArray &data)
{
    onReceived(data, QByteArray());
}

void OvControlDev::runProbes(const QByteArray &data)
{
    // Every probe sees the bytes: a later one that also knows them wins.
    for (const Probe &probe : m_probes) {
        const COM::eDeviceType found = probe(data);
        if (found == COM::Unrecognised)
            continue;
        m_autoDetected = true;
        m_type = found;
        m_name = COM::typeName(found);
        emit deviceTypeConfirm(found);
    }
}
