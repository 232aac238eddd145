#pragma once
// A MIDI device of external control as the time-code settings page sees
// its family (OvMidiInList or OvMidiOutList): the page lists the device's
// ports and opens them through it, and hears of ports that come and go.
// The inputs stay open when the page closes them: they carry the control
// bindings as well, and time code is taken from the chosen port alone.
#include "control/external/OvExternalControlDevice.h"

#include <QPointer>

// No Q_OBJECT: it adds no signals (see OvLtcInputList).
template <class Family>
class OvMidiPortList : public Family
{
public:
    OvMidiPortList(OvExternalControlDevice *device, bool closesPorts) : m_device(device), m_closesPorts(closesPorts)
    {
        QObject::connect(device, &OvExternalControlDevice::deviceChanged, this, [this] { this->enumerate(); });
        QObject::connect(device, &OvExternalControlDevice::deviceOpended, this,
                         [this](ECD_Type, ECD_ID id) { emit this->deviceOpended(this->kind(), id); });
        QObject::connect(device, &OvExternalControlDevice::deviceClosed, this,
                         [this](ECD_Type, ECD_ID id) { emit this->deviceClosed(this->kind(), id); });
    }

    bool open(const QVariant &id) override { return lists(id) && m_device->open(id.toInt()); }
    void close(const QVariant &id) override
    {
        if (m_closesPorts && lists(id))
            m_device->close(id.toInt());
    }
    bool isOpened(const QVariant &id) const override { return lists(id) && m_device->isOpened(id.toInt()); }

protected:
    QMap<int, QString> listDevices() override
    {
        QMap<int, QString> names;
        if (!m_device)
            return names;
        const QMap<ECD_ID, QString> devices = m_device->deviceList();
        for (auto it = devices.cbegin(); it != devices.cend(); ++it)
            names.insert(it.key().toInt(), it.value());
        return names;
    }
    bool openDevice(int id) override { return open(id); }
    void closeDevice(int id) override { close(id); }

private:
    bool lists(const QVariant &id) const
    {
        bool isInt = false;
        const int port = id.toInt(&isInt);
        return m_device && id.isValid() && isInt && m_device->deviceList().contains(port);
    }

    QPointer<OvExternalControlDevice> m_device;
    bool m_closesPorts;
};
