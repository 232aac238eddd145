// The media settings commands on real items, as the issuing station runs
// them and as a peer rebuilds them from their packs: the keys in their
// order, the item operations they end in, what a peer may not carry (web
// addresses that are not http or https, device texts an open string cannot
// hold, damaged style bytes), and the weather that never answers.
#include "OvCommandsTestSupport.h"

#include "commands/MediaBoxBodySetting.h"
#include "commands/MediaBrowserSetUrl.h"
#include "commands/MediaBrowserSetting.h"
#include "commands/MediaDeviceRefreshCore.h"
#include "commands/MediaMediaSetting.h"
#include "commands/MediaModifyRovivizeRore.h"
#include "commands/MediaNumClockSetting.h"
#include "commands/MediaScreenShotsSetting.h"
#include "commands/MediaSetAlwaysOpen.h"
#include "commands/MediaTimerSetting.h"
#include "commands/MediaWeatherSetting.h"
#include "commands/MediaWordSetting.h"
#include "media/BrowserParams.h"
#include "media/E_MediaType.h"
#include "media/OvBoxBodyMediaItem.h"
#include "media/OvBrowserMediaItem.h"
#include "media/OvColofulWordMediaItem.h"
#include "media/OvCountDownMediaItem.h"
#include "media/OvDeviceMediaItem.h"
#include "media/OvFileMediaItem.h"
#include "media/OvNumClockMediaItem.h"
#include "media/OvParseWeatherData.h"
#include "media/OvWeatherMediaItem.h"
#include "media/OvWordImageMediaItem.h"

#include "support/OvBusRecorder.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUuid>

namespace {

struct MediaSettingsTest : CommandsTest::SettingsTest
{
    static QString newId() { return QUuid::createUuid().toString(); }
    static bool run(const OvCMD::CommandPtr &command) { return OvCMD::executeCommand(command).executed; }
    // Rebuilt from the pack and run as a proven peer's; false when refused.
    static bool runAsPeer(const OvCMD::CommandPtr &sent)
    {
        OvCMD::CommandPtr rebuilt = OvCMD::createCommand(sent->type(), sent->args().clone());
        if (!rebuilt)
            return false;
        rebuilt->setOrigin({QStringLiteral("127.0.0.1"), 2, true});
        rebuilt->setReceived(true);
        OvCMD::OvCommandManager::instance()->setLocalExecution(false);
        const bool ran = OvCMD::executeRemoteCommand(rebuilt);
        OvCMD::OvCommandManager::instance()->setLocalExecution(true);
        return ran;
    }
};

} // namespace

TEST_F(MediaSettingsTest, AScreenCaptureRecordTravelsFirstAndItsGuidSecond)
{
    st_ScreenShotMediaStru record;
    record.name = QStringLiteral("截屏 2");
    record.screenIndex = 0;
    record.fullScreen = false;
    auto sent = std::make_shared<CmdImpl::Media::ScreenShotsSetting>(QStringLiteral("{shot}"), record);
    const OvDataPack &pack = sent->args();
    EXPECT_EQ(pack.value("_key1").toString(), "{shot}");
    const OvDataPack first = pack.childAt(pack.value("_key0").toInt());
    st_ScreenShotMediaStru read;
    read.unpack(first);
    EXPECT_EQ(read.name, record.name);
    EXPECT_FALSE(read.fullScreen);
    EXPECT_TRUE(runAsPeer(sent)) << "a gone item makes it do nothing, not fail";
}

TEST_F(MediaSettingsTest, AWordDocumentTurnsPagesBeforeItTakesInvertedAndStopsItsTimer)
{
    OvWordImageMediaItem word(newId(), QStringLiteral("/nonexistent/a.docx"), nullptr, nullptr);
    ASSERT_TRUE(run(std::make_shared<CmdImpl::Media::WordSetting>(&word, true, 5000, true)));
    EXPECT_TRUE(word.isPageTurnTimerActive());
    EXPECT_EQ(word.timeInterval(), 5000);
    EXPECT_TRUE(word.isInverted());
    ASSERT_TRUE(runAsPeer(std::make_shared<CmdImpl::Media::WordSetting>(&word, false, 9000, false)));
    EXPECT_FALSE(word.isPageTurnTimerActive()) << "autoPlay off stops the timer whatever the interval";
    EXPECT_FALSE(word.isInverted());
}

TEST_F(MediaSettingsTest, AWordArtIsNamedAfterItsFirstTwentyCharactersWithLineFeedsAsBlanks)
{
    OvColofulWordMediaItem art(newId());
    OvBusRecorder bus{CmdImpl::Media::ModifyRovivizeRore::mediaItemChanged};
    RovivizeRore::OvRovivizeRoreInfo style;
    style.text = QStringLiteral("第一行\n第二行的文字比较长一些还要更长的尾巴");
    ASSERT_TRUE(runAsPeer(std::make_shared<CmdImpl::Media::ModifyRovivizeRore>(&art, style)));
    EXPECT_EQ(art.name(), QStringLiteral("第一行 第二行的文字比较长一些还要更长的"));
    EXPECT_EQ(bus.ids, QList<int>{CmdImpl::Media::ModifyRovivizeRore::mediaItemChanged});
    EXPECT_EQ(bus.pointers.value(0), static_cast<void *>(&art));

    // Bytes cut short are refused before anything changes.
    auto sent = std::make_shared<CmdImpl::Media::ModifyRovivizeRore>(&art, RovivizeRore::OvRovivizeRoreInfo());
    sent->args().setValue("_key1", sent->args().value("_key1").toByteArray().left(10));
    EXPECT_FALSE(runAsPeer(sent));
    EXPECT_EQ(art.name(), QStringLiteral("第一行 第二行的文字比较长一些还要更长的"));
}

TEST_F(MediaSettingsTest, AWebPageOpensOnlyWebAddresses)
{
    OvBrowserMediaItem page(newId(), BrowserParams::empty());
    struct Case
    {
        const char *address;
        bool taken;
    };
    for (const Case c : {Case{"https://example.org/show", true}, Case{"http://127.0.0.1:8080/", true},
                         Case{"file:///etc/passwd", false}, Case{"javascript:alert(1)", false},
                         Case{"ftp://example.org/", false}, Case{"https://", false}}) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(runAsPeer(std::make_shared<CmdImpl::Media::BrowserSetUrl>(&page, QString::fromLatin1(c.address))),
                  c.taken);
    }
    settings()->setConfigValue(QStringLiteral("BrowserExtraSchemes"), QStringLiteral("ftp, rtsp"));
    EXPECT_TRUE(runAsPeer(std::make_shared<CmdImpl::Media::BrowserSetUrl>(&page, QStringLiteral("ftp://example.org/"))))
        << "a configured scheme is taken";
    settings()->removeConfigValue(QStringLiteral("BrowserExtraSchemes"));

    BrowserParams local = page.parameters();
    local.addresses = QStringList{QStringLiteral("file:///home/user/secret.html")};
    local.currentAddress = local.addresses.first();
    EXPECT_FALSE(runAsPeer(std::make_shared<CmdImpl::Media::BrowserSetting>(&page, local, false)));
    EXPECT_NE(page.parameters().currentAddress, local.currentAddress);
}

TEST_F(MediaSettingsTest, DeviceTextsAreTakenOnlyAsFiveThatTheOpenStringCanCarry)
{
    OvDeviceMediaItem device(newId(), QStringLiteral("Normal***Cam A"), QStringLiteral("NULL"), QString(),
                             QStringLiteral("yuyv,30,1280*720"), false);
    const QString guid = device.safeId();
    struct Case
    {
        QStringList texts;
        bool peerRuns;
        QString openString;
    };
    const QList<Case> cases{
        {{"四个", "Normal***Cam B", "NULL", ""}, false, ""},
        {{"卡", "Normal***Cam:B", "Normal***Mic 1", "video_size=1920x1080&framerate=25", "yuyv,25,1920*1080"},
         true, "DEVICE:video=Cam_B:audio=Mic 1,video_size=1920x1080&framerate=25"},
        {{"卡", "BlackMagic***DeckLink Mini", "BlackMagic***DeckLink Mini", "", "uyvy,50,1920*1080"}, true,
         "DECKLINK:DeckLink Mini,&audio_input=1"},
        {{"卡", "Normal***Cam,x", "NULL", "", "yuyv,25,640*480"}, false, ""},
        {{"卡", "Normal***Cam", "NULL", "video_size=1x1&rtbufsize=999999999", "yuyv,25,640*480"}, false, ""},
        {{"卡", "Normal***Cam", "NULL", "video_size=1x1,other", "yuyv,25,640*480"}, false, ""},
    };
    QString expected = device.openString();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.texts.join('|').toStdString());
        EXPECT_EQ(runAsPeer(std::make_shared<CmdImpl::Media::DeviceRefreshCore>(guid, c.texts)), c.peerRuns);
        if (c.peerRuns && c.texts.size() == 5)
            expected = c.openString;
        EXPECT_EQ(device.openString(), expected.isEmpty() ? device.openString() : expected);
    }
    EXPECT_EQ(QSize(device.record()->width, device.record()->height), QSize(1920, 1080));
}

TEST_F(MediaSettingsTest, KeepingOpenWhatIsKeptOpenStillRefreshesTheThumbnail)
{
    OvBoxBodyMediaItem box(newId());
    QSignalSpy thumbnails(&box, &OvMediaItemBase::thumbnailChangedSignal);
    ASSERT_TRUE(run(std::make_shared<CmdImpl::Media::SetAlwaysOpen>(box.safeId(), box.alwaysOpenFlag())));
    EXPECT_EQ(thumbnails.count(), 1);
}

TEST_F(MediaSettingsTest, RecordsReachTheirItemsOnAPeer)
{
    OvBoxBodyMediaItem box(newId());
    st_BoxBodyMediaStru pattern = box.boxRecord();
    pattern.boxWidth = 640;
    pattern.boxHeight = 360;
    ASSERT_TRUE(runAsPeer(std::make_shared<CmdImpl::Media::BoxBodySetting>(&box, pattern)));
    EXPECT_EQ(QSize(box.record()->width, box.record()->height), QSize(640, 360));

    OvNumClockMediaItem clock(newId());
    st_ClockMediaStru look = clock.clockRecord();
    look._bWeek = !look._bWeek;
    ASSERT_TRUE(runAsPeer(std::make_shared<CmdImpl::Media::NumClockSetting>(&clock, look)));
    EXPECT_EQ(clock.clockRecord()._bWeek, look._bWeek);

    OvFileMediaItem file(MT_Video, newId(), QStringLiteral("/nonexistent/a.mp4"));
    st_MediaInfoStru facts;
    facts.interLacedMode = 1;
    facts.bHdrToSdr = true;
    ASSERT_TRUE(runAsPeer(std::make_shared<CmdImpl::Media::MediaSetting>(file.safeId(), facts)));
    EXPECT_EQ(file.interLacedMode(), 1);
    EXPECT_TRUE(file.hdrToSdr());

    OvCountDownMediaItem timer(newId(), 0);
    st_CountDownMediaStru count = timer.timerRecord();
    auto sent = std::make_shared<CmdImpl::Media::TimerSetting>(&timer, count, QStringLiteral("{former}"));
    sent->args().removeValue("_key2");
    EXPECT_TRUE(runAsPeer(sent)) << "the former id is carried, not needed";
}

TEST_F(MediaSettingsTest, AWeatherServiceThatNeverAnswersLeavesTheItemAsItWas)
{
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    QList<QTcpSocket *> held;
    QObject::connect(&silent, &QTcpServer::newConnection, [&] { held.append(silent.nextPendingConnection()); });
    settings()->setConfigValue(OvParseWeatherData::addressSetting,
                               QStringLiteral("http://127.0.0.1:%1/").arg(silent.serverPort()));

    OvWeatherMediaItem weather(newId());
    const st_WeatherMediaStru before = weather.weatherRecord();
    st_WeatherMediaStru asked = before;
    asked._strPlace = QStringLiteral("北京");
    // Returns once the wait is over, with the request unanswered.
    ASSERT_TRUE(run(std::make_shared<CmdImpl::Media::WeatherSetting>(&weather, asked)));
    EXPECT_FALSE(held.isEmpty()) << "the request reached the local server";
    EXPECT_EQ(weather.weatherRecord()._strPlace, before._strPlace);
    settings()->removeConfigValue(OvParseWeatherData::addressSetting);
}
