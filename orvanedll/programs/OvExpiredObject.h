#pragma once
// A safe object that can be marked expired: it has left its program but is
// kept alive, and recorded in its container, while references by GUID may
// still reach it. Destroying it takes it out of the container.
#include "safeobject/OvSafeObject.h"

class OvExpiredObjContainer;

class OvExpiredObject : public OvSafeObject
{
public:
    // The container may be null: the object then only keeps its flag.
    explicit OvExpiredObject(OvExpiredObjContainer *container);
    ~OvExpiredObject() override;

    // Stores the flag and records or forgets the object in the container;
    // returns the flag.
    virtual bool setExpired(bool on);
    virtual bool isExpired() const { return m_expired != 0; }

private:
    int m_expired = 0;
    OvExpiredObjContainer *m_container = nullptr;
};
