// A W2 unit whose control link is the central-control protocol of its
// device: its status reports make and update its record in the W2
// register, which names the device after the unit, keeps the units in port
// order and switches and sets the unit through the same protocol.
#include "control/devices/tests/OvRecordingControlDev.h"
#include "control/protocols/OvVideoProtocol.h"

#include "invoker/InvokerHelper.h"
#include "w2/W2ComController.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace W2ProtocolLinkTest {

using OvControlTest::centralFrame;
using OvControlTest::hex;

// A status report: port, state byte 7, width and height high byte first.
QByteArray report(int port, bool on, int width, int height)
{
    QByteArray data;
    data.append(char(port)).append(char(0)).append(char(on ? 0xAA : 0x00));
    data.append(char(width >> 8)).append(char(width & 0xFF)).append(char(height >> 8)).append(char(height & 0xFF));
    return centralFrame(hex("ff00"), data);
}

struct Unit
{
    explicit Unit(int id) : device(id)
    {
        device.setType(COM::W2, false);
        device.setProtocol(protocol);
    }
    void receive(const QByteArray &frame)
    {
        device.onReceived(frame, QByteArray());
        device.settle(60);
    }
    OvRecordingControlDev device;
    OvVideoProtocol *protocol = new OvVideoProtocol(&device);
};

class OvW2ProtocolLinkTest : public ::testing::Test
{
protected:
    void SetUp() override { InvokerHelper::initOnLoad(); }
    W2ComController *w2 = W2ComController::instance();
};

TEST_F(OvW2ProtocolLinkTest, AnExternalUnitIsNamedAfterItsResolutionAndSwitchedThroughItsLink)
{
    QSignalSpy changed(w2, &W2ComController::W2DevsChanged);
    Unit unit(41);
    unit.receive(report(0xFF, true, 3840, 2160));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_FALSE(changed.first().first().toBool());
    const W2DevInfoPtr record = w2->dev(unit.device.safeId());
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->devName, QStringLiteral("W2_3840*2160"));
    EXPECT_EQ(record->comName, QStringLiteral("COM41"));
    EXPECT_EQ(unit.device.name(), QStringLiteral("W2_3840*2160"));
    bool listed = false;
    for (const W2DevInfoPtr &outside : w2->outsideDevs())
        listed = listed || outside == record;
    EXPECT_TRUE(listed);

    w2->devOnOff(unit.device.safeId(), true);
    w2->devResolutionRatio(unit.device.safeId(), 3);
    ASSERT_GE(unit.device.writes.size(), 2);
    EXPECT_EQ(unit.device.writes[unit.device.writes.size() - 2].first.toHex(), QByteArray("14fff10a00aa00b80d0a"));
    EXPECT_EQ(unit.device.writes.last().first.toHex(), QByteArray("14fff30a000300130d0a"));
    EXPECT_TRUE(record->isOn) << "the record waits for the unit's next report";

    QSignalSpy switched(w2, &W2ComController::W2DevResolutionRatioChanged);
    unit.receive(report(0xFF, false, 3840, 2160));
    EXPECT_EQ(switched.count(), 1);
    EXPECT_FALSE(record->isOn);
    EXPECT_EQ(record->devName, QStringLiteral("W2_3840*2160"));
}

TEST_F(OvW2ProtocolLinkTest, BuiltInUnitsAreKeptInPortOrderAndLeaveWithTheirLink)
{
    auto four = std::make_unique<Unit>(14);
    Unit one(11);
    Unit three(13);
    four->receive(report(4, true, 1920, 1080));
    one.receive(report(1, false, 1920, 1080));
    three.receive(report(3, true, 1920, 1080));
    QList<int> ports;
    for (const W2DevInfoPtr &inside : w2->insideDevs())
        if (inside->devId == one.device.safeId() || inside->devId == three.device.safeId()
            || inside->devId == four->device.safeId())
            ports << inside->port;
    EXPECT_EQ(ports, (QList<int>{1, 3, 4}));
    EXPECT_EQ(three.device.name(), QStringLiteral("PSW2_3"));
    const QString gone = four->device.safeId();
    four.reset();
    EXPECT_EQ(w2->dev(gone), nullptr) << "the unit's device went";
    w2->devOnOff(gone, true);   // nothing to send it through, and no crash
}

} // namespace W2ProtocolLinkTest
