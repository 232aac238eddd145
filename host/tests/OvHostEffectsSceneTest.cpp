// Effects in the test host on a private Xvfb display with the real player
// core: the library's effect group lists the host's rows in their order; a
// generated 1280 x 720 clip placed through the facade over a blue still
// (the stage below) and mirrored through the effect commands reads back as
// ffmpeg's hflip of the same frame; a drawn triangle as its cover keeps the
// playing clip inside and shows the stage below outside; the project saved
// and opened again hands the core the same effects, which draw the same
// picture; with the mirror set back, a matte keyed on the colour the canvas
// shows of the clip's flat field lets the stage below show through that
// field and nowhere else. The blur item dragged with the
// display's pointer from the media library panel onto the clip lands on
// it: the page shows its frame and the core draws the clip blurred; the
// frame's switch, clicked with the pointer, takes the blur off and puts it
// back, and its delete button removes it. The scenes draw on the software
// Direct3D device: GlPaint has no mirror program.
#include "HostSceneRun.h"

#include "OvHostEffectTable.h"

#include "support/OvImageCompare.h"

#include <QFile>
#include <QPainterPath>
#include <QPolygonF>
#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

using namespace HostSceneRun;

constexpr int clipWidth = 1280;
constexpr int clipHeight = 720;

// The field of one flat colour the matte keys, in the middle below the
// triangle's top (symmetric, so the mirror leaves it where it is).
const QRect keyField(560, 470, 160, 140);

// One still frame of the test pattern (asymmetric left to right) with the
// key field drawn on it, for six seconds: every frame the core shows is the
// one ffmpeg flips.
bool makeStillClip(const QString &path)
{
    return MediaTest::makeMediaOnce(
        path, {"-f", "lavfi", "-i", QStringLiteral("testsrc=s=%1x%2:r=25:d=0.04").arg(clipWidth).arg(clipHeight), "-vf",
               QStringLiteral("drawbox=x=%1:y=%2:w=%3:h=%4:color=0x308060:t=fill,format=yuv420p,"
                              "loop=loop=149:size=1:start=0")
                   .arg(keyField.x())
                   .arg(keyField.y())
                   .arg(keyField.width())
                   .arg(keyField.height()),
               "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p"});
}

// The stage below the clip: a blue still of the clip's size.
QString makeStageBelow(const QTemporaryDir &home)
{
    QImage blue(clipWidth, clipHeight, QImage::Format_RGB32);
    blue.fill(qRgb(0, 0, 255));
    const QString path = home.filePath(QStringLiteral("below.png"));
    return blue.save(path) ? path : QString();
}

bool isStageBelow(QRgb p)
{
    return qRed(p) < 24 && qGreen(p) < 24 && qBlue(p) > 230;
}

bool nearPixel(QRgb p, QRgb q)
{
    return qAbs(qRed(p) - qRed(q)) < 40 && qAbs(qGreen(p) - qGreen(q)) < 40 && qAbs(qBlue(p) - qBlue(q)) < 40;
}

QImage ffmpegFrame(const QString &clip, const QString &png, const QString &filter)
{
    QStringList arguments{"-i", clip, "-frames:v", "1"};
    if (!filter.isEmpty())
        arguments << "-vf" << filter;
    arguments << "-pix_fmt" << "rgb24" << png;
    return MediaTest::runMediaFfmpeg(arguments) ? QImage(png).convertToFormat(QImage::Format_RGB32) : QImage();
}

QString expectedGroup()
{
    QStringList rows;
    for (const OvEffectTypeEntry &row : OvHostEffectTable::rows())
        rows.append(QStringLiteral("%1:%2").arg(row.type).arg(row.name));
    return QStringLiteral("rows=%1 %2").arg(rows.size()).arg(rows.join(QLatin1Char(',')));
}

// The triangle of the mask editor's 1920 x 1080 space, symmetric about the
// middle (so the mirror leaves it where it is), at the clip's size.
const char *const triangle = "960_100,1800_1000,120_1000";
// The triangle on the clip, and the band three pixels either side of its
// edges, where a probe tells nothing.
struct TriangleOnClip
{
    TriangleOnClip()
    {
        const double sx = clipWidth / 1920.0, sy = clipHeight / 1080.0;
        inside.addPolygon(
            QPolygonF({QPointF(960 * sx, 100 * sy), QPointF(1800 * sx, 1000 * sy), QPointF(120 * sx, 1000 * sy)}));
        inside.closeSubpath();
        QPainterPathStroker stroker;
        stroker.setWidth(6);
        edge = stroker.createStroke(inside);
    }
    QPainterPath inside, edge;
};

struct CoverCount
{
    int inside = 0, insideLikeReference = 0, outside = 0, outsideBelow = 0;
};

// Pixels more than three from the triangle's edges: inside, those like the
// reference; outside, those of the stage below.
CoverCount countCover(const QImage &picture, const QImage &reference)
{
    CoverCount count;
    const TriangleOnClip shape;
    for (int y = 0; y < picture.height(); y += 2)
        for (int x = 0; x < picture.width(); x += 2) {
            const QPointF at(x + 0.5, y + 0.5);
            if (shape.edge.contains(at))
                continue;
            const QRgb p = picture.pixel(x, y);
            if (shape.inside.contains(at)) {
                ++count.inside;
                count.insideLikeReference += nearPixel(p, reference.pixel(x, y));
            } else {
                ++count.outside;
                count.outsideBelow += isStageBelow(p);
            }
        }
    return count;
}

struct MatteCount
{
    int field = 0, fieldBelow = 0, rest = 0, restAsCovered = 0;
};

// Pixels more than six from the key field's edges and three from the
// triangle's, inside the triangle: in the field, those of the stage below;
// elsewhere, those as the covered picture showed them.
MatteCount countMatte(const QImage &picture, const QImage &covered)
{
    MatteCount count;
    const TriangleOnClip shape;
    const QRect field = keyField.adjusted(6, 6, -6, -6), nearField = keyField.adjusted(-6, -6, 6, 6);
    for (int y = 0; y < picture.height(); y += 2)
        for (int x = 0; x < picture.width(); x += 2) {
            const QPointF at(x + 0.5, y + 0.5);
            if (shape.edge.contains(at) || !shape.inside.contains(at))
                continue;
            const QRgb p = picture.pixel(x, y);
            if (field.contains(x, y)) {
                ++count.field;
                count.fieldBelow += isStageBelow(p);
            } else if (!nearField.contains(x, y)) {
                ++count.rest;
                count.restAsCovered += nearPixel(p, covered.pixel(x, y));
            }
        }
    return count;
}

TEST(HostEffectsScene, MirrorAndCoverDrawOnTheCoreAndComeBackWithTheProject)
{
    if (!OvXvfbDisplay::isAvailable())
        GTEST_SKIP() << "no Xvfb";
    QTemporaryDir home;
    const QString clip = home.filePath(QStringLiteral("still.mp4"));
    ASSERT_TRUE(makeStillClip(clip));
    const QImage plainReference = ffmpegFrame(clip, home.filePath(QStringLiteral("plain-ref.png")), QString());
    const QImage flippedReference = ffmpegFrame(clip, home.filePath(QStringLiteral("hflip-ref.png")), "hflip");
    ASSERT_FALSE(flippedReference.isNull());
    ASSERT_LT(OvTest::psnr(plainReference, flippedReference), 20) << "the pattern looks the same flipped";
    const QString below = makeStageBelow(home);
    ASSERT_FALSE(below.isEmpty());
    OvXvfbDisplay display;
    QString why;
    ASSERT_TRUE(startSoftwareScene(display, home, QStringLiteral("EffectsScene"), &why)) << qPrintable(why);
    const QString shots = effectShotsFolder();
    const QString plain = shots + QStringLiteral("plain.png");
    const QString mirrored = shots + QStringLiteral("mirrored.png");
    const QString covered = shots + QStringLiteral("covered.png");
    const QString reopened = shots + QStringLiteral("reopened.png");
    const QString unmirrored = shots + QStringLiteral("unmirrored.png");
    const QString keyed = shots + QStringLiteral("keyed.png");
    const QString out = runHost(
        display, home,
        {"--product", "EffectsScene", "--project", "create=" + home.filePath(QStringLiteral("effects.y4")),
         "--editor", "effectgroup", "--editor", "library=" + below, "--editor",
         QStringLiteral("place=below.png|%1|%2").arg(clipWidth).arg(clipHeight), "--editor", "library=" + clip, "--editor",
         QStringLiteral("place=still.mp4|%1|%2").arg(clipWidth).arg(clipHeight), "--editor", "capture=" + plain,
         "--editor", "effect=3|bx=true", "--editor", "capture=" + mirrored, "--editor",
         QStringLiteral("cover=") + QLatin1String(triangle), "--editor", "capture=" + covered, "--editor", "effects",
         "--editor", "save", "--editor", "reopen", "--editor", "capture=" + reopened, "--editor", "effect=3|bx=false",
         "--editor", "capture=" + unmirrored, "--editor",
         QStringLiteral("matteAt=%1|%2").arg(keyField.center().x()).arg(keyField.center().y()), "--editor",
         "capture=" + keyed, "--editor", "quit", "--quit-after", "200000"});

    QFile answers(shots + QStringLiteral("host-answers.txt"));
    if (answers.open(QIODevice::WriteOnly))
        answers.write(out.toUtf8());
    EXPECT_EQ(editorAnswer(out, QStringLiteral("effectgroup")), expectedGroup()) << qPrintable(out);
    ASSERT_TRUE(editorAnswer(out, QStringLiteral("place"), 1).startsWith(QStringLiteral("placed still.mp4@0,0,1280,0,")))
        << qPrintable(out);

    // The core's picture of the clip is ffmpeg's decoding of it, but for the
    // colour matrix; mirrored, it is ffmpeg's hflip of that very picture.
    const QImage plainShot = QImage(plain).convertToFormat(QImage::Format_RGB32);
    EXPECT_GT(OvTest::psnr(plainShot, plainReference), 22) << "the core does not show the clip";
    const QImage flippedShot = ffmpegFrame(plain, shots + QStringLiteral("plain-hflip.png"), "hflip");
    const QImage mirrorShot = QImage(mirrored).convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(editorAnswer(out, QStringLiteral("effect")).contains(QStringLiteral("Mirror on core bx=true,by=false")))
        << qPrintable(editorAnswer(out, QStringLiteral("effect")));
    EXPECT_GT(OvTest::psnr(mirrorShot, flippedShot), 40) << "mirrored is not hflip";
    EXPECT_GT(OvTest::psnr(mirrorShot, flippedReference), 22) << "mirrored is not hflip";
    EXPECT_LT(OvTest::psnr(mirrorShot, plainShot), 10) << "the mirror left the picture as it was";

    const QString coverAnswer = editorAnswer(out, QStringLiteral("cover"));
    EXPECT_TRUE(coverAnswer.startsWith(QStringLiteral("10|1920_1080,960_100,1800_1000,120_1000|0 ")))
        << qPrintable(coverAnswer);
    const CoverCount cover = countCover(QImage(covered).convertToFormat(QImage::Format_RGB32), flippedShot);
    ASSERT_GT(cover.inside, 50000);
    ASSERT_GT(cover.outside, 50000);
    EXPECT_GT(cover.insideLikeReference, cover.inside * 98 / 100) << "the picture is not shown inside the triangle";
    EXPECT_GT(cover.outsideBelow, cover.outside * 99 / 100) << "outside the triangle the stage below does not show";

    // The same effects, names and values, reach the core from the opened
    // project, and they draw the same picture.
    const QString before = editorAnswer(out, QStringLiteral("effects"));
    EXPECT_TRUE(before.contains(QStringLiteral("Mirror on core bx=true")) && before.contains(QStringLiteral("Cover on core")))
        << qPrintable(before);
    EXPECT_EQ(editorAnswer(out, QStringLiteral("save")), QStringLiteral("saved"));
    // Pictures are handed to the core by handles of this run, not saved.
    const QRegularExpression handle(QStringLiteral("ovimage:\\d+"));
    EXPECT_EQ(editorAnswer(out, QStringLiteral("reopen")).replace(handle, QStringLiteral("ovimage")),
              QString(before).replace(handle, QStringLiteral("ovimage")))
        << qPrintable(out);
    EXPECT_GT(OvTest::psnr(QImage(reopened).convertToFormat(QImage::Format_RGB32),
                           QImage(covered).convertToFormat(QImage::Format_RGB32)),
              35)
        << "the opened project draws another picture";

    // The matte on the covered, playing clip (mirrored no more): its field
    // shows the stage below, the rest of the triangle stays as it was.
    EXPECT_TRUE(editorAnswer(out, QStringLiteral("matteAt")).contains(QStringLiteral("Matte on core")))
        << qPrintable(editorAnswer(out, QStringLiteral("matteAt")));
    const QImage keyedShot = QImage(keyed).convertToFormat(QImage::Format_RGB32);
    const MatteCount matte = countMatte(keyedShot, QImage(unmirrored).convertToFormat(QImage::Format_RGB32));
    ASSERT_GT(matte.field, 3000);
    ASSERT_GT(matte.rest, 50000);
    EXPECT_GT(matte.fieldBelow, matte.field * 98 / 100) << "the keyed field does not show the stage below";
    EXPECT_GT(matte.restAsCovered, matte.rest * 97 / 100) << "the matte keyed more than its field";
    EXPECT_GT(countCover(keyedShot, plainShot).outsideBelow, cover.outside * 99 / 100)
        << "with the matte the cover no longer masks";
}

// How much neighbouring pixels differ, squared and summed over the
// picture: a blur spreads each step over several pixels and takes most of
// it away.
double edgeEnergy(const QImage &picture)
{
    double sum = 0;
    for (int y = 0; y + 1 < picture.height(); ++y)
        for (int x = 0; x + 1 < picture.width(); ++x) {
            const QRgb p = picture.pixel(x, y), r = picture.pixel(x + 1, y), d = picture.pixel(x, y + 1);
            const int across = qGreen(p) - qGreen(r), down = qGreen(p) - qGreen(d);
            sum += double(across) * across + double(down) * down;
        }
    return sum;
}

TEST(HostEffectsScene, TheBlurDraggedFromTheLibraryOntoTheClipIsDrawnAndItsFrameShown)
{
    if (!OvXvfbDisplay::isAvailable() || QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        GTEST_SKIP() << "no Xvfb or xdotool";
    QTemporaryDir home;
    const QString clip = home.filePath(QStringLiteral("still.mp4"));
    ASSERT_TRUE(makeStillClip(clip));
    OvXvfbDisplay display;
    QString why;
    ASSERT_TRUE(startSoftwareScene(display, home, QStringLiteral("EffectDrop"), &why)) << qPrintable(why);
    const QString shots = effectShotsFolder();
    const QString plain = shots + QStringLiteral("drop-plain.png");
    const QString blurred = shots + QStringLiteral("drop-blurred.png");
    const QString stronger = shots + QStringLiteral("drop-stronger.png");
    const QString switchedOff = shots + QStringLiteral("drop-off.png");
    const QString switchedOn = shots + QStringLiteral("drop-on.png");
    const QString deleted = shots + QStringLiteral("drop-deleted.png");
    const QString out = runHost(
        display, home,
        {"--product", "EffectDrop", "--project", "create=" + home.filePath(QStringLiteral("drop.y4")), "--editor",
         "library=" + clip, "--editor", QStringLiteral("place=still.mp4|%1|%2").arg(clipWidth).arg(clipHeight),
         "--editor", "capture=" + plain, "--editor", "dragEffect=18", "--editor", "capture=" + blurred, "--editor",
         "effect=18|sampleSpeed=3", "--editor", "capture=" + stronger, "--editor", "clickFrame=18|enable", "--editor",
         "capture=" + switchedOff, "--editor", "clickFrame=18|enable", "--editor", "capture=" + switchedOn, "--editor",
         "clickFrame=18|delete", "--editor", "capture=" + deleted, "--editor", "quit", "--quit-after", "200000"});
    QFile answers(shots + QStringLiteral("drop-answers.txt"));
    if (answers.open(QIODevice::WriteOnly))
        answers.write(out.toUtf8());

    const QString dropped = editorAnswer(out, QStringLiteral("dragEffect"));
    EXPECT_TRUE(dropped.startsWith(QStringLiteral("frames=")) && dropped.contains(QStringLiteral("18:1")))
        << "the page shows no frame of the blur bound to the clip: " << qPrintable(out);
    EXPECT_TRUE(dropped.contains(QStringLiteral("Blur on core sampleSpeed="))) << qPrintable(dropped);
    const QImage before = QImage(plain).convertToFormat(QImage::Format_RGB32);
    const QImage after = QImage(blurred).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(before.isNull());
    ASSERT_EQ(after.size(), before.size());
    // The default blur is slight; turned up, the same effect blurs more.
    const QImage more = QImage(stronger).convertToFormat(QImage::Format_RGB32);
    EXPECT_LT(OvTest::psnr(after, before), 60) << "the core draws the clip as before";
    EXPECT_LT(edgeEnergy(after), edgeEnergy(before) * 0.95);
    EXPECT_LT(edgeEnergy(more), edgeEnergy(after) * 0.7) << "a stronger blur is no blurrier";
    EXPECT_GT(OvTest::psnr(more, before), 15) << "the blurred clip is not the clip";

    // The frame's switch and delete buttons, clicked with the pointer.
    const auto shot = [](const QString &path) { return QImage(path).convertToFormat(QImage::Format_RGB32); };
    EXPECT_TRUE(editorAnswer(out, QStringLiteral("clickFrame"), 0).contains(QStringLiteral("Blur off core")))
        << qPrintable(editorAnswer(out, QStringLiteral("clickFrame"), 0));
    EXPECT_GT(OvTest::psnr(shot(switchedOff), before), 40) << "switched off, the clip is still blurred";
    EXPECT_TRUE(editorAnswer(out, QStringLiteral("clickFrame"), 1).contains(QStringLiteral("Blur on core")));
    EXPECT_GT(OvTest::psnr(shot(switchedOn), more), 40) << "switched on again, the blur is not back";
    EXPECT_FALSE(editorAnswer(out, QStringLiteral("clickFrame"), 2).contains(QStringLiteral("Blur")))
        << qPrintable(editorAnswer(out, QStringLiteral("clickFrame"), 2));
    EXPECT_GT(OvTest::psnr(shot(deleted), before), 40) << "deleted, the blur still shows";
}

} // namespace

namespace {

// A grey still clip: the marquee's colours stand out on it.
bool makeGreyClip(const QString &path)
{
    return MediaTest::makeMediaOnce(path, {"-f", "lavfi", "-i",
                                           QStringLiteral("color=c=0x808080:s=%1x%2:r=25:d=6").arg(clipWidth).arg(clipHeight),
                                           "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p"});
}

// Which of red, green and blue the pixel is, or '-' for none (grey, mixed).
char primaryOf(QRgb p)
{
    const int r = qRed(p), g = qGreen(p), b = qBlue(p);
    if (r > 160 && g < 90 && b < 90)
        return 'r';
    if (g > 160 && r < 90 && b < 90)
        return 'g';
    if (b > 160 && r < 90 && g < 90)
        return 'b';
    return '-';
}

// The primaries met walking the row, each run once.
QString primariesAlong(const QImage &picture, int y)
{
    QString seen;
    for (int x = 0; x < picture.width(); ++x) {
        const char primary = primaryOf(picture.pixel(x, y));
        if (primary != '-' && (seen.isEmpty() || seen.back() != QLatin1Char(primary)))
            seen += QLatin1Char(primary);
    }
    return seen;
}

} // namespace

TEST(HostEffectsScene, AMarqueeDrawsItsColoursAlongTheBorderInTheListsOrder)
{
    if (!OvXvfbDisplay::isAvailable())
        GTEST_SKIP() << "no Xvfb";
    QTemporaryDir home;
    const QString clip = home.filePath(QStringLiteral("grey.mp4"));
    ASSERT_TRUE(makeGreyClip(clip));
    OvXvfbDisplay display;
    QString why;
    ASSERT_TRUE(startSoftwareScene(display, home, QStringLiteral("MarqueeScene"), &why)) << qPrintable(why);
    const QString shots = effectShotsFolder();
    const QString marquee = shots + QStringLiteral("marquee.png");
    // The effect's own list is ",#ff0000,#00ff00,#0000ff"; standing still
    // (period 0) with a strip period of 600 pixels.
    const QString out = runHost(
        display, home,
        {"--product", "MarqueeScene", "--project", "create=" + home.filePath(QStringLiteral("marquee.y4")), "--editor",
         "library=" + clip, "--editor", QStringLiteral("place=grey.mp4|%1|%2").arg(clipWidth).arg(clipHeight), "--editor",
         "effect=28|borderwidth=60,singleLength=600,period=0", "--editor", "capture=" + marquee, "--editor", "quit",
         "--quit-after", "200000"});
    EXPECT_TRUE(editorAnswer(out, QStringLiteral("effect")).contains(QStringLiteral("Horse_race_lamp on core")))
        << qPrintable(out);
    const QImage picture = QImage(marquee).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(picture.isNull()) << qPrintable(out);
    const QString top = primariesAlong(picture, 10);
    // Red, green and blue in that order, again and again.
    EXPECT_GE(top.size(), 3) << qPrintable(top);
    for (int i = 0; i < top.size(); ++i)
        EXPECT_EQ(top.at(i), QStringLiteral("rgb").at((QStringLiteral("rgb").indexOf(top.at(0)) + i) % 3))
            << qPrintable(top);
    // The middle keeps the clip.
    const QRgb middle = picture.pixel(clipWidth / 2, clipHeight / 2);
    EXPECT_LT(qAbs(qRed(middle) - 0x80) + qAbs(qGreen(middle) - 0x80) + qAbs(qBlue(middle) - 0x80), 40);
}
