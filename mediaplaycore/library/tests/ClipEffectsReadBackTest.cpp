// Effects of the player core on a PLAYING clip, drawn by the built library
// and read back from its canvas: the matte keyed on the colour the canvas
// shows of one field makes that field transparent and leaves the other, and
// the cover shows the clip where its mask is opaque (or, reversed, where it
// is transparent), and the mirror flips it wherever it stands among up to
// three other effects. What the effects make transparent shows the stage below:
// a blue still under the whole canvas, so an alpha dropped on the way
// (drawn as opaque black) cannot pass for the dark canvas. The frames of a clip come decoded from YUV in video
// levels, where a still picture's do not, so a clip is what these cases
// play. Each case runs on both render devices: in a child without an X
// display (the software device) and in one on a private Xvfb (OpenGL).
#include "interfaces/IOrvaneEffectInstance.h"
#include "interfaces/IOrvaneFile.h"
#include "interfaces/PlayerTypes.h"

#include "support/OvChildCaseRun.h"
#include "support/OvCoreCanvas.h"
#include "support/OvMediaGenerators.h"
#include "support/OvPlayerCoreLibrary.h"
#include "support/OvWaitUntil.h"
#include "support/OvXvfbChildRun.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace ClipEffectsCases {

constexpr int kCanvasWidth = 640;
constexpr int kCanvasHeight = 360;
constexpr int kClipWidth = 320;
constexpr int kClipHeight = 180;
// Where the clip lies on the canvas.
constexpr int kLeft = 100;
constexpr int kTop = 50;
constexpr int kWaitMs = 15000;

// Whether a child case started the player (and must stop it at the end).
bool g_playerStarted = false;

struct StopPlayerAtExit : ::testing::Environment
{
    void TearDown() override
    {
        if (g_playerStarted)
            OvTest::PlayerCoreLibrary::close();
    }
};
const auto *const g_stopPlayer = ::testing::AddGlobalTestEnvironment(new StopPlayerAtExit);

std::wstring floatText(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%f", value);
    return QString::fromLatin1(text).toStdWString();
}

QString describe(QRgb pixel)
{
    return QColor::fromRgba(pixel).name(QColor::HexArgb);
}

// A clip whose left half is green and right half red, playing on the
// canvas of the real player core over a blue still.
struct ClipOnCanvas : ::testing::Test
{
    void SetUp() override
    {
        QString error;
        player = OvTest::PlayerCoreLibrary::player(&error);
        if (!player)
            GTEST_SKIP() << "no player core: " << qPrintable(error);
        g_playerStarted = true;
        ASSERT_TRUE(dir.isValid());
        const QString clip = dir.filePath(QStringLiteral("halves.mp4"));
        ASSERT_TRUE(MediaTest::makeMedia({"-f", "lavfi", "-i",
                                          QStringLiteral("color=c=red:s=%1x%2:r=25:d=30,"
                                                         "drawbox=x=0:y=0:w=%3:h=%2:color=0x00ff00:t=fill")
                                              .arg(kClipWidth)
                                              .arg(kClipHeight)
                                              .arg(kClipWidth / 2),
                                          "-c:v", "libx264", "-pix_fmt", "yuv420p", clip}));
        const QString still = dir.filePath(QStringLiteral("below.png"));
        QImage blue(kCanvasWidth, kCanvasHeight, QImage::Format_RGB32);
        blue.fill(qRgb(0, 0, 255));
        ASSERT_TRUE(blue.save(still));
        below = openFile(still);
        file = openFile(clip);
        ASSERT_TRUE(below && file);
        canvas = std::make_unique<OvTest::CoreCanvas>(player, kCanvasWidth, kCanvasHeight);
        ASSERT_TRUE(canvas->isMade());
        ASSERT_TRUE(canvas->place(below, OvTest::canvasRect(0, 0, kCanvasWidth, kCanvasHeight),
                                  OvTest::canvasRect(0, 0, kCanvasWidth, kCanvasHeight)));
        ASSERT_TRUE(canvas->place(file, OvTest::canvasRect(0, 0, kClipWidth, kClipHeight),
                                  OvTest::canvasRect(kLeft, kTop, kClipWidth, kClipHeight)));
        ASSERT_EQ(canvas->program()->Play(0), S_OK);
        // The clip as the canvas shows it without effects: what a pick of
        // the screen would give. The still below may show a frame later
        // than the clip on a loaded machine.
        bare = canvasWhen([](const QImage &shown) {
            return qGreen(shown.pixel(at(80, 90))) > 128 && OvTest::nearColour(shown.pixel(10, 10), qRgb(0, 0, 255));
        });
        ASSERT_FALSE(bare.isNull()) << "the clip is drawn";
        background = bare.pixel(10, 10);
        ASSERT_TRUE(OvTest::nearColour(background, qRgb(0, 0, 255))) << "the stage below is not shown: "
                                                                     << qPrintable(describe(background));
    }
    void TearDown() override
    {
        removeEffects();
        if (canvas)
            canvas->program()->Stop(0);
        canvas.reset();
        for (IOrvaneFile *opened : {file, below})
            if (opened) {
                player->RemoveFile(opened);
                opened->Release();
            }
    }
    // A media file of the core, ready to draw; null when it is not.
    IOrvaneFile *openFile(const QString &path)
    {
        IOrvaneFile *opened = nullptr;
        if (player->CreateFile(&opened) != S_OK || !opened)
            return nullptr;
        if (opened->OpenFile(path.toStdWString().c_str()) != S_OK || opened->Open(1) != S_OK
            || !OvTest::turnEventsUntil([&] { return opened->CheckReady() == S_OK; }, kWaitMs)) {
            player->RemoveFile(opened);
            opened->Release();
            return nullptr;
        }
        return opened;
    }
    // A point of the clip on the canvas.
    static QPoint at(int x, int y) { return QPoint(kLeft + x, kTop + y); }
    // The first canvas read back that is ready, or the last one read.
    QImage canvasWhen(const std::function<bool(const QImage &)> &ready)
    {
        QImage shown;
        OvTest::turnEventsUntil(
            [&] {
                shown = canvas->readBack(dir.filePath(QStringLiteral("canvas.png")));
                return !shown.isNull() && ready(shown);
            },
            kWaitMs);
        return shown;
    }
    using Values = std::vector<std::pair<const wchar_t *, const wchar_t *>>;
    // An effect of the core, switched on, on the clip's item; given its
    // values (all of one type) before it joins, so no frame draws it
    // without them.
    IOrvaneEffectInstance *addEffect(const wchar_t *name, const Values &values = {}, int32_t type = 0)
    {
        IOrvaneEffectInstance *effect = nullptr;
        if (FAILED(player->CreateEffectInstance(name, &effect)) || !effect)
            return nullptr;
        for (const auto &[key, value] : values)
            effect->SetParam(key, type, value);
        effects.push_back(effect);
        canvas->item(1)->AddEffect(effect);
        canvas->item(1)->SetEffectEnabled(effect, 1);
        return effect;
    }
    void removeEffects()
    {
        for (IOrvaneEffectInstance *effect : effects) {
            canvas->item(1)->RemoveEffect(effect);
            player->RemoveEffectInstance(effect);
            effect->Release();
        }
        effects.clear();
    }
    // Where the probes disagree with their colours on the canvas, once it
    // agrees or the time is up.
    QString disagreement(const std::vector<std::pair<QPoint, QRgb>> &probes)
    {
        QString wrong;
        canvasWhen([&](const QImage &shown) {
            wrong = disagreementIn(shown, probes);
            return wrong.isEmpty();
        });
        return wrong;
    }
    // The same on the canvas read back now.
    QString disagreementNow(const std::vector<std::pair<QPoint, QRgb>> &probes)
    {
        const QImage shown = canvas->readBack(dir.filePath(QStringLiteral("canvas.png")));
        return shown.isNull() ? QStringLiteral("no canvas read back") : disagreementIn(shown, probes);
    }
    static QString disagreementIn(const QImage &shown, const std::vector<std::pair<QPoint, QRgb>> &probes)
    {
        QString wrong;
        for (const auto &[point, colour] : probes)
            if (!OvTest::nearColour(shown.pixel(point), colour))
                wrong += QStringLiteral("(%1,%2)=%3 not %4 ")
                             .arg(point.x())
                             .arg(point.y())
                             .arg(describe(shown.pixel(point)), describe(colour));
        return wrong;
    }

    IVideoPlayerCOM *player = nullptr;
    IOrvaneFile *file = nullptr;
    IOrvaneFile *below = nullptr;
    QTemporaryDir dir;
    std::unique_ptr<OvTest::CoreCanvas> canvas;
    std::vector<IOrvaneEffectInstance *> effects;
    QImage bare;
    QRgb background = 0;
};

TEST_F(ClipOnCanvas, DISABLED_TheMatteKeyedOnTheShownColourOfAFieldMakesItTransparent)
{
    const QRgb red = bare.pixel(at(240, 90)), green = bare.pixel(at(80, 90));
    ASSERT_GT(qRed(red), 128) << qPrintable(describe(red));
    IOrvaneEffectInstance *matte = addEffect(L"Matte");
    ASSERT_TRUE(matte);
    matte->SetParam(L"r", 0, floatText(qRed(red) / 255.0).c_str());
    matte->SetParam(L"g", 0, floatText(qGreen(red) / 255.0).c_str());
    matte->SetParam(L"b", 0, floatText(qBlue(red) / 255.0).c_str());
    matte->SetParam(L"range", 0, L"0.300000");
    EXPECT_EQ(disagreement({{at(240, 90), background}, {at(280, 40), background}, {at(80, 90), green}}).toStdString(),
              "");
}

// A mask of the clip's size, opaque inside the box of its middle half and
// transparent around it, or the other way round.
std::vector<uint32_t> boxMask(bool opaqueInside)
{
    const uint32_t inside = opaqueInside ? 0xff000000u : 0u;
    std::vector<uint32_t> pixels(size_t(kClipWidth) * kClipHeight, inside ^ 0xff000000u);
    for (int y = kClipHeight / 4; y < kClipHeight * 3 / 4; ++y)
        for (int x = kClipWidth / 4; x < kClipWidth * 3 / 4; ++x)
            pixels[size_t(y) * kClipWidth + x] = inside;
    return pixels;
}

// Each step hands in a mask of the same size anew (as a drag does on every
// move) or flips "reverse"; the canvas follows the last of both.
TEST_F(ClipOnCanvas, DISABLED_TheCoverShowsTheClipWhereItsMaskSaysAndReversedTheRest)
{
    const QRgb red = bare.pixel(at(240, 90)), green = bare.pixel(at(80, 90));
    IOrvaneEffectInstance *cover = addEffect(L"Cover");
    ASSERT_TRUE(cover);
    const QPoint insideGreen = at(120, 90), insideRed = at(200, 90), outsideGreen = at(30, 20),
                 outsideRed = at(290, 160);
    const struct
    {
        bool opaqueInside;
        bool reverse;
        bool showsInside;
    } steps[] = {{true, false, true}, {true, true, false}, {false, true, true}, {true, true, false}};
    for (const auto &step : steps) {
        const std::vector<uint32_t> mask = boxMask(step.opaqueInside);
        const MEMORY_IMAGE_INFO picture{0, int32_t(mask.size() * 4), reinterpret_cast<const uint8_t *>(mask.data()),
                                        kClipWidth, kClipHeight};
        ASSERT_EQ(cover->SetCoverImage(&picture), S_OK);
        cover->SetParam(L"reverse", 1, step.reverse ? L"true" : L"false");
        const QRgb in = step.showsInside ? green : background, out = step.showsInside ? background : green;
        const QRgb inRed = step.showsInside ? red : background, outRed = step.showsInside ? background : red;
        EXPECT_EQ(disagreement({{insideGreen, in}, {insideRed, inRed}, {outsideGreen, out}, {outsideRed, outRed}})
                      .toStdString(),
                  "")
            << "mask opaque " << (step.opaqueInside ? "inside" : "outside") << ", reverse " << step.reverse;
    }
}

// The mirror among other effects, which leave the clip's flat halves as
// they are: each case switches its effects on one after the other, and
// after every one the canvas shows the clip flipped exactly while the
// mirror is among those on. Odd and even counts of passes, the mirror
// first, in the middle and last; removed, the clip shows as it was.
TEST_F(ClipOnCanvas, DISABLED_TheMirrorFlipsTheClipWhereverItStandsAmongOtherEffects)
{
    const QRgb red = bare.pixel(at(240, 90)), green = bare.pixel(at(80, 90));
    ASSERT_GT(qRed(red), 128) << qPrintable(describe(red));
    const struct
    {
        const char *name;
        std::vector<const wchar_t *> effects;
    } cases[] = {
        {"mirror alone", {L"Mirror"}},
        {"mirror first of two", {L"Mirror", L"Blur"}},
        {"mirror last of two", {L"Blur", L"Mirror"}},
        {"mirror first of three", {L"Mirror", L"Blur", L"Adjust_rgb"}},
        {"mirror in the middle of three", {L"Blur", L"Mirror", L"Adjust_rgb"}},
        {"mirror last of three", {L"Blur", L"Adjust_rgb", L"Mirror"}},
        {"mirror first of four", {L"Mirror", L"Blur", L"Adjust_rgb", L"Hsla"}},
        {"mirror in the middle of four", {L"Blur", L"Adjust_rgb", L"Mirror", L"Hsla"}},
        {"mirror last of four", {L"Blur", L"Adjust_rgb", L"Hsla", L"Mirror"}},
    };
    // The values the host's table gives them: the colour adjustments at
    // their defaults change nothing.
    const std::map<std::wstring, Values> values = {
        {L"Mirror", {{L"bx", L"true"}, {L"by", L"false"}}},
        {L"Blur", {{L"sampleSpeed", L"0.500000"}}},
        {L"Adjust_rgb", {{L"r", L"0.000000"}, {L"g", L"0.000000"}, {L"b", L"0.000000"}}},
        {L"Hsla",
         {{L"alpha", L"1.000000"}, {L"bright", L"0.500000"}, {L"saturation", L"0.500000"}, {L"contrast", L"0.500000"}}},
    };
    const QPoint left = at(40, 90), right = at(280, 90), upperLeft = at(100, 30), lowerRight = at(220, 150);
    for (const auto &c : cases) {
        bool mirrored = false;
        IOrvaneEffectInstance *border = addEffect(L"Border");
        ASSERT_TRUE(border);
        canvas->item(1)->SetEffectEnabled(border, 0);
        for (size_t n = 0; n < c.effects.size(); ++n) {
            const std::wstring name = c.effects[n];
            ASSERT_TRUE(addEffect(c.effects[n], values.at(name), name == L"Mirror" ? 1 : 0)) << c.name;
            mirrored = mirrored || name == L"Mirror";
            const QRgb onLeft = mirrored ? red : green, onRight = mirrored ? green : red;
            const std::vector<std::pair<QPoint, QRgb>> probes{
                {left, onLeft}, {right, onRight}, {upperLeft, onLeft}, {lowerRight, onRight}};
            EXPECT_EQ(disagreement(probes).toStdString(), "") << c.name << ", with " << n + 1 << " effects on";
            // And it stays so while the clip plays on: every frame draws the
            // passes again.
            for (int look = 0; look < 2; ++look) {
                OvTest::turnEventsFor(100);
                EXPECT_EQ(disagreementNow(probes).toStdString(), "")
                    << c.name << ", with " << n + 1 << " effects on, look " << look;
            }
        }
        removeEffects();
        EXPECT_EQ(disagreement({{left, green}, {right, red}}).toStdString(), "") << c.name << ", all removed";
    }
}

const QString childCases = QStringLiteral("ClipOnCanvas.DISABLED_*");

TEST(ClipEffects, OnTheSoftwareDevice)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const OvChildCaseResult run = runTestChild(childCases, env);
    EXPECT_TRUE(run.passed) << run.output.toStdString();
}

TEST(ClipEffects, OnOpenGl)
{
    const OvXvfbChildResult run = runChildOnXvfb(childCases, 1280, 720, QProcessEnvironment());
    if (!run.started)
        GTEST_SKIP() << "no Xvfb: " << run.output.toStdString();
    EXPECT_TRUE(run.passed) << run.output.toStdString();
    EXPECT_FALSE(run.output.contains(QStringLiteral("drawing with the software Direct3D device instead")))
        << "the child drew with OpenGL";
}

} // namespace ClipEffectsCases
