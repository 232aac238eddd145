#include "msgbus/OvAnyDataEvent.h"

#include "invoker/OvThreadHandOver.h"

OvAnyDataEvent::OvAnyDataEvent(int id, std::any value, QObject *sender, const QString &senderGuid)
    : QEvent(QEvent::Type(id))
    , m_value(std::move(value))
    , m_sender(sender)
    , m_senderGuid(senderGuid)
{
    OvThreadHandOver::publish();
}

OvAnyDataEvent::~OvAnyDataEvent()
{
    OvThreadHandOver::receive();
}

const std::any &OvAnyDataEvent::value() const
{
    OvThreadHandOver::receive();
    return m_value;
}

QObject *OvAnyDataEvent::sender() const
{
    OvThreadHandOver::receive();
    return m_sender.data();
}

QString OvAnyDataEvent::senderGuid() const
{
    OvThreadHandOver::receive();
    return m_senderGuid;
}
