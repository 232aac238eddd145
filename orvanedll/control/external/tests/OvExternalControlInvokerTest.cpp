// The invoker: a device registered twice is connected once, OSC actions with
// a record reach the OSC bindings, other control actions end there, and the
// time codes of the MIDI and LTC inputs reach the time-code entry points with
// their six values unchanged.
#include "ExternalControlTestSupport.h"

#include "control/external/OvExternalControlInvoker.h"
#include "control/external/OscMessage.h"

#include "support/OvLogCapture.h"

using namespace ExternalControlTest;

namespace {

class BenchDevice : public OvExternalControlDevice
{
public:
    BenchDevice() : OvExternalControlDevice(ECD_MidiIn) {}
    bool open(const ECD_ID &) override { return fail(QStringLiteral("BenchDevice::open: ECD_ID is null!")); }
    bool close(const ECD_ID &) override { return true; }
    bool isOpened(const ECD_ID &) const override { return false; }
    void enumerate() override {}
};

QByteArray blackRecord()
{
    OscMessage message;
    message.address = QStringLiteral("/osc/Black");
    message.arguments = {{OscArgument::Float32, QVariant(1.0f)}};
    return message.toByteArray();
}

class Invoker : public Fixture
{
protected:
    OvExternalControlInvoker invoker;
    BenchDevice device;
};

TEST_F(Invoker, ConnectsADeviceOnceAndHandsOnlyOscRecordsToTheOscBindings)
{
    OvTest::LogCapture log;
    invoker.addDevice(&device);
    invoker.addDevice(&device);
    EXPECT_EQ(invoker.deviceCount(), 1);
    OvExternalControlDevice::emitControlAction(&device, ECD_Osc, {}, QString(), -1, blackRecord());
    EXPECT_EQ(takePosted(), QStringList{QStringLiteral("black switch")}) << "one connection, one call";
    settings()->setConfigValue(QStringLiteral("RT_BlackOutput"), false);
    OvExternalControlDevice::emitControlAction(&device, ECD_Osc, {}, QString(), -1, QByteArray());
    OvExternalControlDevice::emitControlAction(&device, ECD_MidiIn, 1, QStringLiteral("1/C0"), 127, blackRecord());
    EXPECT_TRUE(takePosted().isEmpty());
}

TEST_F(Invoker, HandsTimeCodesOfTheMidiAndLtcInputsOnUnchanged)
{
    QLoggingCategory::setFilterRules(QStringLiteral("Orvane.debug=true"));
    invoker.addDevice(&device);
    OvTest::LogCapture log;
    emit device.timecodeAction(ECD_LtcIn, {}, 1, 3, 10, 20, 30, 24);
    emit device.timecodeAction(ECD_MidiIn, {}, 0, 1, 1, 2, 3, 119);
    emit device.timecodeAction(ECD_MidiOut, {}, 0, 1, 9, 9, 9, 9);
    EXPECT_EQ(log.linesContaining(QStringLiteral("onLtcTimeCode -> kind 1 rate 3 10:20:30:24")).size(), 1);
    EXPECT_EQ(log.linesContaining(QStringLiteral("onMtcTimeCode -> kind 0 rate 1 1:2:3:119")).size(), 1);
    EXPECT_TRUE(log.linesContaining(QStringLiteral("9:9:9:9")).isEmpty());
    QLoggingCategory::setFilterRules(QString());
}

TEST_F(Invoker, ADeviceThatCannotOpenSaysWhyInItsOwnWords)
{
    EXPECT_FALSE(device.open(3));
    EXPECT_EQ(device.lastError(), QStringLiteral("BenchDevice::open: ECD_ID is null!"));
    EXPECT_TRUE(device.deviceList().isEmpty());
}

} // namespace
