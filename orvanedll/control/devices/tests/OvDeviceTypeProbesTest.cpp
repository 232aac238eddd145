// The three type probes on the answers of real hardware and on the bytes
// that must not be taken for them.
#include "control/devices/OvDeviceTypeProbes.h"
#include "control/devices/tests/OvRecordingControlDev.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace DeviceTypeProbesTest {

using OvControlTest::hex;

TEST(OvDeviceTypeProbes, ADisplayPanelAnswersWithItsOwnFrame)
{
    struct Case
    {
        const char *bytes;
        COM::eDeviceType type;
    };
    const Case cases[] = {
        {"aa00cc33c33c", COM::Unrecognised},          // the probe echoed
        {"aa0001cc33c33c", COM::DisplayPanel},
        {"aa7001cc33c33c", COM::DisplayPanel},
        {"aa00cc33c33caa0001cc33c33c", COM::Unrecognised}, // echo and answer together
        {"ab0001cc33c33c", COM::Unrecognised},
        {"aa0001cc33c3", COM::Unrecognised},
        {"", COM::Unrecognised},
    };
    for (const Case &c : cases)
        EXPECT_EQ(OvDeviceTypeProbes::displayPanel(hex(c.bytes)), c.type) << c.bytes;
    EXPECT_TRUE(OvControlTest::logged(QStringLiteral("云雀服务器")));
}

TEST(OvDeviceTypeProbes, ASplicerAnswerIsAssembledAcrossPieces)
{
    struct Case
    {
        const char *name;
        QList<const char *> pieces;
        COM::eDeviceType type;
    };
    const Case cases[] = {
        {"whole", {"e90111070002" "0d0a"}, COM::Splicer},
        {"in pieces after noise", {"0055e901", "110700", "020d", "0a"}, COM::Splicer},
        {"wrong sum", {"e901110700030d0a"}, COM::Unrecognised},
        {"too short", {"e9e90d0a"}, COM::Unrecognised},
        {"line feed alone ends it", {"e9011107000a", "02" "0d0a"}, COM::Unrecognised},
        {"after a bad one", {"e9010a", "e901110700020d0a"}, COM::Splicer},
    };
    for (const Case &c : cases) {
        OvDeviceTypeProbes probes;
        COM::eDeviceType found = COM::Unrecognised;
        for (const char *piece : c.pieces) {
            const COM::eDeviceType type = probes.splicer(hex(piece));
            if (type != COM::Unrecognised)
                found = type;
        }
        EXPECT_EQ(found, c.type) << c.name;
    }
}

TEST(OvDeviceTypeProbes, AConsoleIsKnownByTheModelInItsFrame)
{
    struct Case
    {
        const char *bytes;
        COM::eDeviceType type;
    };
    const Case cases[] = {
        {"1400000a005500730d0a", COM::ConsoleJ7},
        {"1400000a000000" "1e0d0a", COM::ConsoleL3},
        {"1400000a008800a60d0a", COM::ConsoleJ4},
        {"1400000a00a000be0d0a", COM::W2},
        {"1400000a00aa00c80d0a", COM::W2},          // WD500 units are driven as W2
        {"1400000a005500740d0a", COM::Unrecognised}, // wrong sum
        {"1401000a005500740d0a", COM::Unrecognised}, // not a model announcement
        {"1400000a001200300d0a", COM::Unrecognised}, // unknown model
        {"140000040d0a", COM::Unrecognised},         // length below a frame
        {"1400001e005500730d0a", COM::Unrecognised}, // length beyond what came
        {"aa1400000a005500730d0a", COM::ConsoleJ7},  // noise first
    };
    for (const Case &c : cases) {
        OvDeviceTypeProbes probes;
        EXPECT_EQ(probes.console(hex(c.bytes)), c.type) << c.bytes;
    }
    EXPECT_TRUE(OvControlTest::logged(QStringLiteral("硬件模块： J7")));
    EXPECT_TRUE(OvControlTest::logged(QStringLiteral("数据校验不对")));
}

TEST(OvDeviceTypeProbes, AFullBufferStartsAgain)
{
    OvDeviceTypeProbes probes;
    EXPECT_EQ(probes.console(hex("14") + QByteArray(5000, '\x01')), COM::Unrecognised);
    EXPECT_EQ(probes.splicer(hex("e9") + QByteArray(5000, '\x02')), COM::Unrecognised);
    EXPECT_EQ(probes.console(hex("1400000a005500730d0a")), COM::ConsoleJ7);
    EXPECT_EQ(probes.splicer(hex("e901110700020d0a")), COM::Splicer);
}

TEST(OvDeviceTypeProbes, EachDeviceAssemblesItsOwnAnswer)
{
    OvRecordingControlDev first(1);
    OvRecordingControlDev second(2);
    OvDeviceTypeProbes::installOn(&first);
    OvDeviceTypeProbes::installOn(&second);
    QSignalSpy firstTypes(&first, &OvControlDev::deviceTypeConfirm);
    QSignalSpy secondTypes(&second, &OvControlDev::deviceTypeConfirm);
    // The two halves of a frame on two ports make no frame.
    first.onPortResponse(hex("1400000a00"));
    second.onPortResponse(hex("5500730d0a"));
    EXPECT_EQ(firstTypes.count() + secondTypes.count(), 0);
    first.onPortResponse(hex("5500730d0a"));
    EXPECT_EQ(first.type(), COM::ConsoleJ7);
    EXPECT_EQ(second.type(), COM::Unrecognised);
    EXPECT_TRUE(first.autoDetected());
}

} // namespace DeviceTypeProbesTest
