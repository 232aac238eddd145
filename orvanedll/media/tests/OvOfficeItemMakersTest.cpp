// The office item makers: from a data pack through the registry and from a
// document file the media library adds.
#include "media/OvOfficeItemMakers.h"

#include "media/E_MediaType.h"
#include "media/OvExcelMediaItem.h"
#include "media/OvMediaGroup.h"
#include "media/OvMediaManager.h"
#include "media/OvMediaTypeRegistry.h"
#include "media/OvPowerPointMediaItem.h"
#include "media/st_OfficeMediaStru.h"

#include "support/OvQtPrinters.h"

#include <gtest/gtest.h>

#include <QDataStream>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace {

// A media library holding the items the test gives it.
class HeldItems : public OvMediaManager
{
public:
    HeldItems() { install(this); }
    ~HeldItems() override { install(nullptr); }
    QList<OvMediaItemBase *> mediaItemsOfType(int typeMask) const override
    {
        QList<OvMediaItemBase *> found;
        for (OvMediaItemBase *item : items)
            if (item->mediaType() & typeMask)
                found.append(item);
        return found;
    }
    QList<OvMediaItemBase *> items;
};

QByteArray sheetSettingsBytes(const ExcelClipInfo &settings)
{
    OvExcelMediaItem source("{source}", "/no/such/source.xlsx", nullptr, nullptr);
    source.applyClipSettings(settings);
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    source.writeExtraSettings(stream);
    return bytes;
}

} // namespace

TEST(OvOfficeItemMakersTest, ASpreadsheetComesBackFromItsPackWithItsSettingsAndTurningTimer)
{
    ExcelClipInfo settings;
    settings.turn = false;
    st_OfficeMediaStru record;
    record.type = MT_Excel;
    record.resourceid = "{sheet}";
    record.path = "/no/such/sheet.xlsx";
    record.autoPlay = true;
    record.timeInterval = 3000;
    record.inverted = true;
    OvDataPack pack;
    record.pack(pack);
    pack.setValue("excelStream", QString::fromLatin1(sheetSettingsBytes(settings).toBase64()));

    std::unique_ptr<OvMediaItemBase> made(OvMediaTypeRegistry::instance()->createFromPack(MT_Excel, pack));
    auto *sheet = dynamic_cast<OvExcelMediaItem *>(made.get());
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->safeId(), "{sheet}");
    EXPECT_FALSE(sheet->sheetSettings().turn);
    EXPECT_TRUE(sheet->isAutoPlay());
    EXPECT_TRUE(sheet->isPageTurnTimerActive());
    EXPECT_EQ(sheet->timeInterval(), 3000);
    EXPECT_TRUE(sheet->isInverted());
    EXPECT_EQ(sheet->initState(), IS_Failed) << "the missing document was looked for";
}

TEST(OvOfficeItemMakersTest, APresentationPackTakesOnlyACaptureSizeWithinTheLargestAndItsKnownMode)
{
    const QSize screen = OvOfficeItemMakers::screenSize();
    struct Case
    {
        QVariant width, height;
        QByteArray settings;
        QSize size;
        int mode;
    };
    QByteArray pictures;
    {
        QDataStream stream(&pictures, QIODevice::WriteOnly);
        stream << qint32(OvPowerPointMediaItem::ImageMode);
    }
    const Case cases[] = {
        {1280, 720, pictures, QSize(1280, 720), OvPowerPointMediaItem::ImageMode},
        {2000000000, 2000000000, pictures, QSize(3840, 2160), OvPowerPointMediaItem::ImageMode},
        {-5, 600, QByteArray("\0\0\0\7", 4), QSize(screen.width(), 600), -1},
        {QStringLiteral("wide"), 0, QByteArray("\0", 1), screen, -1},
    };
    for (const Case &c : cases) {
        st_OfficeMediaStru record;
        record.type = MT_PowerPoint;
        record.resourceid = "{show}";
        record.path = "/no/such/show.pptx";
        OvDataPack pack;
        record.pack(pack);
        pack.setValue("rwidth", c.width);
        pack.setValue("rheight", c.height);
        pack.setValue("excelStream", QString::fromLatin1(c.settings.toBase64()));
        std::unique_ptr<OvMediaItemBase> made(OvOfficeItemMakers::makeOfficeItemFromPack(pack));
        auto *show = dynamic_cast<OvPowerPointMediaItem *>(made.get());
        ASSERT_NE(show, nullptr) << c.width.toString().toStdString();
        EXPECT_EQ(show->captureResolution(), c.size) << c.width.toString().toStdString();
        const int defaultMode = OvPowerPointMediaItem::Settings::fromConfig().imageMode
                                    ? OvPowerPointMediaItem::ImageMode
                                    : OvPowerPointMediaItem::CaptureMode;
        EXPECT_EQ(show->wantedMode(), c.mode > 0 ? c.mode : defaultMode) << "damaged settings keep the default";
    }
}

TEST(OvOfficeItemMakersTest, KindsWithoutAnItemInThisBuildMakeNothing)
{
    for (int type : {int(MT_Word), int(MT_Pdf), int(MT_Picture)}) {
        st_OfficeMediaStru record;
        record.type = type;
        OvDataPack pack;
        record.pack(pack);
        EXPECT_EQ(OvOfficeItemMakers::makeOfficeItemFromPack(pack), nullptr) << type;
        EXPECT_EQ(OvOfficeItemMakers::makeOfficeItemFromFile(nullptr, "{x}", type, "/docs/a.docx", -1, {}), nullptr)
            << type;
    }
}

TEST(OvOfficeItemMakersTest, ADocumentFileJoinsItsGroupWithItsNameAndSizeAndAHeldPresentationIsNotAddedTwice)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("figures.xlsx");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(1234, 'x'));
    file.close();

    OvMediaGroup group("{group}", "documents", 0);
    std::unique_ptr<OvOfficeMedia> sheet(OvOfficeItemMakers::makeOfficeItemFromFile(&group, "{f}", MT_Excel, path, -1, {}));
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->record()->size, 1234);
    EXPECT_EQ(sheet->name(), "figures.xlsx");
    ASSERT_EQ(group.childCount(), 1);
    EXPECT_EQ(group.children().first(), sheet.get());
    group.removeChild(sheet.get(), false);

    std::unique_ptr<OvOfficeMedia> sized(OvOfficeItemMakers::makeOfficeItemFromFile(nullptr, "{g}", MT_Excel, path, 99, {}));
    ASSERT_NE(sized, nullptr);
    EXPECT_EQ(sized->record()->size, 99);

    HeldItems library;
    OvPowerPointMediaItem held("{held}", "/docs/show.pptx", QSize(1920, 1080), {}, nullptr, nullptr);
    library.items.append(&held);
    EXPECT_EQ(OvOfficeItemMakers::makeOfficeItemFromFile(nullptr, "{again}", MT_PowerPoint, "/docs/show.pptx", -1, {}),
              nullptr);
    std::unique_ptr<OvOfficeMedia> other(
        OvOfficeItemMakers::makeOfficeItemFromFile(nullptr, "{other}", MT_PowerPoint, "/docs/other.pptx", -1, {}));
    EXPECT_NE(dynamic_cast<OvPowerPointMediaItem *>(other.get()), nullptr);
}
