// The capture device item: open strings from device specs and options,
// names refreshed from the device lists, unsafe names and options refused,
// the saved form, and the reactions to the core's states.
#include "MediaTestSupport.h"
#include "support/RecordingPlayer.h"

#include "media/OvCaptureDevices.h"
#include "media/OvDeviceMediaItem.h"
#include "media/OvMediaTypeRegistry.h"

#include "invoker/InvokerHelper.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace MediaTest;

namespace {

class FixedDevices : public OvCaptureDevices
{
public:
    QList<OvCaptureDevice> videoDevices() const override { return video; }
    QList<OvCaptureDevice> audioDevices() const override { return audio; }
    QList<OvCaptureDevice> video, audio;
};

const QString kOptions = QStringLiteral("video_size=1920x1080&pixel_format=&framerate=25");

struct DeviceItemTest : ::testing::Test
{
    void SetUp() override
    {
        InvokerHelper::initOnLoad();
        OvCaptureDevices::install(&devices);
    }
    // A test may install the loader: its cores go with the test's items, the loader after them.
    void TearDown() override
    {
        OvCaptureDevices::install(nullptr);
        OvVideoPlayerLoader::install(nullptr);
    }
    FixedDevices devices;
    RecordingPlayerLoader loader;
};

} // namespace

TEST_F(DeviceItemTest, OpenStringsFollowTheKindOfDeviceAndTheAudioChoice)
{
    const struct
    {
        const char *video, *audio, *options, *open;
    } cases[] = {
        {"Normal***usb:cam:1***Cam", "NULL", "video_size=640x480&pixel_format=&framerate=30",
         "DEVICE:video=usb_cam_1,video_size=640x480&pixel_format=&framerate=30"},
        {"Normal***/dev/video0***Cam", "Normal***hw:1***Mic", "video_size=640x480&pixel_format=&framerate=30",
         "DEVICE:video=/dev/video0:audio=hw:1,video_size=640x480&pixel_format=&framerate=30"},
        {"BlackMagic***DeckLink Mini***", "NULL", "format_code=Hp25&video_input=hdmi&raw_format=yuv422p10",
         "DECKLINK:DeckLink Mini,format_code=Hp25&video_input=hdmi&raw_format=yuv422p10"},
        {"BlackMagic***DeckLink Mini***", "BlackMagic***DeckLink Mini***", "format_code=Hp25",
         "DECKLINK:DeckLink Mini,format_code=Hp25&audio_input=1"},
        {"Screen***x***y", "NULL", "", "DEVICE:error"},
        // Separators in names or options would inject options: refused.
        {"Normal***cam,video_size=1x1***Cam", "NULL", "", "DEVICE:error"},
        {"Normal***cam***Cam", "Normal***mic&x=1***Mic", "", "DEVICE:error"},
        {"Normal***cam:audio=evil***Cam", "NULL", "", "DEVICE:error"},
        {"Normal***cam***Cam", "NULL", "video_size=1x1,rtbufsize=9", "DEVICE:error"},
        {"Normal***cam***Cam", "NULL", "protocol_whitelist=file", "DEVICE:error"},
        // The capture page's own forms: a size with "*", empty values, a
        // value whose "&" and "=" are written "%26" and "%3D".
        {"Normal***/dev/video0***Cam", "NULL", "video_size=1920*1080&pixel_format=&framerate=",
         "DEVICE:video=/dev/video0,video_size=1920*1080&pixel_format=&framerate="},
        {"BlackMagic***Card***", "NULL", "format_code=&video_input=sdi%26x%3D1&raw_format=bgra",
         "DECKLINK:Card,format_code=&video_input=sdi%26x%3D1&raw_format=bgra"},
        {"Normal***cam***Cam", "NULL", "video_size=1%2", "DEVICE:error"},
        {"Normal***cam***Cam", "NULL", "video_size=1%zz", "DEVICE:error"},
    };
    for (const auto &c : cases) {
        OvDeviceMediaItem item(QStringLiteral("{cap-open}"), QString::fromUtf8(c.video), QString::fromUtf8(c.audio),
                               QString::fromUtf8(c.options), QString(), true);
        EXPECT_EQ(item.openString(), QString::fromUtf8(c.open)) << c.video << " | " << c.audio << " | " << c.options;
    }
    OvDeviceMediaItem bm(QStringLiteral("{cap-bm}"), "BlackMagic***DeckLink Mini***", "BlackMagic***DeckLink Mini***",
                         "format_code=Hp25", QString(), true);
    EXPECT_EQ(bm.deviceInfo(), (QStringList{"BlackMagic", "DeckLink Mini", "DeckLink Mini"}));
    EXPECT_EQ(bm.videoFriendlyName(), QString());
}

TEST_F(DeviceItemTest, SizesComeFromTheFormatStringUntilTheDeviceReportsItsOwn)
{
    OvDeviceMediaItem sized(QStringLiteral("{cap-size}"), "Normal***/dev/video0***Cam", "NULL", kOptions,
                            "mjpeg,yuv,1920*1080,25", true);
    EXPECT_EQ(QSize(sized.record()->width, sized.record()->height), QSize(1920, 1080));
    EXPECT_EQ(sized.record()->duration, 60000);
    EXPECT_TRUE(sized.record()->bAlwaysOpen);
    EXPECT_EQ(sized.typeId(), QStringLiteral("ovmedia/capture"));
    OvDeviceMediaItem plain(QStringLiteral("{cap-plain}"), "Normal***/dev/video0***Cam", "NULL", kOptions,
                            "mjpeg,yuv,1920x1080,25", false);
    EXPECT_EQ(QSize(plain.record()->width, plain.record()->height), QSize(960, 540));
}

TEST_F(DeviceItemTest, ADeviceOnAnotherPortIsFoundAgainByItsFriendlyName)
{
    devices.video = {{"Other", "/dev/video0"}, {"Cam", "/dev/video4"}};
    OvDeviceMediaItem item(QStringLiteral("{cap-moved}"), "Normal***/dev/video2***Cam", "NULL", kOptions, QString(),
                           true);
    EXPECT_EQ(item.videoSpec(), QStringLiteral("Normal***/dev/video4***Cam"));
    EXPECT_TRUE(item.openString().startsWith(QStringLiteral("DEVICE:video=/dev/video4,")));
    EXPECT_EQ(item.videoFriendlyName(), QStringLiteral("Cam"));
    // A device that is not listed keeps its spec.
    OvDeviceMediaItem absent(QStringLiteral("{cap-absent}"), "Normal***/dev/video9***Gone", "NULL", kOptions,
                             QString(), true);
    EXPECT_EQ(absent.videoSpec(), QStringLiteral("Normal***/dev/video9***Gone"));
}

TEST_F(DeviceItemTest, TheSavedFormRoundTripsAndIdenticalSettingsOnlyRename)
{
    OvDeviceMediaItem item(QStringLiteral("{cap-save}"), "BlackMagic***DeckLink Mini***", "NULL", "format_code=Hp25",
                           "sdi,yuv,1920*1080,25", false);
    item.setName(QStringLiteral("Stage cam"), false);
    OvDataPack pack;
    item.toPack(pack);
    EXPECT_FALSE(pack.contains(QStringLiteral("path")));
    EXPECT_EQ(pack.value(QStringLiteral("videoPath")).toString(),
              QStringLiteral("BlackMagic***DeckLink Mini******format_code=Hp25"));
    EXPECT_EQ(pack.value(QStringLiteral("audioPath")).toString(), QStringLiteral("NULL"));
    EXPECT_EQ(pack.value(QStringLiteral("resolusion")).toString(), QStringLiteral("1920*1080"));

    pack.setValue(QStringLiteral("resourceid"), QStringLiteral("{cap-restored}"));
    std::unique_ptr<OvMediaItemBase> restored(OvMediaTypeRegistry::instance()->createFromPack(MT_Capture, throughXml(pack)));
    auto *device = qobject_cast<OvDeviceMediaItem *>(restored.get());
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->videoSpec(), item.videoSpec());
    EXPECT_EQ(device->openString(), item.openString());
    EXPECT_EQ(device->format(), item.format());
    EXPECT_EQ(device->name(), QStringLiteral("Stage cam"));
    EXPECT_FALSE(device->record()->bAlwaysOpen);

    // A videoPath without four parts restores empty specs: the item cannot open.
    pack.setValue(QStringLiteral("videoPath"), QStringLiteral("broken"));
    std::unique_ptr<OvMediaItemBase> broken(OvDeviceMediaItem::makeDeviceItemFromPack(pack));
    EXPECT_EQ(qobject_cast<OvDeviceMediaItem *>(broken.get())->openString(), QStringLiteral("DEVICE:error"));

    OvVideoPlayerLoader::install(&loader);
    RecordingUser user;
    ASSERT_NE(user.createCore(&item, 0), nullptr);
    const int callsBefore = loader.recorder.made[0]->calls.size();
    item.applyDeviceSettings({"Renamed", item.videoSpec(), item.audioSpec(), item.openOptions(), item.format()});
    EXPECT_EQ(item.name(), QStringLiteral("Renamed"));
    EXPECT_EQ(loader.recorder.made[0]->calls.size(), callsBefore); // not closed
    item.applyDeviceSettings({"Renamed", item.videoSpec(), item.audioSpec(), "format_code=Hp30", item.format()});
    EXPECT_EQ(loader.recorder.made[0]->calls.last(), QStringLiteral("Close"));
    EXPECT_TRUE(item.openString().contains(QStringLiteral("format_code=Hp30")));
    user.releaseAll();
    OvVideoPlayerLoader::install(nullptr);
}

TEST_F(DeviceItemTest, OpenedSetsTheSizeAndReadyFailedSetsFailedAndPausedOnlyResizes)
{
    OvVideoPlayerLoader::install(&loader);
    OvDeviceMediaItem item(QStringLiteral("{cap-state}"), "Normal***/dev/video0***Cam", "NULL", kOptions, QString(),
                           false);
    RecordingUser user;
    IOrvaneRenderObject *core = user.createCore(&item, 0);
    ASSERT_NE(core, nullptr);
    loader.recorder.made[0]->videoWidth = 1280;
    loader.recorder.made[0]->videoHeight = 720;
    item.setInitState(IS_Initialising);
    int state = PS_PAUSED;
    item.onCoreStateChanged(core, state);
    EXPECT_EQ(QSize(item.record()->width, item.record()->height), QSize(1280, 720));
    EXPECT_EQ(item.initState(), int(IS_Initialising));
    state = PS_OPEN_FAILED;
    item.onCoreStateChanged(core, state);
    EXPECT_EQ(item.initState(), int(IS_Failed));
    state = PS_OPENED;
    item.onCoreStateChanged(core, state);
    EXPECT_EQ(item.initState(), int(IS_Ready));
    user.releaseAll();
    OvVideoPlayerLoader::install(nullptr);
}
