// Capture-card listing and format detection over fake cards standing in
// for the DeckLink driver: which cards are listed, their mode texts and
// codes, and what a detection run reports from a notice given on a thread
// of the driver's own, or finds without one.
#include "process/CaptureCards.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <QtEndian>

#include <optional>
#include <thread>

namespace CaptureCardsTest {

using namespace CaptureCard;

struct FakeMode : CaptureDisplayMode
{
    FakeMode(std::uint32_t code, long w, long h, std::int64_t duration, std::int64_t scale, std::uint32_t field = 0)
        : code(code), w(w), h(h), duration(duration), scale(scale), field(field) {}
    std::uint32_t displayMode() const override { return code; }
    long width() const override { return w; }
    long height() const override { return h; }
    void frameRate(std::int64_t *d, std::int64_t *s) const override { *d = duration, *s = scale; }
    std::uint32_t fieldDominance() const override { return field; }
    std::uint32_t code;
    long w, h;
    std::int64_t duration, scale;
    std::uint32_t field;
};

CaptureDisplayModePtr mode(const char (&code)[5], long w, long h, std::int64_t duration, std::int64_t scale,
                           std::uint32_t field = 0)
{
    return std::make_shared<FakeMode>(fourcc(code), w, h, duration, scale, field);
}

struct Notice
{
    std::uint32_t events = 0;
    CaptureDisplayModePtr mode;
    std::uint32_t flags = 0;
};

class FakeCard : public CaptureCardDevice
{
public:
    ~FakeCard() override
    {
        if (driver.joinable())
            driver.join();
        if (callback)
            callback->Release();
    }
    bool displayName(QByteArray *utf8) override { *utf8 = name; return nameReadable; }
    bool hasInput() const override { return input; }
    bool displayModes(QList<CaptureDisplayModePtr> *out) override { *out = modes; return true; }
    bool attributeFlag(std::uint32_t id, bool *value) override { *value = id == attributeDetectsFormat && detects; return true; }
    bool attributeInt(std::uint32_t id, std::int64_t *value) override
    {
        *value = id == attributeInputConnections ? connections : 0;
        return true;
    }
    bool statusInt(std::uint32_t id, std::int64_t *value) override
    {
        if (id == statusBusy)
            *value = busy;
        else if (id == statusDetectedMode && reportedMode)
            *value = reportedMode;
        else
            return false;
        return true;
    }
    bool setCallback(CaptureInputCallback *next) override
    {
        if (next)
            next->AddRef();
        if (callback)
            callback->Release();
        callback = next;
        return true;
    }
    bool enableVideoInput(std::uint32_t m, std::uint32_t pixel, std::uint32_t flags) override
    {
        calls << QStringLiteral("enable %1 %2 %3").arg(fourccText(qbswap(m)), fourccText(qbswap(pixel))).arg(flags);
        return true;
    }
    bool startStreams() override
    {
        calls << QStringLiteral("start");
        if (notice) {
            CaptureInputCallback *target = callback;
            const Notice given = *notice;
            driver = std::thread([target, given] { target->VideoInputFormatChanged(given.events, given.mode, given.flags); });
        }
        return true;
    }
    bool stopStreams() override { calls << QStringLiteral("stop"); return true; }
    bool disableVideoInput() override { calls << QStringLiteral("disable"); return true; }

    QByteArray name;
    bool nameReadable = true;
    bool input = true;
    QList<CaptureDisplayModePtr> modes;
    std::int64_t connections = 1;
    bool detects = true;
    std::int64_t busy = 0;
    std::uint32_t reportedMode = 0;
    std::optional<Notice> notice;
    QStringList calls;
    CaptureInputCallback *callback = nullptr;
    std::thread driver;
};

class FakeDriver : public CaptureCardBackend
{
public:
    bool devices(QList<CaptureCardDevicePtr> *found) const override
    {
        *found = cards;
        return present;
    }
    QList<CaptureCardDevicePtr> cards;
    bool present = true;
};

std::shared_ptr<FakeCard> card(const char *name, QList<CaptureDisplayModePtr> modes, std::int64_t connections = 3)
{
    auto made = std::make_shared<FakeCard>();
    made->name = name;
    made->modes = std::move(modes);
    made->connections = connections;
    return made;
}

class CaptureCards : public ::testing::Test
{
protected:
    void SetUp() override { setCaptureCardBackend(driver); }
    void TearDown() override { setCaptureCardBackend(nullptr); }
    QList<CaptureCardInfo> listed()
    {
        QList<CaptureCardInfo> cards;
        listCaptureCards(cards);
        return cards;
    }
    std::shared_ptr<FakeDriver> driver = std::make_shared<FakeDriver>();
};

TEST(CaptureCardTexts, FourccTextPutsTheLowByteFirst)
{
    EXPECT_EQ(fourccText(std::uint32_t(reversedCode(mode1080p60))), QStringLiteral("Hp60"));
    EXPECT_EQ(fourccText(0), QString());
    EXPECT_EQ(fourccText(0x00003248), QStringLiteral("H2"));
}

TEST_F(CaptureCards, WithoutADriverNothingIsListedOrDetected)
{
    setCaptureCardBackend(nullptr);
    EXPECT_TRUE(listed().isEmpty());
    QString raw = QStringLiteral("kept");
    std::int32_t code = 7;
    detectInputFormat(QStringLiteral("DeckLink Mini Recorder"), raw, code);
    EXPECT_EQ(raw, QStringLiteral("kept"));
    EXPECT_EQ(code, 7);
}

TEST_F(CaptureCards, ModesGiveResolutionAndTruncatedFrameRateTextsButAreToldByCode)
{
    driver->cards = {card("DeckLink Duo", {mode("Hp60", 1920, 1080, 1001, 60000), mode("Hp59", 1920, 1080, 1000, 59000),
                                           mode("Hi50", 1920, 1080, 1000, 25000, fieldUpperFirst),
                                           mode("pal ", 720, 576, 1000, 25000, fieldLowerFirst),
                                           mode("24ps", 1920, 1080, 1000, 24000, fourcc("prog"))},
                          1 | 2 | 32)};
    const QList<CaptureCardInfo> cards = listed();
    ASSERT_EQ(cards.size(), 1);
    const CaptureCardInfo &info = cards.first();
    EXPECT_EQ(info.name, QStringLiteral("DeckLink Duo"));
    QStringList rates;
    for (const CaptureModeInfo &m : info.modes)
        rates << m.frameRate;
    EXPECT_EQ(rates, (QStringList{"59", "59", "25i", "25i", "24"}));
    EXPECT_EQ(info.modes.at(3).resolution, QStringLiteral("720*576"));
    EXPECT_EQ(info.resolutions, (QSet<QString>{"1920*1080", "720*576"})) << "one entry per size";
    EXPECT_EQ(info.frameRates, (QSet<QString>{"59", "25i", "24"}));
    EXPECT_EQ(info.videoInputs, (QSet<QString>{"sdi", "hdmi", "s_video"}));
    EXPECT_EQ(info.rawFormats, (QSet<QString>{"uyvy422", "yuv422p10", "argb", "bgra", "rgb10"}));
    // Two modes share "59": the code tells them apart.
    EXPECT_EQ(fourccText(std::uint32_t(info.modes.at(0).modeCode)), QStringLiteral("Hp60"));
    ASSERT_NE(info.modeByCode(reversedCode(fourcc("Hp59"))), nullptr);
    EXPECT_EQ(info.modeByCode(reversedCode(fourcc("Hp59"))), &info.modes.at(1));
}

TEST_F(CaptureCards, CardsWithoutInputModesOrConnectionsAreLeftOut)
{
    auto noInput = card("Output only", {mode("Hp60", 1920, 1080, 1000, 60000)});
    noInput->input = false;
    driver->cards = {noInput, card("No modes", {}), card("No connections", {mode("Hp60", 1920, 1080, 1000, 60000)}, 64),
                     card("Capture", {mode("Hp60", 1920, 1080, 1000, 60000)})};
    const QList<CaptureCardInfo> cards = listed();
    ASSERT_EQ(cards.size(), 1);
    EXPECT_EQ(cards.first().name, QStringLiteral("Capture"));
    QString raw;
    std::int32_t code = 0;
    noInput->notice = Notice{displayModeChanged, noInput->modes.first(), 0};
    detectInputFormat(QStringLiteral("Output only"), raw, code);
    EXPECT_EQ(code, 0) << "a card without a capture input cannot be detected";
}

TEST_F(CaptureCards, AnUnreadableNameEndsTheWholeEnumeration)
{
    auto broken = card("?", {mode("Hp60", 1920, 1080, 1000, 60000)});
    broken->nameReadable = false;
    driver->cards = {card("Good", {mode("Hp60", 1920, 1080, 1000, 60000)}), broken};
    EXPECT_TRUE(listed().isEmpty());
}

TEST_F(CaptureCards, DetectionTakesTheNoticesModeAndColourSpace)
{
    struct Case { std::uint32_t events; std::uint32_t flags; const char *raw; const char *mode; };
    const Case cases[] = {
        {displayModeChanged | colourSpaceChanged, detectedRgb444, "bgra", "Hp50"},
        {displayModeChanged | colourSpaceChanged, detectedYCbCr422, "uyvy422", "Hp50"},
        {displayModeChanged, detectedRgb444, "uyvy422", "Hp50"},
    };
    for (const Case &c : cases) {
        auto recorder = card("DeckLink Mini Recorder", {mode("Hp60", 1920, 1080, 1000, 60000), mode("Hp50", 1920, 1080, 1000, 50000)});
        recorder->notice = Notice{c.events, recorder->modes.at(1), c.flags};
        driver->cards = {recorder};
        QString raw;
        std::int32_t code = 0;
        detectInputFormat(QStringLiteral("DeckLink Mini Recorder"), raw, code);
        EXPECT_EQ(raw, QLatin1String(c.raw)) << c.events << " " << c.flags;
        EXPECT_EQ(fourccText(std::uint32_t(code)), QLatin1String(c.mode));
        EXPECT_EQ(recorder->calls, (QStringList{"enable Hp60 2vuy 1", "start", "stop", "disable"}));
        driver->cards.clear();
    }
}

TEST_F(CaptureCards, AFieldOnlyNoticeEndsTheWaitWithTheCardsReportedMode)
{
    auto recorder = card("Rec", {mode("Hp60", 1920, 1080, 1000, 60000), mode("Hi50", 1920, 1080, 1000, 25000, fieldUpperFirst)});
    recorder->reportedMode = fourcc("Hi50");
    recorder->notice = Notice{fieldDominanceChanged, nullptr, 0};
    driver->cards = {recorder};
    QString raw;
    std::int32_t code = 0;
    detectInputFormat(QStringLiteral("Rec"), raw, code);
    EXPECT_EQ(fourccText(std::uint32_t(code)), QStringLiteral("Hi50"));
    EXPECT_EQ(raw, QStringLiteral("uyvy422"));
    EXPECT_EQ(recorder->calls.first(), QStringLiteral("enable Hi50 2vuy 1"));
}

TEST_F(CaptureCards, BusyCardsCardsThatCannotDetectAndOtherNamesAreLeftAsTheyWere)
{
    auto busy = card("Busy", {mode("Hp60", 1920, 1080, 1000, 60000)});
    busy->busy = 1;
    auto blind = card("Blind", {mode("Hp60", 1920, 1080, 1000, 60000)});
    blind->detects = false;
    auto silent = card("Silent", {mode("Hp60", 1920, 1080, 1000, 60000)});
    silent->reportedMode = fourcc("zzzz");   // no notice and no mode of that code
    driver->cards = {busy, blind, silent};
    for (const char *name : {"Busy", "Blind", "Silent", "busy", "Nobody"}) {
        QString raw = QStringLiteral("kept");
        std::int32_t code = 5;
        detectInputFormat(QString::fromLatin1(name), raw, code);
        EXPECT_EQ(code, 5) << name;
        EXPECT_EQ(raw, QStringLiteral("kept")) << name;
    }
    EXPECT_TRUE(busy->calls.isEmpty()) << "a card in use is not touched";
    EXPECT_TRUE(blind->calls.isEmpty());
    EXPECT_EQ(silent->calls.size(), 4);
}

} // namespace CaptureCardsTest
