#pragma once
// Failed sign-ins counted per client address: after five failures in a row
// every further attempt from that address waits, one second after the
// fifth and twice as long after each failure beyond it (at most a minute).
// A success clears the address.
#include <QElapsedTimer>
#include <QHash>
#include <QString>

class OvSignInThrottle
{
public:
    static constexpr int freeFailures = 5;
    static constexpr qint64 firstWaitMs = 1000;
    static constexpr qint64 longestWaitMs = 60000;
    static constexpr int mostAddresses = 4096;

    OvSignInThrottle();
    // How long an attempt from the address must wait now (0: at once).
    qint64 waitMs(const QString &address) const;
    void failed(const QString &address);
    void succeeded(const QString &address);
    int failures(const QString &address) const;

private:
    struct Record
    {
        int failures = 0;
        qint64 blockedUntilMs = 0;  // on `clock`
    };
    QElapsedTimer clock;
    QHash<QString, Record> records;
};
