// The capture device page over a made-up machine: the lists each device and
// card offers, the frame rate offered from a device's first format, the
// option texts and source texts of every kind of choice, the card's
// resolution and frame-rate cascade, an edited item's record, and the item
// whose device is gone.
#include "CreationTestSupport.h"

#include "features/creation/OvAddCaptureMediaDlg.h"
#include "media/OvCaptureDevices.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace CaptureMediaDlgTest {

using CreationTest::MadeUpSources;

QComboBox *box(QWidget *page, const char *name)
{
    return page->findChild<QComboBox *>(QLatin1String(name));
}

QStringList items(QComboBox *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts.append(list->itemText(i));
    return texts;
}

QLineEdit *nameEdit(QWidget *page)
{
    return page->findChild<QLineEdit *>(QStringLiteral("editName"));
}

const QString dflt = QStringLiteral("默认");
const QString none = QStringLiteral("空");

TEST(OvAddCaptureMediaDlg, EachDeviceAndCardOffersItsOwnFormats)
{
    MadeUpSources sources;
    OvAddCaptureMediaDlg page;
    EXPECT_EQ(items(box(&page, "cmbDevice")), (QStringList{"USB Cam", "Grabber", "DeckLink Mini"}));
    EXPECT_EQ(page.size(), QSize(434, 234));
    const struct
    {
        int device;
        QStringList inputs, colours, resolutions, rates, audio;
    } cases[] = {
        {0, {dflt}, {dflt}, {dflt, "1920*1080", "1280*720", "640*480"}, {dflt, "30"}, {none, "Line In", "Mic"}},
        {1, {dflt}, {dflt}, {dflt}, {dflt}, {none, "Line In", "Mic"}},
        {2, {"sdi", "hdmi"}, {dflt, "uyvy422", "yuv422p10", "argb", "bgra", "rgb10"}, {dflt, "1920*1080", "1280*720"},
         {dflt, "25", "50i", "60"}, {none, "DeckLink Mini"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.device);
        box(&page, "cmbDevice")->setCurrentIndex(-1);
        nameEdit(&page)->setText(QStringLiteral("typed before"));
        box(&page, "cmbDevice")->setCurrentIndex(c.device);
        EXPECT_EQ(items(box(&page, "cmbInput")), c.inputs);
        EXPECT_EQ(items(box(&page, "cmbColor")), c.colours);
        EXPECT_EQ(items(box(&page, "cmbResolusion")), c.resolutions);
        EXPECT_EQ(items(box(&page, "cmbFPS")), c.rates);
        EXPECT_EQ(items(box(&page, "cmbAudio")), c.audio);
        EXPECT_EQ(nameEdit(&page)->text(), box(&page, "cmbDevice")->currentText()) << "the device's name replaces it";
    }
}

// Only the first (largest) format's rate is offered, and only below 100.
TEST(OvAddCaptureMediaDlg, TheFrameRateOfferedIsTheFirstFormatsBelowAHundred)
{
    const struct
    {
        qint32 firstInterval;
        QStringList rates;
    } cases[] = {
        {333333, {dflt, "30"}}, {400000, {dflt, "25"}}, {100000, {dflt}}, {50000, {dflt}}, {0, {dflt}},
        {1000000, {dflt, "10"}},
    };
    for (const auto &c : cases) {
        MadeUpSources sources;
        sources.videos[0].modes[0].frameInterval = c.firstInterval;
        OvAddCaptureMediaDlg page;
        EXPECT_EQ(items(box(&page, "cmbFPS")), c.rates) << c.firstInterval;
    }
}

TEST(OvAddCaptureMediaDlg, TheChoiceGivesTheSourceTextsOptionsAndSettings)
{
    struct Case
    {
        const char *what;
        int device;
        QString input, colour, resolution, rate;
        int audio;
        QString detectedColour;
        qint32 detectedCode;
        QString video, audioText, options, settings;
        int detections;
    };
    const QString cam = QStringLiteral("Normal***/dev/video0***USB Cam");
    const QString card = QStringLiteral("BlackMagic***DeckLink Mini***");
    const Case cases[] = {
        {"device, all default", 0, dflt, dflt, dflt, dflt, 0, {}, 0, cam, "NULL", "video_size=&pixel_format=&framerate=",
         "默认,默认,默认,默认", 0},
        {"device with a size and sound", 0, dflt, dflt, "1280*720", "30", 2, {}, 0, cam, "Normal***hw:2,0***Mic",
         "video_size=1280*720&pixel_format=&framerate=30", "默认,默认,1280*720,30", 0},
        {"device of no formats", 1, dflt, dflt, dflt, dflt, 1, {}, 0, "Normal***/dev/video2***Grabber",
         "Normal***hw:1,0***Line In", "video_size=&pixel_format=&framerate=", "默认,默认,默认,默认", 0},
        {"card, explicit mode", 2, "hdmi", "bgra", "1280*720", "60", 0, {}, 0, card, "NULL",
         "format_code=hp60&video_input=hdmi&raw_format=bgra", "hdmi,bgra,1280*720,60", 0},
        {"card, explicit mode, colour left", 2, "sdi", dflt, "1920*1080", "50i", 1, {}, 0, card, card,
         "format_code=Hi50&video_input=sdi&raw_format=默认", "sdi,默认,1920*1080,50i", 0},
        {"card, detected 8-bit YUV", 2, "sdi", dflt, dflt, dflt, 0, "uyvy422", MadeUpSources::code("Hp25"), card, "NULL",
         "format_code=Hp25&video_input=sdi&raw_format=uyvy422", "sdi,默认,默认,默认", 1},
        {"card, detection failed", 2, "sdi", dflt, dflt, dflt, 0, "bgra", 0, card, "NULL",
         "format_code=&video_input=sdi&raw_format=bgra", "sdi,默认,默认,默认", 1},
        {"card, colour chosen over the detected", 2, "hdmi", "argb", dflt, dflt, 0, "uyvy422", -1, card, "NULL",
         "format_code=unKnown&video_input=hdmi&raw_format=argb", "hdmi,argb,默认,默认", 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        MadeUpSources sources;
        sources.detectedColour = c.detectedColour;
        sources.detectedCode = c.detectedCode;
        OvAddCaptureMediaDlg page;
        box(&page, "cmbDevice")->setCurrentIndex(c.device);
        box(&page, "cmbInput")->setCurrentText(c.input);
        box(&page, "cmbColor")->setCurrentText(c.colour);
        box(&page, "cmbResolusion")->setCurrentText(c.resolution);
        box(&page, "cmbFPS")->setCurrentText(c.rate);
        box(&page, "cmbAudio")->setCurrentIndex(c.audio);
        ASSERT_TRUE(page.onOk());
        QStringList texts;
        page.getParam(&texts);
        EXPECT_EQ(texts, (QStringList{box(&page, "cmbDevice")->currentText(), c.video, c.audioText, c.options, c.settings}));
        EXPECT_EQ(sources.detections, c.detections) << "the card is asked only when every format is left to it";
    }
}

TEST(OvAddCaptureMediaDlg, ACardsResolutionAndFrameRateFollowEachOther)
{
    MadeUpSources sources;
    OvAddCaptureMediaDlg page;
    box(&page, "cmbDevice")->setCurrentIndex(2);
    QComboBox *sizes = box(&page, "cmbResolusion");
    QComboBox *rates = box(&page, "cmbFPS");
    const struct
    {
        QComboBox *chosen;
        QString text;
        QString size, rate;
    } steps[] = {
        {rates, "60", "1280*720", "60"},            // only 1280*720 runs at 60
        {rates, "25", "1920*1080", "25"},           // the first size (in mode order) that has 25
        {rates, "50i", "1920*1080", "50i"},         // the size has it: it stays
        {sizes, "1280*720", "1280*720", "60"},
        {sizes, dflt, dflt, dflt},
        {rates, "25", "1920*1080", "25"},
        {rates, dflt, dflt, dflt},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.text.toStdString());
        step.chosen->setCurrentText(step.text);
        EXPECT_EQ(sizes->currentText(), step.size);
        EXPECT_EQ(rates->currentText(), step.rate);
    }
    // On a camera only "默认" carries over.
    box(&page, "cmbDevice")->setCurrentIndex(0);
    sizes->setCurrentText(QStringLiteral("640*480"));
    rates->setCurrentText(QStringLiteral("30"));
    EXPECT_EQ(sizes->currentText(), QStringLiteral("640*480"));
    rates->setCurrentText(dflt);
    EXPECT_EQ(sizes->currentText(), dflt);
}

TEST(OvAddCaptureMediaDlg, ABlankNameGivesTheDevicesAndATypedOneStaysAsTyped)
{
    MadeUpSources sources;
    OvAddCaptureMediaDlg page;
    const struct
    {
        QString typed, name;
    } cases[] = {{"   ", "USB Cam"}, {"", "USB Cam"}, {"  Stage cam  ", "  Stage cam  "}};
    for (const auto &c : cases) {
        nameEdit(&page)->setText(c.typed);
        EXPECT_EQ(page.result().name, c.name) << c.typed.toStdString();
    }
}

TEST(OvAddCaptureMediaDlg, AnEditedItemOpensOnItsDeviceAndFormats)
{
    MadeUpSources sources;
    const struct
    {
        const char *what;
        QStringList ids;
        QString settings;
        int device;
        QString input, colour, resolution, rate, audio;
    } cases[] = {
        {"camera", {"Normal", "/dev/video0", "hw:2,0"}, "默认,默认,1280*720,30", 0, dflt, dflt, "1280*720", "30", "Mic"},
        {"camera, no sound", {"Normal", "/dev/video2", "NULL"}, "默认,默认,默认,默认", 1, dflt, dflt, dflt, dflt, none},
        {"settings of three parts are left", {"Normal", "/dev/video0", "hw:1,0"}, "默认,1280*720,30", 0, dflt, dflt, dflt,
         dflt, "Line In"},
        {"unknown settings texts are left", {"Normal", "/dev/video0", "NULL"}, "默认,默认,999*9,7", 0, dflt, dflt, dflt, dflt,
         none},
        {"card", {"BlackMagic", "DeckLink Mini", "DeckLink Mini"}, "hdmi,bgra,1280*720,60", 2, "hdmi", "bgra",
         "1280*720", "60", "DeckLink Mini"},
        {"card without sound", {"BlackMagic", "DeckLink Mini", "NULL"}, "sdi,默认,默认,默认", 2, "sdi", dflt, dflt, dflt,
         none},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        OvAddCaptureMediaDlg page;
        QVariantList record{1, QStringLiteral("Kept name"), c.settings, c.ids};
        page.setParam(&record);
        EXPECT_EQ(box(&page, "cmbDevice")->currentIndex(), c.device);
        EXPECT_FALSE(box(&page, "cmbDevice")->isEnabled()) << "an item keeps its device";
        EXPECT_EQ(nameEdit(&page)->text(), QStringLiteral("Kept name"));
        EXPECT_EQ(box(&page, "cmbInput")->currentText(), c.input);
        EXPECT_EQ(box(&page, "cmbColor")->currentText(), c.colour);
        EXPECT_EQ(box(&page, "cmbResolusion")->currentText(), c.resolution);
        EXPECT_EQ(box(&page, "cmbFPS")->currentText(), c.rate);
        EXPECT_EQ(box(&page, "cmbAudio")->currentText(), c.audio);
    }
    // Another mode changes nothing.
    OvAddCaptureMediaDlg page;
    QVariantList other{2, QStringLiteral("x"), QStringLiteral("a,b,c,d"), QStringList{"Normal", "/dev/video2", "NULL"}};
    page.setParam(&other);
    EXPECT_TRUE(box(&page, "cmbDevice")->isEnabled());
    EXPECT_EQ(box(&page, "cmbDevice")->currentIndex(), 0);
}

// Before, OK on such an item built its result from a device entry that was
// not there.
TEST(OvAddCaptureMediaDlg, AnItemWhoseDeviceIsGoneCannotBeConfirmedAndGivesNothing)
{
    MadeUpSources sources;
    for (const QStringList &ids : {QStringList{"Normal", "/dev/video9", "NULL"},
                                   QStringList{"BlackMagic", "Gone Card", "NULL"}, QStringList{"Other", "x", "y"}}) {
        SCOPED_TRACE(ids.join(QLatin1Char(',')).toStdString());
        OvAddCaptureMediaDlg page;
        QVariantList record{1, QStringLiteral("Old camera"), QStringLiteral("默认,默认,默认,默认"), ids};
        page.setParam(&record);
        EXPECT_EQ(box(&page, "cmbDevice")->currentIndex(), -1);
        EXPECT_FALSE(box(&page, "cmbDevice")->isEnabled());
        QStringList shown;
        OvDialogAutoAnswer answers;
        answers.run(CreationTest::noteTexts(&shown));
        EXPECT_FALSE(page.onOk());
        EXPECT_EQ(answers.answered(), 1);
        EXPECT_TRUE(shown.contains(QStringLiteral("该采集设备未连接，无法修改！"))) << shown.join('|').toStdString();
        QStringList result{QStringLiteral("untouched")};
        page.getParam(&result);
        EXPECT_EQ(result, QStringList{QStringLiteral("untouched")});
    }
}

TEST(OvAddCaptureMediaDlg, OptionValuesAreEncodedAndSeparatorsInNamesRefused)
{
    MadeUpSources sources;
    sources.cardList[0].inputs = QStringList{QStringLiteral("sdi&raw_format=rgb10%")};
    sources.videos[1].friendlyName = QStringLiteral("Cam***Bad");
    OvAddCaptureMediaDlg page;
    box(&page, "cmbDevice")->setCurrentIndex(2);
    box(&page, "cmbResolusion")->setCurrentText(QStringLiteral("1280*720"));
    EXPECT_EQ(page.result().options, QStringLiteral("format_code=hp60&video_input=sdi%26raw_format%3Drgb10%25&raw_format=默认"));

    box(&page, "cmbDevice")->setCurrentIndex(1);
    QStringList shown;
    OvDialogAutoAnswer answers;
    answers.run(CreationTest::noteTexts(&shown));
    EXPECT_FALSE(page.onOk());
    EXPECT_EQ(answers.answered(), 1);
    EXPECT_TRUE(shown.join('|').contains(QStringLiteral("含有“***”"))) << shown.join('|').toStdString();
}

TEST(OvAddCaptureMediaDlg, ADeviceWithoutSettingsPagesSaysSo)
{
    MadeUpSources sources;
    OvAddCaptureMediaDlg page;
    QStringList shown;
    OvDialogAutoAnswer answers;
    answers.run(CreationTest::noteTexts(&shown));
    page.findChild<QPushButton *>(QStringLiteral("btn_Sett"))->click();
    EXPECT_EQ(sources.configured, QStringLiteral("USB Cam"));
    EXPECT_TRUE(shown.contains(QStringLiteral("该采集卡不支持参数设置!"))) << shown.join('|').toStdString();
}

// The product's own lists: the capture items' devices, no card, and
// "not supported" for a device's settings.
TEST(OvAddCaptureMediaDlg, WithoutDeviceLinkageTheListsAreTheCaptureItemsDevices)
{
    OvCaptureSourceLists own;
    EXPECT_TRUE(own.cards().isEmpty());
    EXPECT_NE(own.configureDevice(QStringLiteral("no such camera"), nullptr), 0);
    QString colour = QStringLiteral("kept");
    qint32 code = 7;
    own.detectCardFormat(QStringLiteral("any"), colour, code);
    EXPECT_EQ(colour, QStringLiteral("kept"));
    EXPECT_EQ(code, 7);
    const struct
    {
        quint32 code;
        const char *text;
    } codes[] = {{0, ""}, {MadeUpSources::code("Hp25"), "Hp25"}, {0x00003031u, "10"}, {0x41004242u, "BB"}};
    for (const auto &c : codes)
        EXPECT_EQ(CaptureLists::fourccText(c.code), QLatin1String(c.text)) << c.code;
}

// The machine's device lists as the capture items and the page read them:
// one camera whose record holds two frame sizes, one the records miss.
struct ListedCameras : OvCaptureDevices
{
    QList<OvCaptureDevice> videoDevices() const override
    {
        return {{QStringLiteral("USB Cam"), QStringLiteral("/dev/video0")},
                {QStringLiteral("Gone"), QStringLiteral("/dev/video9")}};
    }
    QList<VideoCaptureDevice> videoCaptureDevices() const override
    {
        VideoCaptureDevice camera;
        camera.friendlyName = QStringLiteral("USB Cam");
        camera.displayName = QStringLiteral("/dev/video0");
        camera.formatCount = 2;
        camera.formats[0] = {1920, 1080, 333333};
        camera.formats[1] = {640, 480, 400000};
        return {camera};
    }
    QList<CaptureCardInfo> captureCards() const override
    {
        CaptureCardInfo card;
        card.name = QStringLiteral("DeckLink Mini");
        card.videoInputs = {QStringLiteral("sdi"), QStringLiteral("hdmi")};
        card.modes = {{QStringLiteral("1920*1080"), QStringLiteral("25"), 7}};
        return {card};
    }
};

TEST(OvAddCaptureMediaDlg, DevicesFrameSizesAndCardsComeFromTheDeviceLists)
{
    ListedCameras cameras;
    OvCaptureDevices::install(&cameras);
    const QList<CaptureLists::VideoDevice> devices = OvCaptureSourceLists().videoDevices();
    const QList<CaptureLists::Card> cards = OvCaptureSourceLists().cards();
    OvCaptureDevices::install(nullptr);
    ASSERT_EQ(cards.size(), 1);
    EXPECT_EQ(cards[0].inputs, (QStringList{QStringLiteral("hdmi"), QStringLiteral("sdi")}));
    ASSERT_EQ(cards[0].modes.size(), 1);
    EXPECT_EQ(cards[0].modes[0].modeCode, 7);
    ASSERT_EQ(devices.size(), 2);
    EXPECT_EQ(devices[0].displayName, QStringLiteral("/dev/video0"));
    ASSERT_EQ(devices[0].modes.size(), 2);
    EXPECT_EQ(devices[0].modes[0].width, 1920);
    EXPECT_EQ(devices[0].modes[1].height, 480);
    EXPECT_EQ(devices[0].modes[1].frameInterval, 400000);
    EXPECT_TRUE(devices[1].modes.isEmpty()) << "a device the records miss offers no size";
}

} // namespace CaptureMediaDlgTest
