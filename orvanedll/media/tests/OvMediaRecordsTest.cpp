// The media records: their pack keys and order, round trips through the
// pack, its XML form and its data-stream form, the values of missing keys,
// and the colour, font and region texts.
#include "MediaTestSupport.h"

#include "media/OvRecordText.h"
#include "media/st_MediaInfoStru.h"
#include "media/st_ClockMediaStru.h"
#include "media/st_CountDownMediaStru.h"
#include "media/st_SimulateClockMediaStru.h"
#include "media/st_SubtitleMediaStru.h"
#include "media/st_VirtualMediaStru.h"
#include "media/st_WeatherMediaStru.h"
#include "media/E_MediaType.h"
#include "media/OvMediaTypeRegistry.h"

#include <gtest/gtest.h>

#include <functional>

using namespace MediaTest;
using OvRecordText::colorFromText;
using OvRecordText::colorToText;

namespace {

bool sameRegion(const PointRect &a, const PointRect &b)
{
    for (int i = 0; i < 4; ++i)
        if (a.pt[i].x != b.pt[i].x || a.pt[i].y != b.pt[i].y)
            return false;
    return true;
}

st_MediaInfoStru filledRecord()
{
    st_MediaInfoStru record;
    record.resourceid = QStringLiteral("{4f1c2a3b-0000-4000-8000-00000000abcd}");
    record.splitParentId = QStringLiteral("{parent}");
    record.name = QStringLiteral("片头 <intro> & \"cut\"");
    record.path = QStringLiteral("/media/clips/intro.mp4");
    record.type = 0x80;
    record.excp = QStringLiteral("内核打开失败");
    record.width = 3840;
    record.height = 2160;
    record.region = corners({10, 20, 110, 20, 10, 80, 110, 80});
    record.aspect = 1.5f;
    record.videoCodec = QStringLiteral("h264");
    record.audioCodec = QStringLiteral("aac");
    record.size = 5'000'000'000LL;
    record.duration = 7'200'000;
    record.bAlwaysOpen = false;
    record.iVideoNum = 2;
    record.iSoundChannelNum = 6;
    record.interLacedMode = 1;
    record.bHdrToSdr = true;
    return record;
}

void expectPackedFieldsEqual(const st_MediaInfoStru &read, const st_MediaInfoStru &written, const char *form)
{
    EXPECT_EQ(read.resourceid, written.resourceid) << form;
    EXPECT_EQ(read.name, written.name) << form;
    EXPECT_EQ(read.path, written.path) << form;
    EXPECT_EQ(read.type, written.type) << form;
    EXPECT_EQ(read.excp, written.excp) << form;
    EXPECT_EQ(read.width, written.width) << form;
    EXPECT_EQ(read.height, written.height) << form;
    EXPECT_TRUE(sameRegion(read.region, written.region)) << form;
    EXPECT_FLOAT_EQ(read.aspect, written.aspect) << form;
    EXPECT_EQ(read.size, written.size) << form;
    EXPECT_EQ(read.duration, written.duration) << form;
    EXPECT_EQ(read.bAlwaysOpen, written.bAlwaysOpen) << form;
    EXPECT_EQ(read.iVideoNum, written.iVideoNum) << form;
    EXPECT_EQ(read.iSoundChannelNum, written.iSoundChannelNum) << form;
    EXPECT_EQ(read.interLacedMode, written.interLacedMode) << form;
    EXPECT_EQ(read.bHdrToSdr, written.bHdrToSdr) << form;
}

} // namespace

TEST(OvMediaRecords, CommonRecordKeysComeInTheirOrder)
{
    OvDataPack pack;
    filledRecord().pack(pack);
    EXPECT_EQ(keysOf(pack),
              QStringList({"resourceid", "name", "path", "type", "excp", "width", "height", "region", "aspect", "size",
                           "duration", "bAlwaysOpen", "interLacedMode", "iVideoNum", "bHdrToSdr",
                           "iSoundChannelNum"}));
    EXPECT_EQ(pack.childCount(), 0);
    EXPECT_EQ(pack.value("region").toString(), QStringLiteral("10,20,110,20,10,80,110,80"));

    // Keys a pack already holds keep their places; new ones are appended.
    OvDataPack existing;
    existing.setValue("extra", 1);
    existing.setValue("width", 0);
    filledRecord().pack(existing);
    EXPECT_EQ(keysOf(existing).mid(0, 3), QStringList({"extra", "width", "resourceid"}));
    EXPECT_EQ(existing.value("width").toInt(), 3840);
}

TEST(OvMediaRecords, CommonRecordSurvivesEveryStoredForm)
{
    const st_MediaInfoStru written = filledRecord();
    for (const StoredForm &form : storedForms) {
        OvDataPack pack;
        written.pack(pack);
        st_MediaInfoStru read;
        read.splitParentId = QStringLiteral("{kept}");
        read.videoCodec = QStringLiteral("kept");
        read.unpack(form.through(pack));
        expectPackedFieldsEqual(read, written, form.name);
        // Fields without a pack key are left as they were.
        EXPECT_EQ(read.splitParentId, QStringLiteral("{kept}")) << form.name;
        EXPECT_EQ(read.videoCodec, QStringLiteral("kept")) << form.name;
        EXPECT_EQ(read.audioCodec, QStringLiteral("Unknown")) << form.name;
    }
}

TEST(OvMediaRecords, AnEmptyPackGivesEmptyValuesAndANewIdentity)
{
    for (const StoredForm &form : storedForms) {
        st_MediaInfoStru read;
        read.unpack(form.through(OvDataPack()));
        EXPECT_TRUE(read.resourceid.startsWith('{') && read.resourceid.endsWith('}')) << form.name;
        EXPECT_EQ(read.resourceid.size(), 38) << form.name;
        EXPECT_NE(read.resourceid, QStringLiteral("{nullptr_guid}")) << form.name;
        EXPECT_EQ(read.type, 0) << form.name;
        EXPECT_EQ(read.width, 0) << form.name;
        EXPECT_EQ(read.height, 0) << form.name;
        EXPECT_EQ(read.duration, 0) << form.name;
        EXPECT_FALSE(read.bAlwaysOpen) << form.name;
        EXPECT_EQ(read.interLacedMode, 0) << form.name;
        EXPECT_EQ(read.excp, QString()) << form.name;
        EXPECT_EQ(read.aspect, 0.0f) << form.name;
        EXPECT_TRUE(sameRegion(read.region, PointRect{})) << form.name;
    }
    st_MediaInfoStru first, second;
    first.unpack(OvDataPack());
    second.unpack(OvDataPack());
    EXPECT_NE(first.resourceid, second.resourceid);
}

TEST(OvMediaRecords, TextValuesReadByTheVariantRules)
{
    struct Case
    {
        const char *key;
        QString text;
        std::function<void(const st_MediaInfoStru &)> check;
    };
    const Case cases[] = {
        {"bAlwaysOpen", "true", [](const st_MediaInfoStru &r) { EXPECT_TRUE(r.bAlwaysOpen); }},
        {"bAlwaysOpen", "false", [](const st_MediaInfoStru &r) { EXPECT_FALSE(r.bAlwaysOpen); }},
        {"bAlwaysOpen", "0", [](const st_MediaInfoStru &r) { EXPECT_FALSE(r.bAlwaysOpen); }},
        {"bAlwaysOpen", "", [](const st_MediaInfoStru &r) { EXPECT_FALSE(r.bAlwaysOpen); }},
        {"aspect", "1", [](const st_MediaInfoStru &r) { EXPECT_FLOAT_EQ(r.aspect, 1.0f); }},
        {"duration", "90000", [](const st_MediaInfoStru &r) { EXPECT_EQ(r.duration, 90000); }},
        {"size", "6000000000", [](const st_MediaInfoStru &r) { EXPECT_EQ(r.size, 6000000000LL); }},
        {"region", "1.4,2.6,101.5,2,1,52,100.5,52",
         [](const st_MediaInfoStru &r) {
             EXPECT_TRUE(sameRegion(r.region, corners({1, 3, 102, 2, 1, 52, 100, 52})));
         }},
        {"region", "1,2,3,4,5,6,7", [](const st_MediaInfoStru &r) { EXPECT_TRUE(sameRegion(r.region, {})); }},
    };
    for (const Case &c : cases) {
        OvDataPack pack;
        pack.setValue(c.key, c.text);
        st_MediaInfoStru written;
        written.unpack(pack);
        // The region is stored rounded, so read what a save would keep.
        OvDataPack saved;
        written.pack(saved);
        st_MediaInfoStru read;
        read.unpack(throughXml(saved));
        SCOPED_TRACE(std::string(c.key) + "=" + c.text.toStdString());
        c.check(read);
    }
}

TEST(OvMediaRecords, ColourTexts)
{
    struct Case
    {
        QString text;
        QColor colour;
    };
    const Case cases[] = {
        {"255,0,0,128", QColor(255, 0, 0, 128)},
        {"1,2,3", QColor(0, 0, 0, 255)},
        {"", QColor(0, 0, 0, 255)},
        {"10,20,30,40,50", QColor(10, 20, 30, 40)},
        {"256,0,0,255", QColor(0, 0, 0, 255)},
        {"0,-1,0,255", QColor(0, 0, 0, 255)},
        {" 7, 8, 9, 10", QColor(7, 8, 9, 10)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(colorFromText(c.text), c.colour) << c.text.toStdString();
    EXPECT_EQ(colorToText(QColor(1, 2, 3, 4)), QStringLiteral("1,2,3,4"));
    EXPECT_EQ(colorFromText(colorToText(QColor(200, 100, 50, 0))), QColor(200, 100, 50, 0));
}

TEST(OvMediaRecords, FontsSurviveTheirBase64Text)
{
    QFont font(QStringLiteral("DejaVu Serif"), 23);
    font.setWeight(QFont::Bold);
    font.setItalic(true);
    const QFont read = OvRecordText::fontFromText(OvRecordText::fontToText(font));
    EXPECT_EQ(read.family(), font.family());
    EXPECT_EQ(read.pointSize(), 23);
    EXPECT_EQ(read.weight(), int(QFont::Bold));
    EXPECT_TRUE(read.italic());
    // A text that holds no font reads as the default font, not as garbage.
    EXPECT_EQ(OvRecordText::fontFromText(QStringLiteral("not base64 at all")), QFont());
    // Texts read in turn, one of them again, each give their own font.
    const QFont other(QStringLiteral("DejaVu Sans Mono"), 11);
    const QString texts[] = {OvRecordText::fontToText(font), OvRecordText::fontToText(other),
                             OvRecordText::fontToText(font), OvRecordText::fontToText(font), QString()};
    const QFont expected[] = {font, other, font, font, QFont()};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(OvRecordText::fontFromText(texts[i]), expected[i]) << i;
}

TEST(OvMediaRecords, SubtitleRecordKeysAndRoundTrips)
{
    st_SubtitleMediaStru defaults;
    EXPECT_EQ(defaults.font.pointSize(), 40);
    EXPECT_FALSE(defaults.font.italic());
    EXPECT_EQ(defaults.bkColor, QColor(0, 0, 0, 0));
    OvDataPack pack;
    defaults.pack(pack);
    EXPECT_EQ(keysOf(pack).mid(16),
              QStringList({"text", "font", "frontColor", "bkColor", "align", "valign", "displayMode", "fold",
                           "areaWidth", "areaHeight", "isCircleScreen", "foldSize", "scrollSpeed", "scrollDirection",
                           "scrollSpace"}));

    st_SubtitleMediaStru changed;
    changed.text = QStringLiteral("欢迎光临");
    changed.font = QFont(QStringLiteral("DejaVu Sans"), 18, QFont::DemiBold, true);
    changed.frontColor = QColor(1, 2, 3, 4);
    changed.bkColor = QColor(9, 8, 7, 6);
    changed.align = 4;
    changed.valign = 32;
    changed.displayMode = 2;
    changed.areaWidth = 640;
    changed.areaHeight = 80;
    changed.isCircleScreen = true;
    changed.fold = true;
    changed.foldSize = 100;
    changed.scrollSpeed = 5;
    changed.scrollDirection = 1;
    changed.scrollSpace = 30;
    for (const st_SubtitleMediaStru &written : {defaults, changed}) {
        for (const StoredForm &form : storedForms) {
            OvDataPack saved;
            written.pack(saved);
            st_SubtitleMediaStru read;
            read.unpack(form.through(saved));
            expectPackedFieldsEqual(read, written, form.name);
            EXPECT_EQ(read.text, written.text) << form.name;
            EXPECT_EQ(read.font.family(), written.font.family()) << form.name;
            EXPECT_EQ(read.font.pointSize(), written.font.pointSize()) << form.name;
            EXPECT_EQ(read.font.weight(), written.font.weight()) << form.name;
            EXPECT_EQ(read.font.italic(), written.font.italic()) << form.name;
            EXPECT_EQ(read.frontColor, written.frontColor) << form.name;
            EXPECT_EQ(read.bkColor, written.bkColor) << form.name;
            EXPECT_EQ(read.align, written.align) << form.name;
            EXPECT_EQ(read.valign, written.valign) << form.name;
            EXPECT_EQ(read.displayMode, written.displayMode) << form.name;
            EXPECT_EQ(read.areaWidth, written.areaWidth) << form.name;
            EXPECT_EQ(read.areaHeight, written.areaHeight) << form.name;
            EXPECT_EQ(read.isCircleScreen, written.isCircleScreen) << form.name;
            EXPECT_EQ(read.fold, written.fold) << form.name;
            EXPECT_EQ(read.foldSize, written.foldSize) << form.name;
            EXPECT_EQ(read.scrollSpeed, written.scrollSpeed) << form.name;
            EXPECT_EQ(read.scrollDirection, written.scrollDirection) << form.name;
            EXPECT_EQ(read.scrollSpace, written.scrollSpace) << form.name;
        }
    }
}

TEST(OvMediaRecords, SubtitleMissingKeysTakeTheirOwnDefaults)
{
    for (const StoredForm &form : storedForms) {
        st_SubtitleMediaStru read;
        read.unpack(form.through(OvDataPack()));
        EXPECT_EQ(read.foldSize, 8192) << form.name;
        EXPECT_EQ(read.scrollSpeed, 0) << form.name;
        EXPECT_EQ(read.displayMode, 0) << form.name;
        EXPECT_FALSE(read.fold) << form.name;
        EXPECT_EQ(read.bkColor, QColor(0, 0, 0, 255)) << form.name;
        EXPECT_EQ(read.frontColor, QColor(0, 0, 0, 255)) << form.name;
        EXPECT_EQ(read.text, QString()) << form.name;
        EXPECT_EQ(read.align, 0) << form.name;
    }
}

TEST(OvMediaRecords, SimulatedClockLookRoundTripsWithTheStateAsText)
{
    using Info = st_SimulateClockMediaStru::_SimulateClockInfo;
    Info defaults;
    EXPECT_EQ(defaults.state, 11);
    EXPECT_EQ(defaults.font.pointSize(), 40);
    Info changed;
    changed.font = QFont(QStringLiteral("DejaVu Sans Mono"), 12, QFont::Light, true);
    changed.hourHandColor = QColor(1, 1, 1, 1);
    changed.minuteHandColor = QColor(2, 2, 2, 2);
    changed.secondHandColor = QColor(3, 3, 3, 3);
    changed.secondPointColor = QColor(4, 4, 4, 4);
    changed.minutePointColor = QColor(5, 5, 5, 5);
    changed.fixedText = QStringLiteral("上海");
    changed.backColor = QColor(6, 6, 6, 6);
    changed.fontColor = QColor(7, 7, 7, 7);
    changed.state = 0x2d;
    for (const Info &written : {defaults, changed}) {
        for (const StoredForm &form : storedForms) {
            OvDataPack pack;
            written.pack(pack);
            EXPECT_EQ(keysOf(pack),
                      QStringList({"font", "hourHandColor", "minuteHandColor", "secondHandColor", "secondPointColor",
                                   "minutePointColor", "fixedText", "backColor", "fontColor", "state"}));
            EXPECT_EQ(pack.value("state").userType(), int(QMetaType::QString));
            Info read;
            read.unpack(form.through(pack));
            EXPECT_EQ(read.state, written.state) << form.name;
            EXPECT_EQ(read.font.family(), written.font.family()) << form.name;
            EXPECT_EQ(read.font.pointSize(), written.font.pointSize()) << form.name;
            EXPECT_EQ(read.font.italic(), written.font.italic()) << form.name;
            EXPECT_EQ(read.fixedText, written.fixedText) << form.name;
            for (auto colour : {&Info::hourHandColor, &Info::minuteHandColor, &Info::secondHandColor,
                                &Info::secondPointColor, &Info::minutePointColor, &Info::backColor, &Info::fontColor})
                EXPECT_EQ(read.*colour, written.*colour) << form.name;
        }
    }
}

TEST(OvMediaRecords, SimulatedClockFromAnEmptyPackAndIntoAFilledOne)
{
    using Info = st_SimulateClockMediaStru::_SimulateClockInfo;
    Info read;
    read.unpack(OvDataPack());
    for (auto colour : {&Info::hourHandColor, &Info::minuteHandColor, &Info::secondHandColor, &Info::secondPointColor,
                        &Info::minutePointColor, &Info::backColor, &Info::fontColor})
        EXPECT_EQ(read.*colour, QColor(0, 0, 0, 255));
    EXPECT_EQ(read.fixedText, QString());
    EXPECT_EQ(read.state, 0);

    OvDataPack pack;
    pack.setValue("state", "3");
    pack.setValue("other", 1);
    pack.setValue("font", "x");
    Info().pack(pack);
    EXPECT_EQ(keysOf(pack).mid(0, 3), QStringList({"state", "other", "font"}));
    EXPECT_EQ(pack.value("state").toString(), QStringLiteral("11"));
}

TEST(OvMediaRecords, VirtualRecordNamesItsScreenAfterTheCommonKeys)
{
    const std::shared_ptr<st_MediaInfoStru> made = OvMediaTypeRegistry::instance()->emptyRecord(MT_Virtual);
    auto *written = dynamic_cast<st_VirtualMediaStru *>(made.get());
    ASSERT_NE(written, nullptr) << "the record maker of the virtual kind";
    OvDataPack pack;
    written->pack(pack);
    const QStringList keys = keysOf(pack);
    ASSERT_FALSE(keys.isEmpty());
    EXPECT_EQ(keys.last(), QStringLiteral("screenID"));
    EXPECT_EQ(keys.indexOf("screenID"), keys.size() - 1);
    EXPECT_EQ(pack.value("screenID").toString(), QStringLiteral("{nullptr_guid}"));

    written->screenID = QStringLiteral("{5d3a0c11-8c7e-4a55-9b1e-2f6c1d0e7a90}");
    for (const StoredForm &form : storedForms) {
        OvDataPack stored;
        written->pack(stored);
        st_VirtualMediaStru read;
        read.unpack(form.through(stored));
        EXPECT_EQ(read.screenID, written->screenID) << form.name;
        expectPackedFieldsEqual(read, *written, form.name);
    }

    // A pack without the key: an empty screen, not the "none" id.
    OvDataPack without;
    st_MediaInfoStru().pack(without);
    st_VirtualMediaStru read;
    read.unpack(without);
    EXPECT_TRUE(read.screenID.isEmpty());
}

namespace {

QStringList keysInOrder(const OvDataPack &pack)
{
    QStringList keys;
    for (const auto &entry : pack.values())
        keys << entry.key;
    return keys;
}

} // namespace

// The clock, timer and weather records share their text look: each writes
// the look's keys where it always had them, among its own, and reads them
// back; a second pack of what was read is the same bytes as the first.
TEST(OvMediaRecords, TheTextLookOfClockTimerAndWeatherKeepsItsKeysAndRoundTrips)
{
    const QStringList look = {"font", "_color", "_bkgColor", "_iWidth", "_iHeight", "_bMultiLine"};
    struct Case
    {
        const char *name;
        std::function<std::shared_ptr<st_MediaInfoStru>()> make;
        QStringList ownKeys;   // the record's keys in order, the look among them
        QSize defaultSize;
        bool defaultMultiLine;
    };
    const Case cases[] = {
        {"clock", [] { return std::make_shared<st_ClockMediaStru>(); },
         {"_bDate", "_bTime", "_bLunarDate", "_bWeek", "_bHalfDay", "_fmtOfDate", "_fmtOfTime", "_prefixStr", "font",
          "_color", "_bkgColor", "_iWidth", "_iHeight", "_bMultiLine", "_iDayDiff", "_timeDiff", "_bAdvance"},
         {686, 88}, false},
        {"timer", [] { return std::make_shared<st_CountDownMediaStru>(); },
         {"_prefixStr", "font", "_color", "_bkgColor", "_iWidth", "_iHeight", "_bMultiLine", "_bCountDown",
          "_strBeginDate", "_strTargetDate", "_dayStr", "_hourStr", "_minuStr", "_secStr", "_modeIndex", "_bRelative",
          "_bDayShow", "_bHourShow", "_bMinuteShow", "_bSecShow", "_iNum", "_iUnit", "_timingLength", "_endMode"},
         {261, 80}, false},
        {"weather", [] { return std::make_shared<st_WeatherMediaStru>(); },
         {"font", "_color", "_bkgColor", "_iWidth", "_iHeight", "_bMultiLine", "_bPlaceShow", "_bTempShow",
          "_bWindShow", "_bWearShow", "_bPM25Show", "_bHumidityShow", "_strWeather", "_strPlace", "_strTemp",
          "_strWind", "_strPM25", "_strHumidity", "_strWear", "_preTemp", "_preWind", "_preWear", "_prePM25",
          "_preHumidity"},
         {400, 600}, true},
    };
    for (const Case &c : cases) {
        const std::shared_ptr<st_MediaInfoStru> made = c.make();
        auto *text = dynamic_cast<st_TextLookStru *>(made.get());
        ASSERT_NE(text, nullptr) << c.name;
        EXPECT_EQ(QSize(text->_iWidth, text->_iHeight), c.defaultSize) << c.name;
        EXPECT_EQ(text->_bMultiLine, c.defaultMultiLine) << c.name;
        QFont font(QStringLiteral("DejaVu Sans"), 31);
        font.setBold(true);
        text->font = font;
        text->_color = QColor(10, 20, 30, 40);
        text->_bkgColor = QColor(200, 150, 100, 255);
        text->_iWidth = 1234;
        text->_iHeight = 321;
        text->_bMultiLine = !c.defaultMultiLine;

        OvDataPack base;
        made->st_MediaInfoStru::pack(base);
        OvDataPack packed;
        made->pack(packed);
        EXPECT_EQ(keysInOrder(packed), keysInOrder(base) + c.ownKeys) << c.name;
        EXPECT_EQ(packed.value(QStringLiteral("_color")).toString(), colorToText(QColor(10, 20, 30, 40))) << c.name;
        EXPECT_EQ(packed.value(QStringLiteral("_iWidth")).toInt(), 1234) << c.name;

        const std::shared_ptr<st_MediaInfoStru> read = c.make();
        read->unpack(packed);
        auto *readText = dynamic_cast<st_TextLookStru *>(read.get());
        EXPECT_EQ(readText->font, font) << c.name;
        EXPECT_EQ(readText->_color, QColor(10, 20, 30, 40)) << c.name;
        EXPECT_EQ(readText->_bkgColor, QColor(200, 150, 100, 255)) << c.name;
        EXPECT_EQ(QSize(readText->_iWidth, readText->_iHeight), QSize(1234, 321)) << c.name;
        EXPECT_EQ(readText->_bMultiLine, !c.defaultMultiLine) << c.name;
        OvDataPack again;
        read->pack(again);
        EXPECT_EQ(OvDataPack::toByteArray(again), OvDataPack::toByteArray(packed)) << c.name;
        for (const QString &key : look)
            EXPECT_TRUE(packed.contains(key)) << c.name << " " << key.toStdString();
    }
}
