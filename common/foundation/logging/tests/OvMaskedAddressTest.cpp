// Passwords in network addresses are hidden wherever an address is shown.
#include "logging/OvMaskedAddress.h"

#include <gtest/gtest.h>

TEST(MaskedAddressTest, OnlyThePasswordOfTheUserPartIsHidden)
{
    const struct
    {
        const char *address;
        const char *shown;
    } cases[] = {
        {"rtsp://admin:secret@10.0.0.5:554/cam1", "rtsp://admin:***@10.0.0.5:554/cam1"},
        {"rtmp://u:p@ss@live.example/app/key", "rtmp://u:***@live.example/app/key"},
        {"rtsp://admin@10.0.0.5/cam1", "rtsp://admin@10.0.0.5/cam1"},
        {"http://example.org/a@b:c", "http://example.org/a@b:c"},
        {"rtsp://10.0.0.5:554/cam1", "rtsp://10.0.0.5:554/cam1"},
        {"user:pw@host", "user:***@host"},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(OvMaskedAddress::masked(QString::fromLatin1(c.address)).toStdString(), c.shown) << c.address;
}

TEST(MaskedAddressTest, AStreamKeyAfterTheApplicationNameIsHidden)
{
    const struct
    {
        const char *address;
        const char *shown;
    } cases[] = {
        {"rtmp://live.example/app/secret-key", "rtmp://live.example/app/***"},
        {"rtmp://u:pw@live.example:1935/live/key?token=1", "rtmp://u:***@live.example:1935/live/***"},
        {"rtmps://cdn.example/live/a/b/c", "rtmps://cdn.example/live/***"},
        {"rtmp://live.example/app/", "rtmp://live.example/app/"},
        {"rtmp://live.example/app", "rtmp://live.example/app"},
        {"rtmp://live.example", "rtmp://live.example"},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(OvMaskedAddress::maskedStreamKey(QString::fromLatin1(c.address)).toStdString(), c.shown)
            << c.address;
}
