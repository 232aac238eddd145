// The slider panels in the test host on a private Xvfb display with the
// real player core on the software device: a generated 1920 x 1080 still
// clip of flat blocks placed on the stage, and each slider panel's effect
// set through its panel on the program-file page. The mirror's switches
// flip the read-back as ffmpeg's hflip and vflip; the mosaic's block counts
// pixelate it as ffmpeg's pixelize of the same blocks; the clip's margins,
// without stretching, cut it as ffmpeg's crop and pad. Every other panel
// has each of its enabled controls moved in turn: each one changes the
// effect's values, and the read-back is no longer the plain clip.
#include "HostSceneRun.h"

#include "support/OvImageCompare.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <cstdio>
#include <iterator>

namespace SliderPanelsSceneTest {

using namespace HostSceneRun;

constexpr int clipWidth = 1920;
constexpr int clipHeight = 1080;

// One frame of the test pattern in flat 64 x 36 blocks (30 across and
// down; even sizes, so no block shares its chroma with the next), for six
// seconds: a mosaic block of two by two of them is centred where four meet
// and shows their mean, as pixelize does.
bool makeBlockClip(const QString &path)
{
    return MediaTest::makeMediaOnce(
        path, {"-f", "lavfi", "-i", QStringLiteral("testsrc=s=%1x%2:r=25:d=0.04").arg(clipWidth).arg(clipHeight), "-vf",
               "pixelize=w=64:h=36,format=yuv420p,loop=loop=149:size=1:start=0", "-c:v", "libx264", "-preset",
               "ultrafast", "-qp", "0", "-pix_fmt", "yuv420p"});
}

QImage shot(const QString &path)
{
    return QImage(path).convertToFormat(QImage::Format_RGB32);
}

// ffmpeg's filter of a picture the scene captured, kept beside it under the
// name given.
QImage filtered(const QString &picture, const QString &filter, const QString &name)
{
    const QString out = QFileInfo(picture).dir().filePath(name + QStringLiteral("-ffmpeg.png"));
    QFile::remove(out);
    return MediaTest::runMediaFfmpeg({"-i", picture, "-vf", filter, "-pix_fmt", "rgb24", out}) ? shot(out) : QImage();
}

// The panels with nothing to compare with ffmpeg: moved control by control.
const int sweptTypes[] = {18, 17, 16, 14, 25, 29, 24, 11, 12, 20, 15, 13, 23, 21, 27, 31, 9, 26};

TEST(HostSliderPanelsScene, EveryPanelsControlsChangeTheCoresPictureAsTheirEffectSays)
{
    if (!OvXvfbDisplay::isAvailable() || QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        GTEST_SKIP() << "no Xvfb or xdotool";
    QTemporaryDir home;
    const QString clip = home.filePath(QStringLiteral("blocks.mp4"));
    ASSERT_TRUE(makeBlockClip(clip));
    OvXvfbDisplay display;
    QString why;
    ASSERT_TRUE(startSoftwareScene(display, home, QStringLiteral("SliderPanels"), &why)) << qPrintable(why);
    const QString shots = effectShotsFolder() + QStringLiteral("panels-");
    const auto capture = [&shots](const QString &name) {
        return QStringList{"--editor", "capture=" + shots + name + QStringLiteral(".png")};
    };
    QStringList steps{"--product", "SliderPanels", "--project", "create=" + home.filePath(QStringLiteral("panels.y4")),
                      "--editor", "library=" + clip, "--editor",
                      QStringLiteral("place=blocks.mp4|%1|%2").arg(clipWidth).arg(clipHeight)};
    steps << capture(QStringLiteral("plain"));
    // The mirror, dragged from the library: the page then shows the
    // clip's frames, and the later effects' frames join them.
    steps << "--editor" << "dragEffect=3" << "--editor" << "panelSet=3|checkBox_H=1" << capture(QStringLiteral("hflip"))
          << "--editor" << "panelSet=3|checkBox_H=0,checkBox_V=1" << capture(QStringLiteral("vflip")) << "--editor"
          << "removeEffect=3";
    // Fifteen blocks across and down.
    steps << "--editor" << "panelSet=9|spin_ph=15,slider_pv=15" << capture(QStringLiteral("mosaic")) << "--editor"
          << "removeEffect=9";
    // Margins in pixels: top 108, bottom 216, left 480, right 96.
    steps << "--editor" << "panelSet=26|slider_Top=108,slider_Bottom=216,slider_Left=480,slider_Right=96"
          << capture(QStringLiteral("clip")) << "--editor" << "removeEffect=26";
    for (int type : sweptTypes)
        steps << "--editor" << QStringLiteral("panelSweep=%1").arg(type) << capture(QStringLiteral("swept-%1").arg(type))
              << "--editor" << QStringLiteral("removeEffect=%1").arg(type);
    steps << capture(QStringLiteral("after")) << "--editor" << "quit" << "--quit-after" << "400000";
    const QString out = runHost(display, home, steps);
    QFile answers(shots + QStringLiteral("answers.txt"));
    if (answers.open(QIODevice::WriteOnly))
        answers.write(out.toUtf8());
    ASSERT_TRUE(editorAnswer(out, QStringLiteral("dragEffect")).contains(QStringLiteral("3:1"))) << qPrintable(out);

    const QString plainPath = shots + QStringLiteral("plain.png");
    const QImage plain = shot(plainPath);
    ASSERT_EQ(plain.size(), QSize(clipWidth, clipHeight)) << qPrintable(out);
    // The mirror's switches: exactly ffmpeg's flips of the plain read-back.
    EXPECT_TRUE(editorAnswer(out, QStringLiteral("panelSet"), 0).contains(QStringLiteral("bx=true,by=false")))
        << qPrintable(editorAnswer(out, QStringLiteral("panelSet"), 0));
    EXPECT_GE(OvTest::psnr(shot(shots + QStringLiteral("hflip.png")), filtered(plainPath, QStringLiteral("hflip"), QStringLiteral("panels-hflip"))), 45);
    EXPECT_GE(OvTest::psnr(shot(shots + QStringLiteral("vflip.png")), filtered(plainPath, QStringLiteral("vflip"), QStringLiteral("panels-vflip"))), 45);
    // The mosaic: ffmpeg's pixelize of blocks of 128 x 72.
    EXPECT_GE(OvTest::psnr(shot(shots + QStringLiteral("mosaic.png")), filtered(plainPath, QStringLiteral("pixelize=w=128:h=72"), QStringLiteral("panels-mosaic"))),
              35);
    // The clip without stretch: ffmpeg's crop and pad, the margins showing
    // what the canvas shows where nothing is.
    const QImage clipped = shot(shots + QStringLiteral("clip.png"));
    ASSERT_FALSE(clipped.isNull());
    const QString back = clipped.pixelColor(10, 10).name();
    EXPECT_GE(OvTest::psnr(clipped, filtered(plainPath, QStringLiteral("crop=1344:756:480:108,pad=1920:1080:480:108:%1").arg(back),
                                       QStringLiteral("panels-clip"))),
              35);

    for (size_t i = 0; i < std::size(sweptTypes); ++i) {
        const int type = sweptTypes[i];
        const QString swept = editorAnswer(out, QStringLiteral("panelSweep"), int(i));
        EXPECT_TRUE(swept.startsWith(QStringLiteral("moved=")) && !swept.startsWith(QStringLiteral("moved=0 ")))
            << type << ": " << qPrintable(swept);
        EXPECT_TRUE(swept.contains(QStringLiteral(" idle= on "))) << type << " has controls that do nothing: "
                                                                 << qPrintable(swept);
        EXPECT_LT(OvTest::psnr(shot(shots + QStringLiteral("swept-%1.png").arg(type)), plain), 35)
            << type << " leaves the picture as it was: " << qPrintable(swept);
    }
    // Every effect removed, the clip is drawn as it was.
    EXPECT_GE(OvTest::psnr(shot(shots + QStringLiteral("after.png")), plain), 45);
}

class HostSliderPanelShots : public testing::TestWithParam<PicturedCase>
{
};

// Each panel's frame unfolded on the program-file page in the language at
// the screen size, the screen kept as slider-panels-<case>-<type>.png in the
// build's effect pictures to be looked at; no text is cut, no control leaves
// its panel, no panel is wider than the page at either size, and Tab pressed
// on the display walks every control of each panel in row order.
TEST_P(HostSliderPanelShots, EveryPanelIsPicturedWholeAndTabWalksIt)
{
    if (!OvXvfbDisplay::isAvailable() || QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        GTEST_SKIP() << "no Xvfb or xdotool";
    const PicturedCase c = GetParam();
    QTemporaryDir home;
    const QString clip = home.filePath(QStringLiteral("quarter.mp4"));
    ASSERT_TRUE(makeQuarterClip(clip, 2));
    OvXvfbDisplay display;
    ASSERT_TRUE(display.start(c.width, c.height, 24)) << qPrintable(display.lastError());
    const QString product = QStringLiteral("SliderPanelShots");
    QString why;
    ASSERT_TRUE(storeHostSettings(home, product, {"RenderEngine=0", "FPSFixed=true", "FPS=10"}, &why)) << qPrintable(why);
    const QString prefix = effectShotsFolder() + QStringLiteral("slider-panels-%1-").arg(QLatin1String(c.name));
    const QString out = runHost(display, home,
                                {"--product", product, "--project", "create=" + home.filePath(QStringLiteral("shots.y4")),
                                 "--editor", "library=" + clip, "--editor", "place=quarter.mp4|960|540", "--editor",
                                 "panelShots=" + prefix, "--editor", "quit", "--quit-after", "300000"},
                                QString::fromLatin1(c.locale));
    const QString shots = editorAnswer(out, QStringLiteral("panelShots"));
    // The properties column holds the page's narrowest width at either
    // size: no panel makes the page scroll sideways.
    EXPECT_EQ(shots, QStringLiteral("saved=19 missing= cut= outside= untabbed= scrolled=")) << qPrintable(out);
    std::printf("%s panels: %s\n", c.name, qPrintable(shots));
    for (int type : {18, 17, 16, 14, 25, 29, 26, 24, 11, 12, 20, 15, 3, 13, 9, 23, 21, 27, 31})
        EXPECT_EQ(QImage(prefix + QStringLiteral("%1.png").arg(type)).size(), QSize(c.width, c.height)) << type;
}

INSTANTIATE_TEST_SUITE_P(Languages, HostSliderPanelShots,
                         ::testing::Values(PicturedCase{"zh_CN.UTF-8", 1920, 1080, "zh-1920"},
                                           PicturedCase{"en_US.UTF-8", 1920, 1080, "en-1920"},
                                           PicturedCase{"zh_CN.UTF-8", 1024, 768, "zh-1024"},
                                           PicturedCase{"en_US.UTF-8", 1024, 768, "en-1024"}));

} // namespace SliderPanelsSceneTest
