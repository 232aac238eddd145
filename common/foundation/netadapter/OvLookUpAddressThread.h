#pragma once
// Resolves the computer's own host name to its first IPv4 address, at once
// and then every 20 seconds; the result is one process-wide text.
#include <QHostAddress>
#include <QList>
#include <QThread>

#include <condition_variable>
#include <functional>
#include <mutex>

class OvLookUpAddressThread : public QThread
{
    Q_OBJECT
public:
    using Resolver = std::function<QList<QHostAddress>()>;

    // Resolves once at once; the owner then clears the stop flag and starts it.
    explicit OvLookUpAddressThread(QObject *parent = nullptr);
    explicit OvLookUpAddressThread(Resolver resolver, QObject *parent = nullptr);
    // Asks the loop to stop and waits for it; the wait between look-ups is
    // interrupted, so this takes at most one look-up.
    ~OvLookUpAddressThread() override;

    void setStopRequested(bool stop);
    bool stopRequested() const;
    // Pause between look-ups; 20 seconds unless changed.
    void setLookUpInterval(int milliseconds);

    // The last IPv4 address found by any look-up thread; empty until found.
    static QString localAddressText();
    // The addresses of the local host name (the default resolver).
    static QList<QHostAddress> resolveLocalHostName();

protected:
    void run() override;

private:
    void lookUp();

    Resolver m_resolver;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stopRequested = false;
    int m_interval = 20000;
};
