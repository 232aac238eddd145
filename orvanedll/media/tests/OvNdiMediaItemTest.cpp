// The NDI item: open strings of sources found on the (loopback) network, a
// restored item, packs that change nothing and the item's own share.
#include "MediaTestSupport.h"
#include "support/RecordingPlayer.h"

#include "media/OvMediaTypeRegistry.h"
#include "media/OvNdiMediaItem.h"

#include "invoker/InvokerHelper.h"
#include "ndi/OvNdiApi.h"
#include "ndi/OvNdiLoopback.h"

#include <gtest/gtest.h>

using namespace MediaTest;

TEST(NdiMediaItemTest, ASourceFoundOnTheNetworkGivesTheOpenStringThePlayerCoreReads)
{
    OvNdiLoopback loopback;
    OvNdiBackend::install(&loopback);
    loopback.publish("STUDIO (Cam, left)", "127.0.0.1:5961");
    ASSERT_TRUE(NDIlib_initialize());
    NDIlib_find_create_t settings{};
    NDIlib_find_instance_t finder = NDIlib_find_create2(&settings);
    ASSERT_NE(finder, nullptr);
    NDIlib_find_wait_for_sources(finder, 5000);
    uint32_t count = 0;
    const NDIlib_source_t *sources = NDIlib_find_get_current_sources(finder, &count);
    ASSERT_EQ(count, 1u);
    const QString open = OvNdiMediaItem::openStringFor(QString::fromUtf8(sources[0].p_ndi_name),
                                                       QString::fromUtf8(sources[0].p_url_address));
    NDIlib_find_destroy(finder);
    NDIlib_destroy();
    OvNdiBackend::install(nullptr);
    EXPECT_EQ(open, QStringLiteral("NDI:STUDIO (Cam, left),127.0.0.1:5961"));
    // An address the core could not split off is refused.
    EXPECT_EQ(OvNdiMediaItem::openStringFor("cam", "10.0.0.1,evil"), QString());
    EXPECT_EQ(OvNdiMediaItem::openStringFor("", "10.0.0.1"), QString());
}

TEST(NdiMediaItemTest, ARestoredItemKeepsItsRecordAndPacksChangeNothing)
{
    OvNdiMediaItem item(QStringLiteral("{ndi-saved}"), QStringLiteral("NDI:STUDIO (Cam),10.0.0.7:5961"), true);
    EXPECT_EQ(item.name(), QStringLiteral("NDI"));
    EXPECT_EQ(QSize(item.record()->width, item.record()->height), QSize(1920, 1080));
    EXPECT_EQ(item.typeId(), QStringLiteral("ovmedia/ndi"));
    item.setName(QStringLiteral("Studio cam"), false);
    item.record()->width = 1280;
    item.record()->height = 720;
    item.record()->bAlwaysOpen = false;
    OvDataPack pack;
    item.record()->pack(pack);
    pack.setValue(QStringLiteral("resourceid"), QStringLiteral("{ndi-restored}"));
    std::unique_ptr<OvMediaItemBase> restored(OvMediaTypeRegistry::instance()->createFromPack(MT_Ndi, throughXml(pack)));
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->name(), QStringLiteral("Studio cam"));
    EXPECT_EQ(QSize(restored->record()->width, restored->record()->height), QSize(1280, 720));
    EXPECT_FALSE(restored->record()->bAlwaysOpen);
    EXPECT_EQ(restored->path(), item.path());
    EXPECT_EQ(restored->safeId(), QStringLiteral("{ndi-restored}"));

    pack.setValue(QStringLiteral("name"), QStringLiteral("Other"));
    restored->updateFromPack(pack);
    EXPECT_EQ(restored->name(), QStringLiteral("Studio cam"));
}

TEST(NdiMediaItemTest, ANewItemIsAlwaysOpenAndOpensItsSource)
{
    InvokerHelper::initOnLoad();
    RecordingPlayerLoader loader;
    OvVideoPlayerLoader::install(&loader);
    {
        std::unique_ptr<OvNdiMediaItem> item(
            OvNdiMediaItem::makeNdiItem(nullptr, QStringLiteral("{ndi-new}"), QStringLiteral("NDI:cam,10.0.0.7")));
        EXPECT_TRUE(item->record()->bAlwaysOpen);
        item->initialize();
        EXPECT_TRUE(item->alwaysOpenFlag());
        ASSERT_EQ(loader.recorder.made.size(), 1);
        EXPECT_TRUE(loader.recorder.made[0]->calls.contains(QStringLiteral("OpenFile(NDI:cam,10.0.0.7)")));
        EXPECT_FALSE(item->hasCores());
        item->setAlwaysOpen(false);
    }
    OvVideoPlayerLoader::install(nullptr);
}
