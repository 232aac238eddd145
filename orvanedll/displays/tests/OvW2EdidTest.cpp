// The W2 reader over EDID blocks as the kernel hands them over: built-in
// units name themselves "PSW2_n", external ones "W2", and the simulated and
// test displays "W2<model>#<port>". The output manager names a display from
// the same reader (see OvMonitorManagerTest).
#include "displays/OvW2Edid.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <cstring>
#include <vector>

namespace {

// A 128-byte block whose fourth descriptor (byte 108) is a monitor name.
std::vector<uint8_t> block(const QByteArray &text, uint8_t tag = 0xFC)
{
    std::vector<uint8_t> edid(OvW2Edid::blockSize, 0);
    edid[OvW2Edid::nameOffset - 2] = tag;
    std::memcpy(edid.data() + OvW2Edid::nameOffset, text.constData(),
                size_t(qMin(text.size(), OvW2Edid::nameLength)));
    return edid;
}

} // namespace

TEST(OvW2EdidTest, ReadsEveryFormOfTheName)
{
    struct Case
    {
        QByteArray text;
        bool w2;
        const char *model;
        int port;
    };
    const Case cases[] = {
        {"PSW2_3\n      ", true, "PSW2_3", 2},
        {"PSW2_1\n      ", true, "PSW2_1", 1},
        {"PSW2_2\n      ", true, "PSW2_2", 1},
        {"PSW2_0\n      ", true, "PSW2_0", 1},
        {"PSW2_9\n      ", true, "PSW2_9", 8},
        {"PSW2_x\n      ", true, "PSW2_X", 1},
        {"PSW2", true, "PSW2", -1},
        {"psw2_3", false, "", -1},
        {"W2\n          ", true, "W2", 0},
        {"W2 UNIT\n     ", true, "W2", 0},
        {"W2-4K#3\n     ", true, "W2-4K", 3},
        {"W2-4K#12\n    ", true, "W2-4K", 12},
        {"W2-4K#\n      ", true, "W2", 0},
        {"W2-4K#-1\n    ", true, "W2", 0},
        {"DELL U2720Q\n ", false, "", -1},
        {" W2\n         ", false, "", -1},
        {"", false, "", -1},
    };
    for (const Case &c : cases) {
        const std::vector<uint8_t> edid = block(c.text);
        const OvW2Edid w2(edid.data(), edid.size());
        EXPECT_EQ(w2.isW2(), c.w2) << c.text.constData();
        EXPECT_EQ(w2.model(), QString::fromLatin1(c.model)) << c.text.constData();
        EXPECT_EQ(w2.port(), c.port) << c.text.constData();
    }
}

TEST(OvW2EdidTest, TheDescriptorsTagIsNotLookedAt)
{
    const std::vector<uint8_t> edid = block("PSW2_4\n      ", 0xFE);
    const OvW2Edid w2(edid.data(), edid.size());
    EXPECT_TRUE(w2.isW2());
    EXPECT_EQ(w2.model(), QStringLiteral("PSW2_4"));
    EXPECT_EQ(w2.port(), 3);
}

TEST(OvW2EdidTest, AShortOrMissingBlockIsNoW2s)
{
    const std::vector<uint8_t> edid = block("PSW2_3\n      ");
    for (size_t size : {size_t(0), size_t(OvW2Edid::nameOffset + OvW2Edid::nameLength), size_t(127)}) {
        const OvW2Edid w2(edid.data(), size);
        EXPECT_FALSE(w2.isW2()) << size;
        EXPECT_TRUE(w2.model().isEmpty()) << size;
        EXPECT_EQ(w2.port(), -1) << size;
    }
    const OvW2Edid none(nullptr, 4096);
    EXPECT_FALSE(none.isW2());
    EXPECT_EQ(none.port(), -1);
}
