#include "control/centralcontrol/OvCCtrlPortList.h"

#include "control/devices/OvComDevManager.h"
#include "shell/OvUSBDeviceManger.h"

#include <QComboBox>
#include <QSignalBlocker>

OvCCtrlPortList::OvCCtrlPortList(QComboBox *box) : QObject(box), m_box(box)
{
    refill();
    connect(OvComDevManager::instance(), &OvComDevManager::devsChanged, this, &OvCCtrlPortList::refill);
}

QStringList OvCCtrlPortList::presentPorts()
{
    OvComDevManager *devices = OvComDevManager::instance();
    return devices->started() ? devices->portNames() : OvUSBDeviceManger::instance()->portNames();
}

QString OvCCtrlPortList::missingText(const QString &port)
{
    return tr("%1 (未连接)").arg(port);
}

void OvCCtrlPortList::select(const QString &port)
{
    if (!m_box || port.isEmpty())
        return;
    int at = m_box->findData(port);
    if (at < 0) {
        m_box->addItem(missingText(port), port);
        at = m_box->count() - 1;
    }
    m_box->setCurrentIndex(at);
}

QString OvCCtrlPortList::current() const
{
    return m_box ? m_box->currentData().toString() : QString();
}

void OvCCtrlPortList::refill()
{
    if (!m_box)
        return;
    const QSignalBlocker blocker(m_box);
    const QString kept = current();
    m_box->clear();
    for (const QString &port : presentPorts())
        m_box->addItem(port, port);
    if (!kept.isEmpty())
        select(kept);
}
