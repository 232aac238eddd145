// The registry of the media kinds' makers and its tables, and the type ids,
// display names and icons of the kinds.
#include "MediaTestSupport.h"

#include "media/OvDebugMediaItem.h"
#include "media/OvMediaPictures.h"
#include "media/OvMediaTypeRegistry.h"
#include "media/OvMediaTypeTable.h"
#include "media/st_SubtitleMediaStru.h"
#include "project/OvGlobalInitializer.h"

#include <QPixmap>

#include <gtest/gtest.h>

#include <memory>

using namespace MediaTest;

namespace {

OvDataPack packOfType(int type, const QString &id = QString())
{
    OvDataPack pack;
    pack.setValue("type", type);
    if (!id.isEmpty())
        pack.setValue("resourceid", id);
    pack.setValue("name", QStringLiteral("from the pack"));
    return pack;
}

} // namespace

TEST(OvMediaTypeRegistry, KindsWithoutAnItemMakeNothingFromTheirPacks)
{
    OvMediaTypeRegistry *registry = OvMediaTypeRegistry::instance();
    // Play lists and pre-plans have a maker that makes nothing; the others none at all.
    for (int type : {int(MT_PlayList), int(MT_PrePlan)}) {
        EXPECT_TRUE(registry->hasItemMaker(type)) << std::hex << type;
        EXPECT_EQ(registry->createFromPack(type, packOfType(type)), nullptr) << std::hex << type;
    }
    for (int type : {int(MT_Pdf), int(MT_Program), int(MT_Entrance), int(MT_Effect), int(MT_Virtual)}) {
        EXPECT_FALSE(registry->hasItemMaker(type)) << std::hex << type;
        EXPECT_EQ(registry->createFromPack(type, packOfType(type)), nullptr) << std::hex << type;
    }
}

TEST(OvMediaTypeRegistry, TheDebugMakerTakesOnlyTheResourceId)
{
    OvMediaTypeRegistry *registry = OvMediaTypeRegistry::instance();
    ASSERT_TRUE(registry->hasItemMaker(MT_Debug));
    EXPECT_TRUE(OvGlobalInitializer::instance()->itemMakers().contains(MT_Debug))
        << "the load-time registrations land in the global initialiser";
    std::unique_ptr<OvMediaItemBase> item(registry->createFromPack(MT_Debug, packOfType(MT_Debug, "{debug-pack}")));
    ASSERT_NE(dynamic_cast<OvDebugMediaItem *>(item.get()), nullptr);
    EXPECT_EQ(item->safeId(), QStringLiteral("{debug-pack}"));
    EXPECT_EQ(item->name(), QStringLiteral("调试"));
    EXPECT_FALSE(item->isVisible());
    EXPECT_EQ(item->mediaType(), int(MT_Debug));

    std::unique_ptr<OvMediaItemBase> fresh(registry->createFromPack(MT_Debug, OvDataPack()));
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->safeId().size(), 38);
    EXPECT_NE(fresh->safeId(), item->safeId());
}

TEST(OvMediaTypeRegistry, RecordMakersGiveTheKindsRecordWithItsDefaults)
{
    OvMediaTypeRegistry *registry = OvMediaTypeRegistry::instance();
    const std::shared_ptr<st_MediaInfoStru> subtitle = registry->emptyRecord(MT_Subtitle);
    auto *record = dynamic_cast<st_SubtitleMediaStru *>(subtitle.get());
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->foldSize, 8192);
    EXPECT_EQ(record->type, 1) << "the maker gives constructor defaults; the item sets the type";
    EXPECT_NE(registry->emptyRecord(MT_Subtitle), subtitle) << "a new record per call";
    for (int type : {int(MT_Table), int(MT_SimulateClock), int(MT_Effect), int(MT_Debug)})
        EXPECT_EQ(registry->emptyRecord(type), nullptr) << std::hex << type;
}

TEST(OvMediaTypeRegistry, ALaterRegistrationReplacesTheEarlierOne)
{
    OvMediaTypeRegistry *registry = OvMediaTypeRegistry::instance();
    constexpr int spare = MT_Program;  // registers nothing of its own
    registry->registerRecordMaker(spare, [] {
        auto record = std::make_shared<st_MediaInfoStru>();
        record->excp = QStringLiteral("first");
        return record;
    });
    registry->registerRecordMaker(spare, [] {
        auto record = std::make_shared<st_MediaInfoStru>();
        record->excp = QStringLiteral("second");
        return record;
    });
    registry->registerRecordMaker(spare, OvMediaTypeRegistry::RecordMaker());
    EXPECT_EQ(registry->emptyRecord(spare)->excp, QStringLiteral("second"));

    PlainItem item(spare, QStringLiteral("{registry-spare}"));
    EXPECT_EQ(item.record()->excp, QStringLiteral("second"));
    EXPECT_EQ(item.record()->type, spare);

    int made = 0;
    registry->registerProgramFileMaker(spare, [&made](const QString &, OvMediaItemBase *) {
        ++made;
        return static_cast<OvProgramFileItemBase *>(nullptr);
    });
    EXPECT_EQ(registry->createProgramFile(spare, QStringLiteral("{file}"), &item), nullptr);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(registry->createProgramFile(MT_Table, QStringLiteral("{file}"), &item), nullptr);
}

TEST(OvMediaTypeRegistry, BlankIconAndThumbnailFileTables)
{
    struct Case
    {
        int type;
        const char *blank;
        const char *thumbnail;
    };
    const Case cases[] = {
        {0, "icon_sunhuaiwenjian.png", "icon_sunhuaiwenjian.png"},
        {0x1, "", ""},
        {0x2, "icon_mp3_bokong.png", "icon_mp3_bokong.png"},
        {0x4, "", ""},
        {0x8, "icon_jietusucaida.png", "icon_jietusucaida.png"},
        {0x10, "icon_txt_bokong.png", "icon_txt_bokong.png"},
        {0x20, "icon_caijika_bokong.png", "icon_caijika_bokong.png"},
        {0x40, "icon_ppt_bokong.png", "icon_ppt_bokong.png"},
        {0x80, "icon_webvideo_bokong.png", "icon_webvideo_bokong.png"},
        {0x100, "icon_zijiemu_bokong.png", ""},
        {0x200, "icon_debug_bokong.png", "icon_debug_bokong.png"},
        {0x400, "icon_bofangliebiaoda.png", ""},
        {0x800, "icon_clockda2.png", "icon_clockda2.png"},
        {0x1000, "", "icon_webset.png"},
        {0x2000, "icon_ppt_bokong.png", "icon_ppt_bokong.png"},
        {0x4000, "icon_ppt_bokong.png", "icon_ppt_bokong.png"},
        {0x8000, "icon_ppt_bokong.png", "icon_ppt_bokong.png"},
        {0x10000, "", ""},
        {0x20000, "icon_zijiemu_bokong.png", ""},
        {0x40000, "icon_countdownda.png", "icon_countdownda.png"},
        {0x80000, "icon_tableda.png", "icon_tableda.png"},
        {0x100000, "icon_weatherda.png", "icon_weatherda.png"},
        {0x200000, "icon_clockda.png", "icon_clockda.png"},
        {0x400000, "icon_countdownda2.png", "icon_countdownda2.png"},
        {0x800000, "iconToolsNDIB.png", "iconToolsNDIB.png"},
        {0x1000000, "icon_tools_choujiang.png", "icon_tools_choujiang.png"},
        {0x2000000, "", ""},
        {0x4000000, "icon_pingmu.png", "icon_pingmu.png"},
        {0x8000000, "icon_huancaizi.png", "icon_huancaizi.png"},
        {0x10000000, "", ""},
        {0x20000000, "icon_boxBodyB.png", "icon_boxBodyB.png"},
        {0x40000000, "icon_SpoutNormalB.png", "icon_SpoutNormalB.png"},
    };
    OvMediaPictures::ensureLoaded();
    for (const Case &c : cases) {
        const QString blank = OvMediaTypeRegistry::blankIcon(c.type);
        EXPECT_EQ(blank, *c.blank ? QStringLiteral(":/mediaitem/Resources/mediaItem/") + c.blank : QString())
            << std::hex << c.type;
        EXPECT_EQ(OvMediaTypeRegistry::thumbnailFile(c.type), QString::fromLatin1(c.thumbnail)) << std::hex << c.type;
        if (!blank.isEmpty()) {
            EXPECT_FALSE(QPixmap(blank).isNull()) << qPrintable(blank);
        }
    }
    EXPECT_EQ(OvMediaTypeRegistry::pictureFileFilters(), QStringList({"*.png", "*.jpg", "*.jpeg", "*.tif", "*.bmp"}));
}

TEST(OvMediaTypeRegistry, TypeIdsAndIconsOfTheKinds)
{
    struct Case
    {
        int type;
        const char *typeId;
    };
    const Case cases[] = {
        {0x1, "ovmedia/video"},       {0x8, "ovmedia/screenshoot"}, {0x100, ""},
        {0x200, "ovmedia/debug"},     {0x4000, ""},                 {0x10000, "ovmedia/entrance"},
        {0x400000, "ovmedia/positivetime"}, {0x2000000, "ovmedia/effect"}, {0x4000000, ""},
        {0x8000000, "ovmedia/rovivizeRore"}, {0x10000000, "ovmedia/sof"}, {0x40000000, "ovmedia/spout"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(OvMediaTypeTable::typeId(c.type), QString::fromLatin1(c.typeId)) << std::hex << c.type;
    EXPECT_EQ(OvMediaTypeTable::iconPath(MT_SequenceFrames), QStringLiteral(":/menu/Resources/menu/icon_menuxuliezheng"));
    EXPECT_EQ(OvMediaTypeTable::iconPath(MT_Entrance), QString());

    // Every icon a kind names is a real picture.
    OvMediaPictures::ensureLoaded();
    for (int bit = -1; bit < 31; ++bit) {
        const int type = bit < 0 ? 0 : 1 << bit;
        const QString path = OvMediaTypeTable::iconPath(type);
        if (!path.isEmpty()) {
            EXPECT_FALSE(QPixmap(path).isNull()) << qPrintable(path);
        }
    }
}
