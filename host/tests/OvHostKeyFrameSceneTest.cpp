// Key-frame effects in the test host on a private Xvfb display with the real
// player core, on a time-line program holding one white clip over the black
// canvas: the fade from the cell menu shows the clip at opacity 0, ½ and 1
// at 0, 500 and 1,000 ms; a blur keyed 0 → 100 gives the file's effect the
// line's values at the core's time while the program plays; position, size
// and rotation keyed over a second move, shrink and turn the rectangle the
// core draws halfway at 500 ms and leave the file's placed corners, which the core
// draws again once the kinds are off; the file's
// pack written as a project file holds it and read back gives a file with
// the same "points" for every line, and so does the project saved and
// opened again.
#include "HostSceneRun.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <cstdio>

using namespace HostSceneRun;

namespace KeyFrameScene {

// The number after the label in the answer, or -1000.
double numberAfter(const QString &answer, const QString &label)
{
    const QRegularExpressionMatch match =
        QRegularExpression(QRegularExpression::escape(label) + QStringLiteral(" (-?[0-9.]+)")).match(answer);
    return match.hasMatch() ? match.captured(1).toDouble() : -1000;
}

} // namespace KeyFrameScene

using namespace KeyFrameScene;

TEST(HostKeyFrameScene, AFadeFromTheMenuABlurLineAndTheirPointsThroughASavedFile)
{
    if (!OvXvfbDisplay::isAvailable())
        GTEST_SKIP() << "no Xvfb";
    QTemporaryDir home;
    const QString clip = home.filePath(QStringLiteral("white.mp4"));
    ASSERT_TRUE(MediaTest::makeMedia({"-f", "lavfi", "-i", "color=white:s=640x360:r=25:d=4", "-pix_fmt", "yuv420p", clip}));
    OvXvfbDisplay display;
    ASSERT_TRUE(display.start(1920, 1080, 24)) << qPrintable(display.lastError());
    const QString product = QStringLiteral("KeyFrameScene");
    ASSERT_TRUE(storeHostSettings(home, product, glPaintSettings() << QStringLiteral("SwitchEffLen=1000")));
    const QString project = home.filePath(QStringLiteral("keyframes.y4"));
    const QString filePack = home.filePath(QStringLiteral("file.xml"));
    const QString out = runHost(display, home,
                                {"--product", product, "--project", "create=" + project, "--time-line",
                                 "fade=" + clip + "|" + home.filePath(QStringLiteral("faded")), "--time-line", "blur",
                                 "--time-line", "geometry=" + home.filePath(QStringLiteral("moved")),
                                 "--time-line", "reopen=" + filePack, "--time-line", "projectreopen", "--editor", "quit",
                                 "--quit-after", "200000"});

    const QString faded = answer(out, QStringLiteral("TIMELINE"), QStringLiteral("fade"));
    std::printf("fade: %s\n", qPrintable(faded));
    ASSERT_TRUE(faded.startsWith(QStringLiteral("fade 1000 ms, kinds 2;"))) << qPrintable(out);
    struct At
    {
        int ms;
        double alpha;
    };
    double pictures[3] = {};
    int i = 0;
    for (const At &at : {At{0, 0.0}, At{500, 0.5}, At{1000, 1.0}}) {
        const QString label = QStringLiteral("at %1: item").arg(at.ms);
        EXPECT_NEAR(numberAfter(faded, label), at.alpha, 2.0 / 255) << qPrintable(faded);
        pictures[i++] = numberAfter(faded, QStringLiteral("at %1: item %2 picture").arg(at.ms).arg(numberAfter(faded, label), 0, 'f', 3));
    }
    // White over the canvas's ground: the picture follows the opacity.
    EXPECT_GE(pictures[2], 240) << qPrintable(faded);
    EXPECT_LT(pictures[0], 60) << qPrintable(faded);
    EXPECT_NEAR((pictures[1] - pictures[0]) / (pictures[2] - pictures[0]), 0.5, 0.03) << qPrintable(faded);

    const QString blurred = answer(out, QStringLiteral("TIMELINE"), QStringLiteral("blur"));
    std::printf("blur: %s\n", qPrintable(blurred));
    ASSERT_TRUE(blurred.startsWith(QStringLiteral("blur "))) << qPrintable(out);
    EXPECT_GE(numberAfter(blurred, QStringLiteral("blur")), 10) << "a value at each frame time";
    EXPECT_LE(numberAfter(blurred, QStringLiteral("values")), 10) << qPrintable(blurred);
    EXPECT_GE(numberAfter(blurred, QStringLiteral("to")), 90) << qPrintable(blurred);
    // The line rises 0.1 a millisecond; the value follows on the main
    // thread's key-frame tick, within a frame (40 ms) and that tick, which
    // a loaded machine may hold for another frame: 12 is 120 ms.
    EXPECT_LE(numberAfter(blurred, QStringLiteral("at most")), 12) << qPrintable(blurred);
    EXPECT_TRUE(blurred.endsWith(QStringLiteral("core instance 1"))) << qPrintable(blurred);

    const QString moved = answer(out, QStringLiteral("TIMELINE"), QStringLiteral("geometry"));
    std::printf("geometry: %s\n", qPrintable(moved));
    ASSERT_TRUE(moved.startsWith(QStringLiteral("at 500: core centre"))) << qPrintable(out);
    const QRegularExpressionMatch keyed = QRegularExpression(QStringLiteral("keyed (-?[0-9.]+),(-?[0-9.]+) size ([0-9.]+)x([0-9.]+)")).match(moved);
    ASSERT_TRUE(keyed.hasMatch()) << qPrintable(moved);
    const QRegularExpressionMatch drawn =
        QRegularExpression(QStringLiteral("core centre (-?[0-9.]+),(-?[0-9.]+) angle (-?[0-9.]+) size ([0-9.]+)x([0-9.]+)"))
            .match(moved);
    ASSERT_TRUE(drawn.hasMatch()) << qPrintable(moved);
    EXPECT_NEAR(drawn.captured(1).toDouble(), keyed.captured(1).toDouble(), 0.5) << qPrintable(moved);
    EXPECT_NEAR(drawn.captured(2).toDouble(), keyed.captured(2).toDouble(), 0.5) << qPrintable(moved);
    EXPECT_NEAR(drawn.captured(3).toDouble(), 45, 0.5) << qPrintable(moved);
    EXPECT_NEAR(drawn.captured(4).toDouble(), keyed.captured(3).toDouble(), 0.5) << qPrintable(moved);
    EXPECT_NEAR(drawn.captured(5).toDouble(), keyed.captured(4).toDouble(), 0.5) << qPrintable(moved);
    const QRegularExpressionMatch bright =
        QRegularExpression(QStringLiteral("picture centre (-?[0-9.]+),(-?[0-9.]+)")).match(moved);
    ASSERT_TRUE(bright.hasMatch()) << qPrintable(moved);
    // The clip's white pixels lie about the centre the core was given.
    EXPECT_NEAR(bright.captured(1).toDouble(), keyed.captured(1).toDouble(), 3) << qPrintable(moved);
    EXPECT_NEAR(bright.captured(2).toDouble(), keyed.captured(2).toDouble(), 3) << qPrintable(moved);
    EXPECT_TRUE(moved.endsWith(QStringLiteral("off: core at the record yes, record kept yes"))) << qPrintable(moved);

    const QString reopened = answer(out, QStringLiteral("TIMELINE"), QStringLiteral("reopen"));
    EXPECT_EQ(reopened, QStringLiteral("saved 3 lines, opened 3, equal 3")) << qPrintable(out);
    // The project itself saved, closed and opened again: the time-line
    // program comes back on the stage with the same points on every line.
    const QString reopenedProject = answer(out, QStringLiteral("TIMELINE"), QStringLiteral("projectreopen"));
    std::printf("project reopened: %s\n", qPrintable(reopenedProject));
    EXPECT_EQ(reopenedProject, QStringLiteral("saved 3 lines, opened 3, equal 3 (a time-line program)")) << qPrintable(out);
}
