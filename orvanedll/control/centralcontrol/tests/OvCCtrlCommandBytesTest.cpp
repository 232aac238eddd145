// The bytes a command puts on the wire: hexadecimal digits cleaned and
// paired, text as its exact UTF-8 bytes, and what sends nothing.
#include "control/centralcontrol/OvCCtrlCommandBytes.h"

#include <gtest/gtest.h>

namespace CommandBytesTest {

using CentralControl::OvCCtrlCommandBytes;
using CentralControl::st_CommonCmdSendStru;

struct HexCase
{
    const char *text;
    const char *bytes; // as hex; nullptr: nothing is sent
};

TEST(OvCCtrlCommandBytes, HexTextIsCleanedPairedAndBadPairsAreZero)
{
    const HexCase cases[] = {
        {"0a 0B\n0c", "0a0b0c"}, {"A1 b2 0C", "a1b20c"}, {"ABC", "0abc"}, {"F", "0f"},
        {"1Z", "00"},            {"G1", "00"},           {"\t ff \r\n 00 ", "ff00"}, {"+F", "00"},
        {"   ", nullptr},        {"", nullptr},
    };
    for (const HexCase &c : cases) {
        const auto bytes = OvCCtrlCommandBytes::fromHex(QString::fromUtf8(c.text));
        if (!c.bytes) {
            EXPECT_FALSE(bytes) << c.text;
            continue;
        }
        ASSERT_TRUE(bytes) << c.text;
        EXPECT_EQ(bytes->toHex(), QByteArray(c.bytes)) << c.text;
    }
}

TEST(OvCCtrlCommandBytes, AHexCommandHoldsAtMost1024Bytes)
{
    const auto full = OvCCtrlCommandBytes::fromHex(QString(2048, QLatin1Char('a')));
    ASSERT_TRUE(full);
    EXPECT_EQ(full->size(), 1024);
    EXPECT_EQ(full->count(char(0xaa)), 1024);
    EXPECT_FALSE(OvCCtrlCommandBytes::fromHex(QString(2049, QLatin1Char('a'))));
    EXPECT_FALSE(OvCCtrlCommandBytes::fromHex(QString(100000, QLatin1Char('0'))));
}

TEST(OvCCtrlCommandBytes, TextIsSentAsTypedAndOtherSendTypesSendNothing)
{
    st_CommonCmdSendStru request;
    request.commandSendType = 1;
    request.commandText = QStringLiteral(" power on\n切换 ");
    EXPECT_EQ(*OvCCtrlCommandBytes::of(request), QByteArray(" power on\n\xe5\x88\x87\xe6\x8d\xa2 "));
    for (int type : {2, 3, -1, 7}) {
        request.commandSendType = type;
        EXPECT_FALSE(OvCCtrlCommandBytes::of(request)) << type;
    }
    request.commandSendType = 0;
    request.commandText = QStringLiteral("1b 5b");
    EXPECT_EQ(OvCCtrlCommandBytes::of(request)->toHex(), QByteArray("1b5b"));
}

} // namespace CommandBytesTest
