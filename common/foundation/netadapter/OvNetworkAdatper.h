#pragma once
// Finds the machine's working network adapter and its IPv4 address, skipping
// adapters of virtual machines. The constructor scans once; the thread keeps
// scanning until an address is found or it is asked to stop.
#include "netadapter/OvNetworkInterfaceInfo.h"

#include <QNetworkAddressEntry>
#include <QStringList>
#include <QThread>
#include <condition_variable>
#include <mutex>

class OvNetworkAdatper : public QThread
{
    Q_OBJECT
public:
    explicit OvNetworkAdatper(QObject *parent = nullptr);
    explicit OvNetworkAdatper(OvNetworkInterfaceSource source, QObject *parent = nullptr);
    // Stops the retry loop and waits for the thread body to end.
    ~OvNetworkAdatper() override;

    virtual QString ipText() const;
    virtual QNetworkAddressEntry entry() const;
    virtual QString macText() const;

    // Ends the retry loop at once (also done by the destructor).
    void requestStop();
    // Pause between scans; 2000 ms unless changed before start.
    void setRetryInterval(int milliseconds);

    // Hardware-address prefixes of virtual machines' adapters, in checking order.
    static const QStringList &virtualMachinePrefixes();
    static bool isVirtualMachineAddress(const QString &hardwareAddress);

    bool deleteAtRelease = true;

signals:
    void networkAdapterInitialized();

protected:
    void run() override;

private:
    void scanAdapters();

    OvNetworkInterfaceSource m_source;
    // Standard primitives (not QMutex) so that thread checkers see the locking.
    mutable std::mutex m_mutex; // guards the fields below
    std::condition_variable m_wake;
    QNetworkAddressEntry m_entry;
    bool m_stopRequested = false;
    QString m_macText;
    int m_retryInterval = 2000;
};
