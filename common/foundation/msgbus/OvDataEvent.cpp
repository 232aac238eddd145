#include "msgbus/OvDataEvent.h"

#include "invoker/OvThreadHandOver.h"

OvDataEvent::OvDataEvent(int id, std::shared_ptr<void> data)
    : QEvent(QEvent::Type(id))
    , m_owned(std::move(data))
    , m_data(m_owned.get())
{
    OvThreadHandOver::publish();
}

OvDataEvent::OvDataEvent(int id, void *data)
    : QEvent(QEvent::Type(id))
    , m_data(data)
{
    OvThreadHandOver::publish();
}

OvDataEvent::~OvDataEvent()
{
    OvThreadHandOver::receive();
}

void *OvDataEvent::data() const
{
    OvThreadHandOver::receive();
    return m_data;
}

std::shared_ptr<void> OvDataEvent::sharedData() const
{
    OvThreadHandOver::receive();
    return m_owned;
}

bool OvDataEvent::borrowsData() const
{
    OvThreadHandOver::receive();
    return m_owned == nullptr && m_data != nullptr;
}
