// A new installation of the product in the test host on a private Xvfb
// display: no render engine was ever chosen, so the player starts on the
// engine that draws into X windows, and the work page's stage editor shows
// a generated clip. The editor's area read back from the X server holds the
// clip's frame: its four colour quarters in their places, the size of each
// the same, and the pixels of the frame as ffmpeg decodes it, scaled to the
// area the clip takes.
#include "HostSceneRun.h"

#include <QVector>

#include <gtest/gtest.h>

using namespace HostSceneRun;

namespace {

// A 1920 x 1080 clip of four colour quarters: red, green / blue, yellow;
// six seconds of the one picture, stacked once and repeated, at x264's
// fastest preset (the scene compares with ffmpeg's decoding of the same
// file; stacked on every frame at the default preset it cost 5 CPU-s).
bool makeQuarterClip(const QString &path)
{
    QProcess ffmpeg;
    QStringList arguments{"-loglevel", "error", "-y"};
    for (const char *colour : {"red", "lime", "blue", "yellow"})
        arguments << "-f" << "lavfi" << "-i" << QStringLiteral("color=c=%1:s=960x540:r=25:d=0.04").arg(colour);
    arguments << "-filter_complex" << "[0][1][2][3]xstack=inputs=4:layout=0_0|w0_0|0_h0|w0_h0,loop=loop=149:size=1:start=0"
              << "-c:v" << "libx264" << "-preset" << "ultrafast" << "-pix_fmt" << "yuv420p" << path;
    ffmpeg.start(QStringLiteral("ffmpeg"), arguments);
    return ffmpeg.waitForFinished(120000) && ffmpeg.exitCode() == 0;
}

// The clip's first frame as ffmpeg decodes it.
QImage decodedFrame(const QString &clip, const QString &png)
{
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"), {"-loglevel", "error", "-y", "-i", clip, "-frames:v", "1", png});
    if (!ffmpeg.waitForFinished(60000) || ffmpeg.exitCode() != 0)
        return QImage();
    return QImage(png).convertToFormat(QImage::Format_RGB32);
}

// Where the picture shows a block of pixels within the tolerance of the
// colour: pixels in rows and columns holding at least `run` of them, so
// that small marks of the colour elsewhere (icons, the level bar) count not.
QRect areaOf(const QImage &picture, QRgb colour, int run = 24, int tolerance = 48)
{
    const auto near = [&](QRgb p) {
        return qAbs(qRed(p) - qRed(colour)) <= tolerance && qAbs(qGreen(p) - qGreen(colour)) <= tolerance
            && qAbs(qBlue(p) - qBlue(colour)) <= tolerance;
    };
    QVector<int> rows(picture.height()), columns(picture.width());
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (near(picture.pixel(x, y))) {
                ++rows[y];
                ++columns[x];
            }
    QRect area;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (rows[y] >= run && columns[x] >= run && near(picture.pixel(x, y)))
                area |= QRect(x, y, 1, 1);
    return area;
}

// The mean difference per channel between the shown area and the frame
// scaled to it, a few pixels in from the edges (the clip's border frame).
double meanDifference(const QImage &shown, const QImage &frame)
{
    const QImage scaled = frame.scaled(shown.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const int inset = 6;
    double sum = 0;
    qint64 count = 0;
    for (int y = inset; y < shown.height() - inset; ++y)
        for (int x = inset; x < shown.width() - inset; ++x) {
            const QRgb a = shown.pixel(x, y), b = scaled.pixel(x, y);
            sum += qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) + qAbs(qBlue(a) - qBlue(b));
            count += 3;
        }
    return count ? sum / double(count) : 255.0;
}

TEST(HostDefaultEngineScene, ANewInstallationShowsTheClipInItsStageEditor)
{
    if (!OvXvfbDisplay::isAvailable())
        GTEST_SKIP() << "no Xvfb";
    QTemporaryDir home;
    const QString clip = home.filePath(QStringLiteral("quarters.mp4"));
    ASSERT_TRUE(makeQuarterClip(clip));
    const QImage frame = decodedFrame(clip, home.filePath(QStringLiteral("frame.png")));
    ASSERT_FALSE(frame.isNull());
    OvXvfbDisplay display;
    ASSERT_TRUE(display.start(1920, 1080, 24)) << qPrintable(display.lastError());

    // No setting stored before: the product's first start.
    const QString shot = home.filePath(QStringLiteral("editor.png"));
    const QString out = runHost(display, home,
                                {"--product", "DefaultEngine", "--project",
                                 "create=" + home.filePath(QStringLiteral("project/Quarters")), "--editor",
                                 "outputs=2", "--editor", "clip=" + clip, "--editor", "shot=" + shot, "--editor",
                                 "quit", "--quit-after", "200000"});
    EXPECT_EQ(editorAnswer(out, QStringLiteral("clip")), QStringLiteral("File[quarters.mp4]->Canvas[Canvas_Scene] border"))
        << qPrintable(out);
    const QImage picture = QImage(shot).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(picture.isNull()) << qPrintable(out);
    const QString kept = OvTest::buildDir() + QStringLiteral("/shots/mainwindow");
    QDir().mkpath(kept);
    picture.save(kept + QStringLiteral("/default-engine-editor.png"));

    // Each quarter where the frame has it, all four the same size.
    const QRect red = areaOf(picture, frame.pixel(480, 270));
    const QRect green = areaOf(picture, frame.pixel(1440, 270));
    const QRect blue = areaOf(picture, frame.pixel(480, 810));
    const QRect yellow = areaOf(picture, frame.pixel(1440, 810));
    ASSERT_GT(red.width(), 40) << "the clip's red quarter; the editor showed nothing of the clip";
    for (const QRect &quarter : {green, blue, yellow}) {
        EXPECT_NEAR(quarter.width(), red.width(), 4);
        EXPECT_NEAR(quarter.height(), red.height(), 4);
    }
    EXPECT_NEAR(green.left(), red.right() + 1, 4);
    EXPECT_NEAR(blue.top(), red.bottom() + 1, 4);
    EXPECT_NEAR(yellow.left(), blue.right() + 1, 4);
    EXPECT_NEAR(yellow.top(), green.bottom() + 1, 4);

    // The shown area against the decoded frame scaled to it.
    const QRect shownClip = red | green | blue | yellow;
    EXPECT_LT(meanDifference(picture.copy(shownClip), frame), 12.0) << "clip at " << shownClip.x() << ","
                                                                  << shownClip.y() << " " << shownClip.width()
                                                                  << "x" << shownClip.height();
}

} // namespace
