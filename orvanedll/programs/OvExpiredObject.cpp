#include "programs/OvExpiredObject.h"

#include "programs/OvExpiredObjContainer.h"

OvExpiredObject::OvExpiredObject(OvExpiredObjContainer *container)
    : m_container(container)
{
}

OvExpiredObject::~OvExpiredObject()
{
    if (m_container)
        m_container->forgetDestroyed(this);
}

bool OvExpiredObject::setExpired(bool on)
{
    m_expired = on ? 1 : 0;
    if (!m_container)
        return on;
    if (on)
        m_container->addExpired(this);
    else
        m_container->removeExpired(this);
    return on;
}
