#pragma once
// The records the log panel browses: the log manager of the application
// implements this (or uses OvLogMemoryStore) and installs itself with
// setInstance().
#include "smalldialogs/OvLogRecord.h"

#include <QList>
#include <functional>

class OvLogStore
{
public:
    using Filter = std::function<bool(const OvLogRecord &)>;

    virtual ~OvLogStore();

    // Every record the filter accepts, oldest first.
    virtual QList<OvLogRecordPtr> messages(const Filter &filter) const = 0;
    // Removes every record the predicate accepts and announces it (2302).
    virtual void removeMessages(const Filter &predicate) = 0;

    static OvLogStore *instance();
    static void setInstance(OvLogStore *store);
};
