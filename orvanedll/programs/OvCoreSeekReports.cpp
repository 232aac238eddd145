#include "programs/OvCoreSeekReports.h"

#include <QDeadlineTimer>
#include <QHash>
#include <QMutex>
#include <QWaitCondition>

namespace {

struct Reports
{
    QMutex mutex;
    QWaitCondition arrived;
    QHash<const void *, quint64> counts;
};

Reports &reports()
{
    static Reports shared;
    return shared;
}

} // namespace

void OvCoreSeekReports::noteSeekComplete(const void *programCore)
{
    if (!programCore)
        return;
    Reports &r = reports();
    QMutexLocker lock(&r.mutex);
    ++r.counts[programCore];
    r.arrived.wakeAll();
}

quint64 OvCoreSeekReports::count(const void *programCore)
{
    Reports &r = reports();
    QMutexLocker lock(&r.mutex);
    return r.counts.value(programCore);
}

bool OvCoreSeekReports::waitPast(const void *programCore, quint64 seen, int timeoutMs)
{
    Reports &r = reports();
    QDeadlineTimer deadline(qMax(0, timeoutMs));
    QMutexLocker lock(&r.mutex);
    while (r.counts.value(programCore) <= seen)
        if (!r.arrived.wait(&r.mutex, deadline))
            return r.counts.value(programCore) > seen;
    return true;
}

void OvCoreSeekReports::forget(const void *programCore)
{
    Reports &r = reports();
    QMutexLocker lock(&r.mutex);
    r.counts.remove(programCore);
}
