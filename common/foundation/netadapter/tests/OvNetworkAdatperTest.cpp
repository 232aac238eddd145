#include "netadapter/OvLookUpAddressThread.h"
#include "netadapter/OvNetworkAdatper.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include "support/OvQtPrinters.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

namespace {

const auto usableFlags = QNetworkInterface::IsUp | QNetworkInterface::IsRunning
    | QNetworkInterface::CanBroadcast;

QNetworkAddressEntry addressEntry(const QString &ip)
{
    QNetworkAddressEntry e;
    e.setIp(QHostAddress(ip));
    if (e.ip().protocol() == QAbstractSocket::IPv4Protocol) {
        e.setNetmask(QHostAddress(QStringLiteral("255.255.255.0")));
        e.setBroadcast(QHostAddress(ip.section(QLatin1Char('.'), 0, 2) + QStringLiteral(".255")));
    }
    return e;
}

OvNetworkInterfaceInfo fakeInterface(const QString &name, const QString &mac,
                                     QNetworkInterface::InterfaceFlags flags,
                                     const QStringList &ips)
{
    OvNetworkInterfaceInfo info;
    info.name = name;
    info.humanReadableName = name;
    info.hardwareAddress = mac;
    info.flags = flags;
    for (const QString &ip : ips)
        info.addressEntries.append(addressEntry(ip));
    return info;
}

OvNetworkInterfaceSource fixedSource(const QList<OvNetworkInterfaceInfo> &list)
{
    return [list] { return list; };
}

// Counts the "Orvane" debug lines that report a failed scan.
class FailedScanCounter
{
public:
    FailedScanCounter() { s_count = 0; m_previous = qInstallMessageHandler(&handle); }
    ~FailedScanCounter() { qInstallMessageHandler(m_previous); }
    int count() const { return s_count.load(); }

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        if (type == QtDebugMsg && qstrcmp(context.category, "Orvane") == 0
            && text == QLatin1String("Init network work address failed."))
            ++s_count;
    }
    static inline std::atomic<int> s_count{0};
    QtMessageHandler m_previous = nullptr;
};

bool waitUntil(const std::function<bool()> &condition, int timeoutMs = 5000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QThread::msleep(5);
    }
    return true;
}

} // namespace

TEST(OvNetworkAdatper, ChoosesAdapterFromInterfaceList)
{
    struct Case
    {
        const char *what;
        QList<OvNetworkInterfaceInfo> interfaces;
        QString ip;
        QString mac;
    };
    const QString real = QStringLiteral("A4:BB:6D:01:02:03");
    const QString other = QStringLiteral("F0:DE:F1:11:22:33");
    const Case cases[] = {
        {"VMware adapter skipped, real one used",
         {fakeInterface("vm", "00:0C:29:AA:BB:CC", usableFlags, {"192.168.56.1"}),
          fakeInterface("eth0", real, usableFlags, {"10.1.2.3"})},
         "10.1.2.3", real},
        {"VM prefix compared without case",
         {fakeInterface("eth0", real, usableFlags, {"10.1.2.3"}),
          fakeInterface("par", "00:1C:14:01:02:03", usableFlags, {"10.9.9.9"}),
          fakeInterface("vbox", "08:00:27:01:02:03", usableFlags, {"10.8.8.8"})},
         "10.1.2.3", real},
        {"last qualifying adapter wins",
         {fakeInterface("eth0", real, usableFlags, {"10.1.2.3"}),
          fakeInterface("eth1", other, usableFlags, {"172.16.0.5"})},
         "172.16.0.5", other},
        {"down, not running, no broadcast and loop-back interfaces are skipped",
         {fakeInterface("eth0", real, usableFlags, {"10.1.2.3"}),
          fakeInterface("down", other, QNetworkInterface::IsRunning | QNetworkInterface::CanBroadcast, {"10.0.0.2"}),
          fakeInterface("idle", other, QNetworkInterface::IsUp | QNetworkInterface::CanBroadcast, {"10.0.0.3"}),
          fakeInterface("ptp", other, QNetworkInterface::IsUp | QNetworkInterface::IsRunning, {"10.0.0.4"}),
          fakeInterface("lo", "00:00:00:00:00:00", usableFlags | QNetworkInterface::IsLoopBack, {"127.0.0.1"})},
         "10.1.2.3", real},
        {"first IPv4 entry that is not loop-back, after IPv6 entries",
         {fakeInterface("eth0", real, usableFlags, {"fe80::1", "127.0.0.1", "10.4.4.4", "10.5.5.5"})},
         "10.4.4.4", real},
        {"no usable adapter", {fakeInterface("eth0", real, usableFlags, {"fe80::1"})}, "", ""},
        {"empty list", {}, "", ""},
    };
    for (const Case &c : cases) {
        OvNetworkAdatper adapter(fixedSource(c.interfaces));
        EXPECT_EQ(adapter.ipText(), c.ip) << c.what;
        EXPECT_EQ(adapter.macText(), c.mac) << c.what;
        EXPECT_EQ(adapter.entry().ip().isNull(), c.ip.isEmpty()) << c.what;
        EXPECT_TRUE(adapter.deleteAtRelease);
    }
}

TEST(OvNetworkAdatper, EntryKeepsNetmaskAndBroadcast)
{
    OvNetworkAdatper adapter(fixedSource({fakeInterface("eth0", "A4:BB:6D:01:02:03", usableFlags, {"10.1.2.3"})}));
    EXPECT_EQ(adapter.entry().netmask(), QHostAddress(QStringLiteral("255.255.255.0")));
    EXPECT_EQ(adapter.entry().broadcast(), QHostAddress(QStringLiteral("10.1.2.255")));
}

TEST(OvNetworkAdatper, KeepsScanningUntilStoppedWhenNoAddress)
{
    FailedScanCounter failures;
    std::atomic<int> scans{0};
    OvNetworkAdatper adapter([&scans] { ++scans; return QList<OvNetworkInterfaceInfo>(); });
    EXPECT_EQ(scans.load(), 1);
    EXPECT_EQ(failures.count(), 1);
    adapter.setRetryInterval(10);
    QSignalSpy finished(&adapter, &OvNetworkAdatper::networkAdapterInitialized);
    adapter.start();
    ASSERT_TRUE(waitUntil([&] { return scans.load() >= 4; }));
    EXPECT_EQ(finished.count(), 0);
    EXPECT_TRUE(adapter.isRunning());

    adapter.requestStop();
    ASSERT_TRUE(adapter.wait(5000));
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(failures.count(), scans.load()); // one debug line per failed scan
    EXPECT_TRUE(adapter.ipText().isEmpty());
}

TEST(OvNetworkAdatper, ThreadEndsOnceAnAddressAppears)
{
    std::atomic<int> scans{0};
    const auto eth0 = fakeInterface("eth0", "A4:BB:6D:01:02:03", usableFlags, {"10.7.7.7"});
    OvNetworkAdatper adapter([&scans, eth0] {
        return ++scans >= 3 ? QList<OvNetworkInterfaceInfo>{eth0} : QList<OvNetworkInterfaceInfo>();
    });
    adapter.setRetryInterval(10);
    QSignalSpy finished(&adapter, &OvNetworkAdatper::networkAdapterInitialized);
    adapter.start();
    ASSERT_TRUE(adapter.wait(5000));
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(scans.load(), 3);
    EXPECT_EQ(adapter.ipText(), QStringLiteral("10.7.7.7"));
}

TEST(OvNetworkAdatper, DestructorStopsLongRetryWaitPromptly)
{
    QElapsedTimer timer;
    {
        OvNetworkAdatper adapter(fixedSource({}));
        adapter.setRetryInterval(60 * 60 * 1000);
        adapter.start();
        QThread::msleep(50);
        timer.start();
    }
    EXPECT_LT(timer.elapsed(), 30000); // bounded: the wait is interrupted, not slept out
}

TEST(OvNetworkAdatper, ScansRealSystemWithoutFailing)
{
    OvNetworkAdatper adapter;
    // Whatever the machine has, the choice is never a loop-back address.
    EXPECT_FALSE(adapter.ipText().startsWith(QStringLiteral("127.")));
}

TEST(OvLookUpAddressThread, TakesFirstIPv4AddressAndKeepsOldTextOnFailure)
{
    std::mutex mutex;
    QList<QHostAddress> answer = {QHostAddress(QStringLiteral("fe80::2")),
                                  QHostAddress(QStringLiteral("10.20.30.40")),
                                  QHostAddress(QStringLiteral("10.20.30.41"))};
    OvLookUpAddressThread thread([&] { std::lock_guard<std::mutex> l(mutex); return answer; });
    EXPECT_EQ(OvLookUpAddressThread::localAddressText(), QStringLiteral("10.20.30.40"));

    {
        std::lock_guard<std::mutex> l(mutex);
        answer = {QHostAddress(QStringLiteral("::1"))}; // no IPv4 now: the old text stays
    }
    OvLookUpAddressThread second([&] { std::lock_guard<std::mutex> l(mutex); return answer; });
    EXPECT_EQ(OvLookUpAddressThread::localAddressText(), QStringLiteral("10.20.30.40"));

    {
        std::lock_guard<std::mutex> l(mutex);
        answer = {QHostAddress(QStringLiteral("192.0.2.7"))};
    }
    thread.setLookUpInterval(10);
    thread.setStopRequested(false);
    thread.start(QThread::InheritPriority);
    ASSERT_TRUE(waitUntil([] { return OvLookUpAddressThread::localAddressText() == QLatin1String("192.0.2.7"); }));
    thread.setStopRequested(true);
    EXPECT_TRUE(thread.wait(5000));
}

TEST(OvLookUpAddressThread, StopInterruptsTheTwentySecondWait)
{
    std::atomic<int> lookUps{0};
    auto thread = std::make_unique<OvLookUpAddressThread>([&] { ++lookUps; return QList<QHostAddress>(); });
    thread->setStopRequested(false);
    thread->start();
    ASSERT_TRUE(waitUntil([&] { return lookUps.load() >= 2; }));
    QElapsedTimer timer;
    timer.start();
    thread.reset(); // default 20 s pause between look-ups
    EXPECT_LT(timer.elapsed(), 10000);
    EXPECT_EQ(lookUps.load(), 2);
}

TEST(OvLookUpAddressThread, RealLookUpDoesNotFail)
{
    const QList<QHostAddress> addresses = OvLookUpAddressThread::resolveLocalHostName();
    for (const QHostAddress &a : addresses)
        EXPECT_FALSE(a.isNull());
}
