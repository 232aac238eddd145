// A push's settings: which addresses a stream may go to (no local file, no
// other protocol, whatever a project or a remote client stores) and which
// picture sizes are read, and the record's pack going back as it came.
#include "displays/st_PushStreamStru.h"

#include "datapack/OvDataPack.h"

#include <gtest/gtest.h>

namespace PushSettingsTest {

TEST(PushStreamSettingsTest, OnlyRtmpAddressesWithAServerArePushedTo)
{
    const struct
    {
        const char *address;
        bool taken;
    } cases[] = {
        {"rtmp://127.0.0.1:1935/live/t", true},
        {"rtmp://live.example/app/key?token=a", true},
        {"RTMPS://cdn.example/live/show", true},
        {"rtmp://[::1]:1935/live/t", true},
        {"", false},
        {"   ", false},
        {" rtmp://127.0.0.1/live/t", false},
        {"file:///tmp/pushed.flv", false},
        {"file:pushed.flv", false},
        {"/tmp/pushed.flv", false},
        {"pushed.flv", false},
        {"tcp://127.0.0.1:9000", false},
        {"http://127.0.0.1/live", false},
        {"rtmp:///live/t", false},
        {"rtmp:/live/t", false},
        {"rtmp://", false},
        {"rtmp://exa mple/live", false},
    };
    for (const auto &tried : cases)
        EXPECT_EQ(st_PushStreamStru::addressProblem(QString::fromLatin1(tried.address)).isEmpty(), tried.taken)
            << tried.address;
}

TEST(PushStreamSettingsTest, APictureSizeIsTwoSidesOf16To15360JoinedByAStar)
{
    const struct
    {
        const char *resolution;
        int width;
        int height;
    } cases[] = {
        {"1280*720", 1280, 720},
        {"16*16", 16, 16},
        {"15360*8640", 15360, 8640},
        {"15*720", 0, 0},
        {"1280*15361", 0, 0},
        {"1280x720", 0, 0},
        {"1280*", 0, 0},
        {"*720", 0, 0},
        {"1280*720*2", 0, 0},
        {"-1280*720", 0, 0},
        {"", 0, 0},
    };
    for (const auto &tried : cases) {
        st_PushStreamStru settings;
        settings.resolution = QString::fromLatin1(tried.resolution);
        int width = 0, height = 0;
        EXPECT_EQ(settings.pictureSize(&width, &height), tried.width != 0) << tried.resolution;
        EXPECT_EQ(width, tried.width) << tried.resolution;
        EXPECT_EQ(height, tried.height) << tried.resolution;
    }
}

TEST(PushStreamSettingsTest, ARecordPacksItsSixValuesInOrderAndReadsThemBack)
{
    st_PushStreamStru settings;
    settings.address = QStringLiteral("rtmp://127.0.0.1/live/t");
    settings.monitor = QStringLiteral("{a-guid}");
    settings.resolution = QStringLiteral("640*360");
    settings.fps = 30;
    settings.videoRate = 3072;
    settings.enable = true;
    OvDataPack pack;
    settings.pack(pack);
    QStringList keys;
    for (const auto &entry : pack.values())
        keys << entry.key;
    EXPECT_EQ(keys, QStringList({"address", "monitor", "resolution", "fps", "videoRate", "enable"}));
    st_PushStreamStru back;
    back.unpack(pack);
    EXPECT_EQ(back.address, settings.address);
    EXPECT_EQ(back.monitor, settings.monitor);
    EXPECT_EQ(back.resolution, settings.resolution);
    EXPECT_EQ(back.fps, 30);
    EXPECT_EQ(back.videoRate, 3072);
    EXPECT_TRUE(back.enable);

    st_PushStreamStru empty;
    empty.unpack(OvDataPack());
    EXPECT_TRUE(empty.address.isEmpty());
    EXPECT_TRUE(empty.monitor.isEmpty());
    EXPECT_EQ(empty.fps, 0);
    EXPECT_EQ(empty.videoRate, 0);
    EXPECT_FALSE(empty.enable);
}

} // namespace PushSettingsTest
