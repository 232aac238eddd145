// The Word item: a converted folder opens without the runner, a folder
// without its marker is converted again, pages fade and invert, sizes
// follow the page, and packs apply only when they differ.
#include "media/OvWordImageMediaItem.h"
#include "media/OvMediaCommands.h"
#include "media/OvOfficeServer.h"
#include "media/OvOfficeSettingsPage.h"
#include "media/OvPowerPointMediaItem.h"

#include "OfficeItemFixture.h"

#include "md5cache/OvMD5CacheManager.h"
#include "ovconfig/OvConfiger.h"
#include "support/OvTestPaths.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

namespace {

// The installed command runner, recording the settings commands it is given.
class SettingCommands : public OvMediaCommands
{
public:
    bool pptSetting(OvPowerPointMediaItem *item, bool autoPlay, int intervalMs, int mode, const QSize &size,
                    int flags) override
    {
        asked.append(QString("ppt %1 %2 %3 %4x%5 %6").arg(autoPlay).arg(intervalMs).arg(mode).arg(size.width())
                         .arg(size.height()).arg(flags));
        return OvMediaCommands::pptSetting(item, autoPlay, intervalMs, mode, size, flags);
    }
    bool wordSetting(OvWordImageMediaItem *item, bool autoPlay, int intervalMs, bool inverted, int flags) override
    {
        asked.append(QString("word %1 %2 %3 %4").arg(autoPlay).arg(intervalMs).arg(inverted).arg(flags));
        return OvMediaCommands::wordSetting(item, autoPlay, intervalMs, inverted, flags);
    }
    QStringList asked;
};

// The installed settings page: answers with the values it is given, or
// cancels, and remembers which item it was shown for.
class ChosenSettings : public OvOfficeSettingsPage
{
public:
    bool edit(OvOfficeMedia *item, QWidget *, OvOfficeSettings &chosen) override
    {
        shownFor.append(item);
        if (cancel)
            return false;
        chosen = answer;
        return true;
    }
    OvOfficeSettings answer;
    bool cancel = false;
    QList<OvOfficeMedia *> shownFor;
};

class WordItemTest : public MediaTest::OfficeItemFixture<OvWordImageMediaItem>
{
protected:
    void SetUp() override
    {
        writeDocument("letter.docx", "words");
        folder = cache->officeCachePath(document, QString());
        ASSERT_TRUE(QDir().mkpath(folder));
    }

    static QImage page(const QColor &colour, const QSize &size = QSize(80, 100))
    {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(colour);
        return picture;
    }
    void writePage(int number, const QColor &colour, const QString &into, const QSize &size = QSize(80, 100))
    {
        ASSERT_TRUE(page(colour, size).save(QString("%1/%2.png").arg(into).arg(number)));
    }
    void markDone(const QString &into)
    {
        QFile done(into + "/done.txt");
        ASSERT_TRUE(done.open(QIODevice::WriteOnly));
    }
    void makeItem()
    {
        item = std::make_unique<OvWordImageMediaItem>(QUuid::createUuid().toString(), document, hub.get(),
                                                      cache.get());
    }
    bool waitState(int state)
    {
        return waitFor([&] { return item->initState() == state; });
    }

    QString folder;
};

} // namespace

TEST_F(WordItemTest, AConvertedFolderOpensWithoutTheRunner)
{
    writePage(1, Qt::red, folder);
    writePage(2, Qt::blue, folder, QSize(120, 60));
    markDone(folder);
    makeItem();  // no runner hub at all
    EXPECT_TRUE(item->loadDocument());
    ASSERT_TRUE(waitState(IS_Ready));
    EXPECT_EQ(item->typeId(), "ovmedia/word");
    EXPECT_EQ(item->pageCount(), 2);
    EXPECT_EQ(QSize(item->record()->width, item->record()->height), QSize(80, 100));
    OvConfiger::instance()->setConfigValue("SwitchEffLen", 0);
    EXPECT_EQ(item->currentImage(nullptr, false).pixelColor(10, 10), QColor(Qt::red));
    EXPECT_TRUE(item->currentImage(nullptr, false).isNull()) << "an unchanged page is not handed out again";
    item->nextPage();
    const QImage second = item->currentImage(nullptr, false);
    EXPECT_EQ(second.pixelColor(10, 10), QColor(Qt::blue));
    EXPECT_EQ(QSize(item->record()->width, item->record()->height), QSize(120, 60)) << "the record follows the page";
    item->applySettings(false, 10000, true);
    EXPECT_EQ(item->currentImage(nullptr, true).pixelColor(10, 10), QColor(255, 255, 0)) << "inverted";
}

TEST_F(WordItemTest, APageChangeFadesFromTheShownPage)
{
    writePage(1, QColor(200, 0, 0), folder);
    writePage(2, QColor(0, 0, 200), folder);
    markDone(folder);
    makeItem();
    item->loadDocument();
    ASSERT_TRUE(waitState(IS_Ready));
    item->currentImage(nullptr, true);
    // Far longer than the test: the fade has hardly begun, whatever the load.
    OvConfiger::instance()->setConfigValue("SwitchEffLen", 600000);
    item->nextPage();
    const QImage fading = item->currentImage(nullptr, false);
    ASSERT_FALSE(fading.isNull());
    EXPECT_NEAR(fading.pixelColor(10, 10).red(), 200, 4);
    item->applySettings(false, 10000, true);
    EXPECT_NEAR(item->currentImage(nullptr, false).pixelColor(10, 10).red(), 55, 4) << "a fade inverts too";
}

TEST_F(WordItemTest, AFolderWithoutItsMarkerIsConvertedAgain)
{
    writePage(1, Qt::green, folder);  // left by an interrupted conversion
    const QString fixtures = dir.filePath("fixtures");
    ASSERT_TRUE(QDir().mkpath(fixtures));
    writePage(1, Qt::red, fixtures);
    writePage(2, Qt::blue, fixtures);
    writePage(3, Qt::blue, fixtures);
    QFile(fixtures + "/done.txt").open(QIODevice::WriteOnly);
    startHub(QString("await:1;copy:%1/1.png:1.png;copy:%1/2.png:2.png;copy:%1/3.png:3.png;"
                     "copy:%1/done.txt:done.txt;send:0:")
                 .arg(fixtures));
    makeItem();
    EXPECT_TRUE(item->loadDocument());
    ASSERT_TRUE(waitState(IS_Ready)) << runnerLog().toStdString();
    EXPECT_EQ(item->pageCount(), 3);
    EXPECT_TRUE(runnerLog().contains(QString("open:0|%1|%2").arg(document, folder)));
    EXPECT_EQ(item->currentImage(nullptr, true).pixelColor(10, 10), QColor(Qt::red));
}

TEST_F(WordItemTest, ConvertedAfterTheFirstPageWaitsForTheMarkerAndCountsEveryPage)
{
    const QString fixtures = dir.filePath("fixtures");
    ASSERT_TRUE(QDir().mkpath(fixtures));
    writePage(1, Qt::red, fixtures);
    writePage(2, Qt::blue, fixtures);
    writePage(3, Qt::blue, fixtures);
    QFile(fixtures + "/done.txt").open(QIODevice::WriteOnly);
    // As the runner does: success after the first picture, the rest later.
    startHub(QString("await:1;copy:%1/1.png:1.png;send:0:;sleep:400;copy:%1/2.png:2.png;copy:%1/3.png:3.png;"
                     "copy:%1/done.txt:done.txt")
                 .arg(fixtures));
    makeItem();
    EXPECT_TRUE(item->loadDocument());
    ASSERT_TRUE(waitState(IS_Ready)) << runnerLog().toStdString();
    EXPECT_EQ(item->pageCount(), 3);
}

TEST_F(WordItemTest, FailuresAreReported)
{
    startHub("await:1;send:1:no word program");
    makeItem();
    EXPECT_TRUE(item->loadDocument());
    ASSERT_TRUE(waitState(IS_Failed));
    EXPECT_EQ(item->record()->excp, "no word program");
    item.reset();

    // Converted, but the first page never appears.
    markDone(folder);
    makeItem();
    item->loadDocument();
    ASSERT_TRUE(waitState(IS_Failed));
    EXPECT_EQ(item->record()->excp, "获取图片失败!");
    item.reset();

    QFile::remove(document);
    makeItem();
    EXPECT_FALSE(item->loadDocument());
    EXPECT_EQ(item->initState(), IS_Failed);
    EXPECT_TRUE(item->record()->excp.startsWith("文件不存在:"));
}

TEST_F(WordItemTest, OnlyADifferentPackChangesTheSettings)
{
    writePage(1, Qt::red, folder);
    markDone(folder);
    makeItem();
    item->loadDocument();
    ASSERT_TRUE(waitState(IS_Ready));
    OvDataPack own;
    item->toPack(own);
    item->updateFromPack(own);
    EXPECT_FALSE(item->isInverted());
    OvDataPack other;
    item->toPack(other);
    other.setValue("timeInterval", 4000);
    other.setValue("inverted", true);
    item->updateFromPack(other);
    EXPECT_EQ(item->timeInterval(), 4000);
    EXPECT_TRUE(item->isInverted());
}

TEST_F(WordItemTest, PacksFromPeersRunTheKindsSettingCommandOnThisStationOnly)
{
    SettingCommands commands;
    OvMediaCommands::install(&commands);
    makeItem();
    OvDataPack own;
    item->toPack(own);
    item->updateFromPack(own);
    EXPECT_TRUE(commands.asked.isEmpty()) << "an equal pack runs nothing";
    own.setValue("autoPlay", true);
    own.setValue("timeInterval", 3000);
    item->updateFromPack(own);

    OvPowerPointMediaItem show(QUuid::createUuid().toString(), document, QSize(1280, 720),
                               OvPowerPointMediaItem::Settings{true, -1}, nullptr, cache.get());
    OvDataPack pack;
    show.toPack(pack);
    pack.setValue("rwidth", 1920);
    pack.setValue("rheight", 1080);
    show.updateFromPack(pack);
    OvMediaCommands::install(nullptr);
    EXPECT_EQ(commands.asked, (QStringList{"word 1 3000 0 0", "ppt 0 10000 2 1920x1080 0"}));
    EXPECT_TRUE(item->isAutoPlay());
    EXPECT_EQ(show.captureResolution(), QSize(1920, 1080));
}

TEST_F(WordItemTest, ConfirmedSettingsRunTheKindsSettingCommandForThePeersToo)
{
    SettingCommands commands;
    OvMediaCommands::install(&commands);
    makeItem();
    EXPECT_FALSE(item->showSettings(nullptr)) << "no page installed: nothing is shown or changed";

    ChosenSettings page;
    OvOfficeSettingsPage::install(&page);
    page.answer = OvOfficeSettings{true, 7000, true, 1, QSize(1280, 720)};
    EXPECT_FALSE(item->showSettings(nullptr)) << "a Word item whose pages are not ready shows no settings";
    writePage(1, Qt::red, folder);
    markDone(folder);
    item->loadDocument();
    ASSERT_TRUE(waitState(IS_Ready));
    EXPECT_TRUE(item->showSettings(nullptr));
    page.cancel = true;
    EXPECT_FALSE(item->showSettings(nullptr)) << "cancelled";
    page.cancel = false;

    OvPowerPointMediaItem show(QUuid::createUuid().toString(), document, QSize(1920, 1080),
                               OvPowerPointMediaItem::Settings{true, -1}, nullptr, cache.get());
    EXPECT_TRUE(show.showSettings(nullptr)) << "a presentation shows its settings while it loads";
    OvOfficeSettingsPage::install(nullptr);
    OvMediaCommands::install(nullptr);

    const int user = OvOfficeMedia::userCommandFlags;
    EXPECT_EQ(commands.asked, (QStringList{QString("word 1 7000 1 %1").arg(user),
                                           QString("ppt 1 7000 1 1280x720 %1").arg(user)}));
    EXPECT_EQ(page.shownFor.size(), 3);
    EXPECT_TRUE(item->isInverted());
    EXPECT_EQ(item->timeInterval(), 7000);
    EXPECT_EQ(show.wantedMode(), int(OvPowerPointMediaItem::CaptureMode));
    EXPECT_EQ(show.captureResolution(), QSize(1280, 720));
}
