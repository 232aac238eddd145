#include "core/OvTransferExpectations.h"

#include <QDeadlineTimer>
#include <QMutexLocker>

OvTransferExpectations &OvTransferExpectations::process()
{
    static OvTransferExpectations expectations;
    return expectations;
}

qint64 OvTransferExpectations::currentTime() const
{
    return now ? now() : QDeadlineTimer::current().deadline();
}

void OvTransferExpectations::dropExpired(qint64 time)
{
    for (int i = wishes.size() - 1; i >= 0; --i) {
        if (wishes[i].until <= time)
            wishes.removeAt(i);
    }
}

void OvTransferExpectations::expect(const QString &peerKey, const QString &name, quint64 maxBytes, qint64 lifetimeMs)
{
    QMutexLocker locker(&lock);
    const qint64 time = currentTime();
    dropExpired(time);
    wishes.append(Wish{peerKey, name, maxBytes, time + lifetimeMs});
}

bool OvTransferExpectations::take(const QString &peerKey, const QString &name, quint64 size)
{
    QMutexLocker locker(&lock);
    dropExpired(currentTime());
    for (int i = 0; i < wishes.size(); ++i) {
        const Wish &wish = wishes[i];
        if (wish.peerKey == peerKey && wish.name == name && size <= wish.maxBytes) {
            wishes.removeAt(i);
            return true;
        }
    }
    return false;
}

int OvTransferExpectations::count() const
{
    QMutexLocker locker(&lock);
    return wishes.size();
}
