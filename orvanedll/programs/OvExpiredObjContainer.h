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
    // Called when an object's expired flag is cleared. The record stays: the
    // program manager decides what becomes of recorded objects and may give
    // this a body.
    virtual void removeExpired(OvExpiredObject *object);
    // An object that is destroyed leaves the map, so it never points at
    // freed memory.
    void forgetDestroyed(OvExpiredObject *object);

    OvExpiredObject *expiredObject(const QString &guid) const { return m_expired.value(guid); }
    int expiredCount() const { return m_expired.size(); }

private:
    QMap<QString, OvExpiredObject *> m_expired;
};
