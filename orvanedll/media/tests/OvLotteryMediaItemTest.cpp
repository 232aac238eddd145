// The prize-draw item until its editor is installed: made from a pack by
// its GUID and name, it hands the core one picture that says so.
#include "media/E_MediaType.h"
#include "media/OvLotteryMediaItem.h"
#include "media/OvMediaTypeRegistry.h"

#include "datapack/OvDataPack.h"

#include <gtest/gtest.h>

TEST(LotteryItem, MadeFromItsPackAndShowsOnePictureSayingTheEditorIsMissing)
{
    OvDataPack pack;
    pack.setValue("resourceid", "{draw-1}");
    pack.setValue("name", "Prizes");
    std::unique_ptr<OvMediaItemBase> made(OvLotteryMediaItem::createFromPack(pack));
    auto *item = dynamic_cast<OvLotteryMediaItem *>(made.get());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->safeId(), "{draw-1}");
    EXPECT_EQ(item->name(), "Prizes");
    EXPECT_EQ(item->mediaType(), MT_Lottery);
    EXPECT_EQ(item->typeId(), "ovmedia/lottery");
    const QImage picture = item->currentImage(nullptr, false);
    ASSERT_EQ(picture.size(), QSize(1920, 1080));
    EXPECT_EQ(picture.pixelColor(0, 0), QColor(Qt::black));
    EXPECT_TRUE(item->currentImage(nullptr, false).isNull()) << "handed out once";
    EXPECT_EQ(item->currentImage(nullptr, true).size(), QSize(1920, 1080)) << "again when the core wants pixels";
}
