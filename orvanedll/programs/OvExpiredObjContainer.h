#pragma once
// Keeps program file items that have left their program but may still be
// named by GUID in queued commands and messages, until their owner (the
// program manager) disposes of them. The first object recorded for a GUID
// stays recorded. Main thread only.
#include <QMap>
#include <QString>

class OvExpiredObject;

class OvExpiredObjContainer
{
public:
    OvExpiredObjContainer() = default;
    virtual ~OvExpiredObjContainer() = default;
    OvExpiredObjContainer(const OvExpiredObjContainer &) = delete;
    OvExpiredObjContainer &operator=(const OvExpiredObjContainer &) = delete;

    virtual void addExpired(OvExpiredObject *object);
    // Forgets the object when it is the one recorded under its GUID, so the
    // map never keeps an object that is live again or gone.
    virtual void removeExpired(OvExpiredObject *object);

    OvExpiredObject *expiredObject(const QString &guid) const { return m_expired.value(guid); }
    int expiredCount() const { return m_expired.size(); }

private:
    QMap<QString, OvExpiredObject *> m_expired;
};
