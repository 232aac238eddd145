#include "control/devices/OvDevProtocol.h"
#include "consumption/OvRcConsumptionDetector.h"
#include "control/devices/tests/OvRecordingControlDev.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

class ParsedProtocol : public OvDevProtocol
{
public:
    using OvDevProtocol::OvDevProtocol;
    void parse(const QByteArray &data, const QByteArray &) override { parsed.append(data); }
    QList<QByteArray> parsed;
};

TEST(OvControlDevTest, UseCountingRunsTheCallbackOfTheCountAndNeverGoesBelowZero)
{
    OvRecordingControlDev device;
    QStringList calls;
    device.onUsed = [&calls] { calls << "used"; };
    device.onUnused = [&calls] { calls << "unused"; };
    device.adjustUse(-1);
    device.adjustUse(1);
    device.adjustUse(1);
    device.adjustUse(0);
    device.adjustUse(-5);
    EXPECT_EQ(device.useCount(), 0);
    EXPECT_EQ(calls, (QStringList{"unused", "used", "used", "used", "unused"}));
}

TEST(OvControlDevTest, RegistrationWindowClosesADeviceNobodyTookIntoUse)
{
    OvRecordingControlDev unused;
    OvRecordingControlDev taken;
    int closedUnused = 0;
    int closedTaken = 0;
    unused.onUnused = [&closedUnused] { ++closedUnused; };
    taken.onUnused = [&closedTaken] { ++closedTaken; };
    QSignalSpy timedOut(&unused, &OvControlDev::registeringTimeOut);
    unused.startRegistering(30);
    taken.startRegistering(30);
    taken.adjustUse(1);
    ASSERT_TRUE(timedOut.wait(2000));
    taken.settle(50);
    EXPECT_EQ(closedUnused, 1);
    EXPECT_EQ(closedTaken, 0);
}

TEST(OvControlDevTest, SetTypeAlwaysConfirmsAndResetsTheName)
{
    OvRecordingControlDev device;
    QSignalSpy confirmed(&device, &OvControlDev::deviceTypeConfirm);
    device.setType(COM::ConsoleJ4, true);
    device.setName(QStringLiteral("desk"));
    device.setType(COM::ConsoleJ4, false);
    EXPECT_EQ(confirmed.size(), 2);
    EXPECT_EQ(device.name(), QStringLiteral("视频控台(J4)"));
    EXPECT_TRUE(device.autoDetected());
    device.setType(static_cast<COM::eDeviceType>(9), true);
    EXPECT_TRUE(device.name().isEmpty());
}

TEST(OvControlDevTest, BytesGoToTheProtocolOrTheProbesOrAreDropped)
{
    OvRecordingControlDev device;
    QList<QByteArray> probed;
    device.addProbe([&probed](const QByteArray &bytes) {
        probed << bytes;
        return bytes == "splice" ? COM::Splicer : COM::Unrecognised;
    });
    device.addProbe([](const QByteArray &bytes) { return bytes == "splice" ? COM::DisplayPanel : COM::Unrecognised; });
    device.onReceived("noise", QByteArray());
    device.onReceived("splice", QByteArray());
    EXPECT_EQ(device.type(), COM::DisplayPanel);
    device.onReceived("after", QByteArray());
    EXPECT_EQ(probed, (QList<QByteArray>{"noise", "splice"}));

    auto *protocol = new ParsedProtocol(&device);
    device.setProtocol(protocol);
    device.onPortResponse("framed");
    EXPECT_EQ(protocol->parsed, QList<QByteArray>{"framed"});
}

TEST(OvControlDevTest, StateChangesAreSignalledOnce)
{
    OvRecordingControlDev device;
    QSignalSpy changed(&device, &OvControlDev::deviceStateChanged);
    device.setState(COM::Open, QString());
    device.setState(COM::Open, QString());
    device.setState(COM::Error, QStringLiteral("lost"));
    EXPECT_EQ(changed.size(), 2);
}

TEST(OvControlDevTest, ReadingsComeFromTheDetectorWhileItLives)
{
    OvRecordingControlDev device;
    ParsedProtocol protocol(&device);
    EXPECT_EQ(protocol.cpuLoad(), 0);
    // Processor counters that cannot be read, and 37 % of memory in use.
    OvRcConsumptionDetector::Sources sources;
    sources.cpuTimes = [](OvMachineUsageReader::CpuTimes &) { return false; };
    sources.memoryLoad = [] { return 37; };
    sources.disks = [] { return QList<OvDiskUsageInfo::Disk>(); };
    auto *detector = new OvRcConsumptionDetector(sources);
    detector->sample();
    protocol.attachObserver(detector);
    EXPECT_EQ(protocol.cpuLoad(), 0);
    EXPECT_EQ(protocol.spareLoad(), 0);
    // No vendor graphics library is read: the graphics load stays 0.
    EXPECT_EQ(protocol.gpuLoad(), 0);
    EXPECT_EQ(protocol.memoryLoad(), 37);
    delete detector;
    EXPECT_EQ(protocol.memoryLoad(), 0);
    EXPECT_EQ(protocol.observer(), nullptr);
}

TEST(OvControlDevTest, WriteWithoutADeviceFails)
{
    ParsedProtocol orphan(nullptr);
    EXPECT_FALSE(orphan.writeToDevice("x", 1, QByteArray()));
}

} // namespace
