// The network stream item: the address check, the values a new item takes,
// what a pack restores, and what reaches the player core.
#include "MediaTestSupport.h"
#include "support/RecordingPlayer.h"

#include "media/OvHttpMediaItem.h"
#include "media/OvMediaTypeRegistry.h"

#include "invoker/InvokerHelper.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace MediaTest;

TEST(HttpMediaItemTest, OnlyUrlsOfTheAllowedSchemesAreAccepted)
{
    const struct
    {
        const char *address;
        bool accepted;
    } cases[] = {
        {"rtsp://10.0.0.5:554/cam1", true},
        {"RtMp://live.example/app/key", true},
        {"HTTPS://example.org/live.m3u8", true},
        {" http://example.org/a.ts", true}, // one blank before the address
        {"rtsps://10.0.0.5/cam", false},
        {"udp://239.0.0.1:1234", false},
        {"xhttp://example.org/a", false},
        {"file:///etc/passwd", false},
        {"concat:http://a|file:///b", false},
        {"http:///no-host", false},
        {"", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(OvHttpMediaItem::isSupportedUrl(QString::fromLatin1(c.address)), c.accepted) << c.address;
}

TEST(HttpMediaItemTest, ANewItemIsNamedAfterTheLastPathPartAndRestoresOnlyIdAndAddress)
{
    OvHttpMediaItem item(QStringLiteral("{http-new}"), QStringLiteral("rtsp://10.0.0.5/live/cam1"));
    EXPECT_EQ(item.name(), QStringLiteral("cam1"));
    EXPECT_EQ(item.path(), QStringLiteral("rtsp://10.0.0.5/live/cam1"));
    EXPECT_EQ(QSize(item.record()->width, item.record()->height), QSize(960, 540));
    EXPECT_EQ(item.record()->duration, 60000);
    EXPECT_EQ(item.typeId(), QStringLiteral("ovmedia/http"));
    EXPECT_EQ(item.typeColor(), QColor(254, 136, 57, 255));
    int width = 0, height = 0;
    item.resolution(width, height);
    EXPECT_EQ(QSize(width, height), QSize(-1, -1));

    OvDataPack pack;
    item.record()->name = QStringLiteral("renamed");
    item.record()->width = 1920;
    item.record()->pack(pack);
    pack.setValue(QStringLiteral("resourceid"), QStringLiteral("{http-restored}"));
    std::unique_ptr<OvMediaItemBase> restored(OvMediaTypeRegistry::instance()->createFromPack(MT_Http, pack));
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->safeId(), QStringLiteral("{http-restored}"));
    EXPECT_EQ(restored->name(), QStringLiteral("cam1"));
    EXPECT_EQ(restored->record()->width, 960);
    // Applying a pack changes nothing.
    restored->updateFromPack(pack);
    EXPECT_EQ(restored->name(), QStringLiteral("cam1"));
}

TEST(HttpMediaItemTest, TheCoreOpensTheTrimmedAddressAndARefusedAddressFailsToOpen)
{
    InvokerHelper::initOnLoad();
    RecordingPlayerLoader loader;
    OvVideoPlayerLoader::install(&loader);
    {
        OvHttpMediaItem stream(QStringLiteral("{http-open}"), QStringLiteral(" rtsp://127.0.0.1:8554/cam"));
        RecordingUser user;
        ASSERT_NE(user.createCore(&stream, 0), nullptr);
        EXPECT_EQ(loader.recorder.made.last()->calls.last(), QStringLiteral("OpenFile(rtsp://127.0.0.1:8554/cam)"));
        user.releaseAll();

        OvHttpMediaItem local(QStringLiteral("{http-file}"), QStringLiteral("file:///etc/passwd"));
        ASSERT_NE(user.createCore(&local, 0), nullptr);
        EXPECT_FALSE(loader.recorder.made.last()->calls.last().startsWith(QStringLiteral("OpenFile")));
        QCoreApplication::sendPostedEvents(&local);
        EXPECT_EQ(local.initState(), int(IS_Failed));
        EXPECT_EQ(local.record()->excp, QStringLiteral("内核打开失败"));
        user.releaseAll();
    }
    OvVideoPlayerLoader::install(nullptr);
}
