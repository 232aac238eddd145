#pragma once
// The files this daemon waits for from its peers: a log file it asked a
// peer for, an installer a peer announced with the proof of the access
// password. A peer's offer is taken only when it matches a wish of that
// peer, by name, within the wish's size bound and before the wish expires;
// the first matching offer takes the wish. Offers are judged on the peer
// network's thread, wishes are made on the main thread: every member
// takes the lock.
#include <QList>
#include <QMutex>
#include <QString>

#include <functional>

class OvTransferExpectations
{
public:
    static constexpr qint64 defaultLifetimeMs = 10 * 60 * 1000;

    // The daemon's own: its handlers make the wishes, its transfer policy
    // takes them.
    static OvTransferExpectations &process();

    void expect(const QString &peerKey, const QString &name, quint64 maxBytes,
                qint64 lifetimeMs = defaultLifetimeMs);
    // Takes the wish when one matches; false (the offer refused) otherwise.
    bool take(const QString &peerKey, const QString &name, quint64 size);
    int count() const;

    // The clock, in milliseconds; the monotonic clock unless a suite sets one.
    std::function<qint64()> now;

private:
    struct Wish
    {
        QString peerKey;
        QString name;
        quint64 maxBytes = 0;
        qint64 until = 0;
    };
    qint64 currentTime() const;
    void dropExpired(qint64 time);

    mutable QMutex lock;
    QList<Wish> wishes;
};
