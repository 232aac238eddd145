#include "ui/settings/OvTimeCodeDeviceFamily.h"

OvTimeCodeDeviceFamily::OvTimeCodeDeviceFamily(int kind, QObject *parent) : QObject(parent), m_kind(kind)
{
}

bool OvTimeCodeDeviceFamily::idOf(const QVariant &id, int &value)
{
    bool ok = false;
    value = id.toInt(&ok);
    return id.isValid() && ok;
}

bool OvTimeCodeDeviceFamily::open(const QVariant &id)
{
    int device = 0;
    if (!idOf(id, device) || !m_devices.contains(device))
        return false;
    if (m_opened.contains(device))
        return true;
    if (!openDevice(device))
        return false;
    m_opened.insert(device);
    emit deviceOpended(m_kind, QVariant(device));
    return true;
}

void OvTimeCodeDeviceFamily::close(const QVariant &id)
{
    int device = 0;
    if (!idOf(id, device) || !m_opened.remove(device))
        return;
    closeDevice(device);
    emit deviceClosed(m_kind, QVariant(device));
}

bool OvTimeCodeDeviceFamily::isOpened(const QVariant &id) const
{
    int device = 0;
    return idOf(id, device) && m_opened.contains(device);
}

void OvTimeCodeDeviceFamily::enumerate()
{
    const QMap<int, QString> found = listDevices();
    for (int device : QSet<int>(m_opened))
        if (found.value(device) != m_devices.value(device))
            close(device);
    if (found == m_devices && m_enumerated)
        return;
    m_enumerated = true;
    m_devices = found;
    emit deviceChanged(m_kind);
}
