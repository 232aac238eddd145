// The colour panels in the test host on a private Xvfb display under a
// compositing manager (xcompmgr), with the real player core on the software
// device: the matte dragged with the display's pointer from the media
// library onto a clip that plays over a blue still; a window painted beside
// the work page in the colour the canvas shows of the clip's field; the
// matte panel's pipette clicked with the pointer picks the window's colour
// through the compositor, and the clip's field shows the still below while
// its green half stays;
// the border switched on at its frame and given a width and a colour in its
// panel frames the clip at the pixels they name.
#include "HostSceneRun.h"

#include <QStandardPaths>

#include <gtest/gtest.h>

namespace ColourPickSceneTest {

using namespace HostSceneRun;

constexpr int clipWidth = 640;
constexpr int clipHeight = 360;
const QColor known(250, 120, 10);

// The left half in the known colour, the right half green.
bool makeHalvesClip(const QString &path)
{
    return MediaTest::makeMediaOnce(
        path, {"-f", "lavfi", "-i",
               QStringLiteral("color=c=0x00ff00:s=%1x%2:r=25:d=60,drawbox=x=0:y=0:w=%3:h=%2:color=0x%4:t=fill")
                   .arg(clipWidth)
                   .arg(clipHeight)
                   .arg(clipWidth / 2)
                   .arg(known.name().mid(1)),
               "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p"});
}

bool near(QRgb p, const QColor &colour)
{
    return qAbs(qRed(p) - colour.red()) < 40 && qAbs(qGreen(p) - colour.green()) < 40
           && qAbs(qBlue(p) - colour.blue()) < 40;
}

QString describe(const QImage &picture, const QPoint &at)
{
    return QStringLiteral("(%1,%2)=%3").arg(at.x()).arg(at.y()).arg(picture.pixelColor(at).name());
}

TEST(HostColourPickScene, ThePipettePicksUnderACompositorAndTheMatteAndBorderDrawIt)
{
    for (const char *tool : {"xdotool", "xcompmgr"})
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
            GTEST_SKIP() << "no " << tool << " (scripts/deps.sh installs it)";
    if (!OvXvfbDisplay::isAvailable())
        GTEST_SKIP() << "no Xvfb";
    QTemporaryDir home;
    const QString clip = home.filePath(QStringLiteral("halves.mp4"));
    ASSERT_TRUE(makeHalvesClip(clip));
    const QString below = home.filePath(QStringLiteral("below.png"));
    QImage blue(clipWidth, clipHeight, QImage::Format_RGB32);
    blue.fill(qRgb(0, 0, 255));
    ASSERT_TRUE(blue.save(below));
    OvXvfbDisplay display;
    QString why;
    ASSERT_TRUE(startSoftwareScene(display, home, QStringLiteral("ColourPickScene"), &why)) << qPrintable(why);
    QProcess compositor;
    compositor.setProcessEnvironment(display.environment());
    compositor.start(QStringLiteral("xcompmgr"), QStringList());
    ASSERT_TRUE(compositor.waitForStarted(5000));
    const QString shots = effectShotsFolder();
    const QString keyed = shots + QStringLiteral("pick-keyed.png");
    const QString bordered = shots + QStringLiteral("pick-bordered.png");
    const QString placeAt = QStringLiteral("|%1|%2").arg(clipWidth).arg(clipHeight);
    // The window lies at the top left of the screen, away from the page and
    // its pipette; the pick's point in its middle.
    const QString out = runHost(
        display, home,
        {"--product", "ColourPickScene", "--project", "create=" + home.filePath(QStringLiteral("pick.y4")), "--editor",
         "library=" + below, "--editor", "place=below.png" + placeAt, "--editor", "library=" + clip, "--editor",
         "place=halves.mp4" + placeAt, "--editor", "dragEffect=1", "--editor",
         "paintWindow=shown:160:180|20|20|160|160", "--editor", "pickColour=1|100|100", "--editor", "capture=" + keyed, "--editor",
         "clickFrame=10|enable", "--editor", "borderPanel=#ffff00|10", "--editor", "capture=" + bordered, "--editor",
         "quit", "--quit-after", "200000"});
    compositor.terminate();
    compositor.waitForFinished(5000);
    QFile answers(shots + QStringLiteral("pick-answers.txt"));
    if (answers.open(QIODevice::WriteOnly))
        answers.write(out.toUtf8());

    // The window is painted in the colour the canvas shows of the clip's
    // field; the pick through the compositor gives that very colour, and
    // the matte keys the field on it.
    ASSERT_TRUE(editorAnswer(out, QStringLiteral("dragEffect")).contains(QStringLiteral("1:1"))) << qPrintable(out);
    const QString painted = editorAnswer(out, QStringLiteral("paintWindow"));
    const QColor shown(painted.section(QLatin1Char(' '), 1, 1));
    ASSERT_TRUE(painted.startsWith(QStringLiteral("painted #")) && near(shown.rgb(), known)) << qPrintable(painted);
    const QString picked = editorAnswer(out, QStringLiteral("pickColour"));
    EXPECT_TRUE(picked.startsWith(shown.name() + QLatin1Char(' '))) << qPrintable(picked);
    EXPECT_TRUE(picked.contains(QStringLiteral("r=%1,").arg(QVariant(float(shown.red()) / 255).toString())))
        << qPrintable(picked);
    const QImage keyedShot = QImage(keyed).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(keyedShot.isNull()) << qPrintable(out);
    for (const QPoint &field : {QPoint(80, 90), QPoint(240, 270), QPoint(160, 180)})
        EXPECT_TRUE(near(keyedShot.pixel(field), QColor(0, 0, 255))) << "the keyed field is not the still below: "
                                                                     << qPrintable(describe(keyedShot, field));
    for (const QPoint &green : {QPoint(400, 90), QPoint(560, 270)})
        EXPECT_TRUE(near(keyedShot.pixel(green), QColor(0, 255, 0))) << qPrintable(describe(keyedShot, green));

    // A tenth of the clip's 640 pixel width, 64 pixels on every edge.
    EXPECT_TRUE(editorAnswer(out, QStringLiteral("clickFrame")).contains(QStringLiteral("Border on core")))
        << qPrintable(editorAnswer(out, QStringLiteral("clickFrame")));
    const QString border = editorAnswer(out, QStringLiteral("borderPanel"));
    EXPECT_TRUE(border.startsWith(QStringLiteral("on border=0.1")) && border.contains(QStringLiteral(",color_r=1,color_g=1,color_b=0,")))
        << qPrintable(border);
    const QImage borderShot = QImage(bordered).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(borderShot.isNull()) << qPrintable(out);
    for (const QPoint &edge : {QPoint(32, 180), QPoint(608, 180), QPoint(480, 32), QPoint(480, 328)})
        EXPECT_TRUE(near(borderShot.pixel(edge), QColor(255, 255, 0))) << qPrintable(describe(borderShot, edge));
    EXPECT_TRUE(near(borderShot.pixel(QPoint(480, 180)), QColor(0, 255, 0)))
        << "just inside the frame the clip shows: " << qPrintable(describe(borderShot, QPoint(480, 180)));
    EXPECT_TRUE(near(borderShot.pixel(QPoint(160, 180)), QColor(0, 0, 255)))
        << "the keyed field stays keyed: " << qPrintable(describe(borderShot, QPoint(160, 180)));
}

} // namespace ColourPickSceneTest
