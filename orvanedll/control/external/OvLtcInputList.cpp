#include "control/external/OvLtcInputList.h"

#include "control/external/OvAudioIn.h"

OvLtcInputList::OvLtcInputList(OvAudioIn *input) : m_input(input)
{
    connect(input, &OvAudioIn::deviceChanged, this, [this] { enumerate(); });
    connect(input, &OvAudioIn::deviceOpended, this, [this](ECD_Type, ECD_ID id) { emit deviceOpended(kind(), id); });
    connect(input, &OvAudioIn::deviceClosed, this, [this](ECD_Type, ECD_ID id) { emit deviceClosed(kind(), id); });
}

bool OvLtcInputList::lists(const QVariant &id) const
{
    bool isInt = false;
    const int device = id.toInt(&isInt);
    return m_input && id.isValid() && isInt && m_input->deviceNames().contains(device);
}

bool OvLtcInputList::open(const QVariant &id)
{
    return lists(id) && m_input->open(id.toInt());
}

void OvLtcInputList::close(const QVariant &id)
{
    if (lists(id))
        m_input->close(id.toInt());
}

bool OvLtcInputList::isOpened(const QVariant &id) const
{
    return lists(id) && m_input->isOpened(id.toInt());
}

QMap<int, QString> OvLtcInputList::listDevices()
{
    if (!m_input)
        return {};
    m_input->enumerate();
    return m_input->deviceNames();
}

bool OvLtcInputList::openDevice(int id)
{
    return open(id);
}

void OvLtcInputList::closeDevice(int id)
{
    close(id);
}
