// The key-frame view in the test host on a private Xvfb display with the
// real player core: a white clip in the main and the inserted program, the
// main file's transparency keyed 0, 50 and 100 at 0, 1 and 2 s. The middle
// point dragged with the display's pointer up to 100 makes the core show
// the clip fully at 1 s; its points copied with Ctrl+C and pasted with
// Ctrl+V onto the inserted program's file fade that clip the same way; a
// clipboard of kind 99 put there by xclip, another process, pastes nothing
// and says why. The view, the point dialog and the settings dialog are kept
// as pictures in both languages at 1920 x 1080 and 1024 x 768.
#include "HostSceneRun.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QStandardPaths>

#include <cstdio>

namespace KeyFrameViewScene {

using namespace HostSceneRun;

QString shotFolder()
{
    const QString folder = OvTest::buildDir() + QStringLiteral("/timeline-shots");
    QDir().mkpath(folder);
    return folder;
}

double numberAfter(const QString &text, const QString &label)
{
    const QRegularExpressionMatch match =
        QRegularExpression(QRegularExpression::escape(label) + QStringLiteral(" ?(-?[0-9.]+)")).match(text);
    return match.hasMatch() ? match.captured(1).toDouble() : -1000;
}

bool toolsPresent()
{
    return OvXvfbDisplay::isAvailable() && !QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()
           && !QStandardPaths::findExecutable(QStringLiteral("xclip")).isEmpty();
}

TEST(HostKeyFrameViewScene, ADraggedPointReachesTheCoreAndCopiedPointsFadeAnotherClip)
{
    if (!toolsPresent())
        GTEST_SKIP() << "no Xvfb, xdotool or xclip";
    QTemporaryDir home;
    const QString clip = home.filePath(QStringLiteral("white.mp4"));
    ASSERT_TRUE(MediaTest::makeMedia({"-f", "lavfi", "-i", "color=white:s=640x360:r=25:d=4", "-pix_fmt", "yuv420p", clip}));
    OvXvfbDisplay display;
    ASSERT_TRUE(display.start(1920, 1080, 24)) << qPrintable(display.lastError());
    const QString product = QStringLiteral("KeyFrameView");
    ASSERT_TRUE(storeHostSettings(home, product, glPaintSettings()));
    const QString out =
        runHost(display, home,
                {"--product", product, "--project", "create=" + home.filePath(QStringLiteral("curves.y4")), "--time-line",
                 "curve=" + clip, "--time-line", "badpoints=" + home.filePath(QStringLiteral("kind99.bin")), "--editor",
                 "quit", "--quit-after", "200000"});
    const QString curve = answer(out, QStringLiteral("TIMELINE"), QStringLiteral("curve"));
    std::printf("curve: %s\n", qPrintable(curve));
    ASSERT_TRUE(curve.startsWith(QStringLiteral("before "))) << qPrintable(out);
    EXPECT_NEAR(numberAfter(curve, QStringLiteral("before")), 0.5, 0.01) << qPrintable(curve);
    EXPECT_NEAR(numberAfter(curve, QStringLiteral("dragged to")), 100, 1) << qPrintable(curve);
    EXPECT_NEAR(numberAfter(curve, QStringLiteral("after")), 1.0, 0.01) << "the core follows the dragged point";
    EXPECT_EQ(numberAfter(curve, QStringLiteral("pasted")), 3) << qPrintable(curve);
    // Both files: 0 at their start, ½ at 500 ms, full from 1 s on.
    for (const auto &[ms, alpha] : {std::pair<int, double>{0, 0.0}, {500, 0.5}, {1000, 1.0}}) {
        const QRegularExpressionMatch pair =
            QRegularExpression(QStringLiteral("%1: ([0-9.]+)/([0-9.]+)").arg(ms)).match(curve);
        ASSERT_TRUE(pair.hasMatch()) << qPrintable(curve);
        EXPECT_NEAR(pair.captured(1).toDouble(), alpha, 0.01) << ms;
        EXPECT_NEAR(pair.captured(2).toDouble(), alpha, 0.01) << ms << ": the pasted clip fades the same way";
    }
    const QString bad = answer(out, QStringLiteral("TIMELINE"), QStringLiteral("badpoints"));
    std::printf("badpoints: %s\n", qPrintable(bad));
    EXPECT_TRUE(bad.contains(QStringLiteral("99"))) << qPrintable(out);
    EXPECT_TRUE(bad.endsWith(QStringLiteral("kinds 1 before, 1 after"))) << qPrintable(bad);
}

TEST(HostKeyFrameViewScene, TheViewAndItsDialogsInBothLanguagesAndSizes)
{
    if (!toolsPresent())
        GTEST_SKIP() << "no Xvfb, xdotool or xclip";
    struct Case
    {
        const char *language;
        const char *locale;
        int width;
        int height;
    };
    for (const Case &c : {Case{"zh", "zh_CN.UTF-8", 1920, 1080}, Case{"en", "en_US.UTF-8", 1920, 1080},
                          Case{"zh", "zh_CN.UTF-8", 1024, 768}, Case{"en", "en_US.UTF-8", 1024, 768}}) {
        QTemporaryDir home;
        const QString clip = home.filePath(QStringLiteral("white.mp4"));
        ASSERT_TRUE(MediaTest::makeMedia({"-f", "lavfi", "-i", "color=white:s=640x360:r=25:d=4", "-pix_fmt", "yuv420p", clip}));
        OvXvfbDisplay display;
        ASSERT_TRUE(display.start(c.width, c.height, 24)) << qPrintable(display.lastError());
        ASSERT_TRUE(storeHostSettings(home, QStringLiteral("KeyFrameShots"), glPaintSettings()));
        const QString prefix =
            QStringLiteral("%1/keyframes-%2-%3x%4").arg(shotFolder(), QLatin1String(c.language)).arg(c.width).arg(c.height);
        const QString out = runHost(display, home,
                                    {"--product", "KeyFrameShots", "--project",
                                     "create=" + home.filePath(QStringLiteral("shots.y4")), "--time-line", "curve=" + clip,
                                     "--time-line", "curveshots=" + prefix, "--editor", "quit", "--quit-after", "200000"},
                                    QString::fromLatin1(c.locale));
        const QString shots = answer(out, QStringLiteral("TIMELINE"), QStringLiteral("curveshots"));
        std::printf("%s %dx%d: %s\n", c.language, c.width, c.height, qPrintable(shots));
        EXPECT_TRUE(shots.startsWith(QStringLiteral("view saved rows 5;"))) << qPrintable(out);
        EXPECT_TRUE(shots.contains(QStringLiteral("point dialog saved"))) << qPrintable(shots);
        EXPECT_TRUE(shots.contains(QStringLiteral("settings dialog saved"))) << qPrintable(shots);
        EXPECT_EQ(numberAfter(shots, QStringLiteral("settings dialog saved ")
                                         + shots.section(QStringLiteral("settings dialog saved "), 1).section(QLatin1Char('x'), 0, 0)
                                         + QStringLiteral("x")),
                  3 * 48 - 26)
            << qPrintable(shots);
        for (const char *part : {"view", "point", "settings"})
            EXPECT_EQ(QImage(prefix + QLatin1Char('-') + QLatin1String(part) + QStringLiteral(".png")).size(),
                      QSize(c.width, c.height))
                << part;
    }
}

} // namespace KeyFrameViewScene
