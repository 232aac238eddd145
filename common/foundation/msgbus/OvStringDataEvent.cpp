#include "msgbus/OvStringDataEvent.h"

#include "invoker/OvThreadHandOver.h"

OvStringDataEvent::OvStringDataEvent(int id, std::shared_ptr<void> data, const QByteArray &text)
    : OvDataEvent(id, std::move(data))
    , m_text(text)
{
    OvThreadHandOver::publish();
}

OvStringDataEvent::OvStringDataEvent(int id, void *data, const QByteArray &text)
    : OvDataEvent(id, data)
    , m_text(text)
{
    OvThreadHandOver::publish();
}

QByteArray OvStringDataEvent::text() const
{
    OvThreadHandOver::receive();
    return m_text;
}
