#pragma once
// Log records kept in memory under a read-write lock; every added record is
// posted on the bus as message 2301, every removal as 2302. Safe to use from
// any thread.
#include "smalldialogs/OvLogStore.h"

#include <QReadWriteLock>

class OvLogMemoryStore : public OvLogStore
{
public:
    void addRecord(const OvLogRecordPtr &record);
    QList<OvLogRecordPtr> messages(const Filter &filter) const override;
    void removeMessages(const Filter &predicate) override;
    int count() const;

private:
    mutable QReadWriteLock lock;
    QList<OvLogRecordPtr> records;
};
