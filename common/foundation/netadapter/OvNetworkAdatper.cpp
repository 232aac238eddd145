#include "netadapter/OvNetworkAdatper.h"

#include "logging/OvLogging.h"

OvNetworkAdatper::OvNetworkAdatper(QObject *parent)
    : OvNetworkAdatper(&OvNetworkInterfaceInfo::systemInterfaces, parent)
{
}

OvNetworkAdatper::OvNetworkAdatper(OvNetworkInterfaceSource source, QObject *parent)
    : QThread(parent), m_source(std::move(source))
{
    scanAdapters();
}

OvNetworkAdatper::~OvNetworkAdatper()
{
    requestStop();
    wait();
}

QString OvNetworkAdatper::ipText() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_entry.ip().isNull() ? QString() : m_entry.ip().toString();
}

QNetworkAddressEntry OvNetworkAdatper::entry() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_entry;
}

QString OvNetworkAdatper::macText() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_macText;
}

void OvNetworkAdatper::requestStop()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_stopRequested = true;
    m_wake.notify_all();
}

void OvNetworkAdatper::setRetryInterval(int milliseconds)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_retryInterval = milliseconds;
}

const QStringList &OvNetworkAdatper::virtualMachinePrefixes()
{
    static const QStringList prefixes = {
        QStringLiteral("00:05:69"), QStringLiteral("00:0C:29"), QStringLiteral("00:50:56"),
        QStringLiteral("00:1c:14"), QStringLiteral("00:1C:42"), QStringLiteral("00:03:FF"),
        QStringLiteral("00:0F:4B"), QStringLiteral("00:16:3E"), QStringLiteral("08:00:27"),
        QStringLiteral("02:00:4C")};
    return prefixes;
}

bool OvNetworkAdatper::isVirtualMachineAddress(const QString &hardwareAddress)
{
    return virtualMachinePrefixes().contains(hardwareAddress.left(8), Qt::CaseInsensitive);
}

void OvNetworkAdatper::scanAdapters()
{
    const QList<OvNetworkInterfaceInfo> interfaces = m_source ? m_source() : QList<OvNetworkInterfaceInfo>();
    QNetworkAddressEntry chosen;
    QString chosenMac;
    // The last qualifying interface in the system's order wins.
    for (const OvNetworkInterfaceInfo &iface : interfaces) {
        const auto wanted = QNetworkInterface::IsUp | QNetworkInterface::IsRunning
            | QNetworkInterface::CanBroadcast;
        if ((iface.flags & wanted) != wanted || iface.flags.testFlag(QNetworkInterface::IsLoopBack))
            continue;
        if (isVirtualMachineAddress(iface.hardwareAddress))
            continue;
        for (const QNetworkAddressEntry &e : iface.addressEntries) {
            if (e.ip().protocol() == QAbstractSocket::IPv4Protocol
                && e.ip() != QHostAddress(QHostAddress::LocalHost)) {
                chosen = e;
                chosenMac = iface.hardwareAddress;
                break;
            }
        }
    }

    bool found = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!chosen.ip().isNull()) {
            m_entry = chosen;
            m_macText = chosenMac;
        }
        found = !m_entry.ip().isNull();
    }
    if (!found)
        qCDebug(lcOrvane) << "Init network work address failed.";
}

void OvNetworkAdatper::run()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_stopRequested && m_entry.ip().isNull()) {
        lock.unlock();
        scanAdapters();
        lock.lock();
        if (m_entry.ip().isNull())
            m_wake.wait_for(lock, std::chrono::milliseconds(m_retryInterval),
                            [this] { return m_stopRequested; });
    }
    lock.unlock();
    emit networkAdapterInitialized();
}
