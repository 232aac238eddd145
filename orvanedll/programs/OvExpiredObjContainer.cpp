#include "programs/OvExpiredObjContainer.h"

#include "programs/OvExpiredObject.h"

void OvExpiredObjContainer::addExpired(OvExpiredObject *object)
{
    if (!object)
        return;
    const QString guid = object->safeId();
    if (!m_expired.contains(guid))
        m_expired.insert(guid, object);
}

void OvExpiredObjContainer::removeExpired(OvExpiredObject *)
{
}

void OvExpiredObjContainer::forgetDestroyed(OvExpiredObject *object)
{
    if (!object)
        return;
    const auto found = m_expired.find(object->safeId());
    if (found != m_expired.end() && found.value() == object)
        m_expired.erase(found);
}
