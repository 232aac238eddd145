// The cover panel in the test host on a private Xvfb display with the real
// player core, worked with the display's pointer and keys: the cover effect
// dragged from the media library onto a playing generated clip, the drawn
// shape chosen, and one of its vertices dragged in the mask editor; the
// core's composition then shows the clip inside the new polygon and
// nothing outside. The reverse button swaps the two. A drag let go outside
// the window keeps the vertex on the editor's edge and leaves the pointer
// free. Last, a mask picture of the project's folder is picked in the file
// chooser by the pointer and typed keys, and covers the clip as its alpha
// says. The scene draws on the software Direct3D device.
#include "HostSceneRun.h"

#include <QPainterPath>
#include <QPolygonF>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace CoverSceneTest {

using namespace HostSceneRun;

constexpr int clipWidth = 640;
constexpr int clipHeight = 360;

bool makeGreenClip(const QString &path)
{
    return MediaTest::makeMediaOnce(path, {"-f", "lavfi", "-i",
                                           QStringLiteral("color=c=0x00ff00:s=%1x%2:r=25:d=60").arg(clipWidth).arg(clipHeight),
                                           "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p"});
}

// A shape answer "<kind>|<w>_<h>,<x>_<y>,...|<reverse>...": its polygon on
// the captured clip and whether it is reversed.
struct ShapeOnClip
{
    QPolygonF polygon;
    bool reversed = false;
};

ShapeOnClip shapeOnClip(const QString &answer)
{
    ShapeOnClip shape;
    const QStringList parts = answer.section(QLatin1Char(' '), 0, 0).split(QLatin1Char('|'));
    const QStringList points = parts.value(1).split(QLatin1Char(','));
    const QStringList space = points.value(0).split(QLatin1Char('_'));
    const double sx = clipWidth / space.value(0).toDouble(), sy = clipHeight / space.value(1).toDouble();
    for (int i = 1; i < points.size(); ++i)
        shape.polygon << QPointF(points.at(i).section(QLatin1Char('_'), 0, 0).toDouble() * sx,
                                 points.at(i).section(QLatin1Char('_'), 1, 1).toDouble() * sy);
    shape.reversed = parts.value(2) == QLatin1String("1");
    return shape;
}

bool isClip(QRgb p)
{
    return qGreen(p) > 128 && qRed(p) < 100 && qBlue(p) < 100;
}

bool isNothing(QRgb p)
{
    return qRed(p) < 24 && qGreen(p) < 24 && qBlue(p) < 24;
}

// Pixels more than a pixel and a half from the area's edge that show what
// they should not: the clip where the mask hides it, or not the clip where
// it shows; with the count of pixels looked at.
struct Misdrawn
{
    int looked = 0, wrong = 0;
};

Misdrawn misdrawn(const QImage &picture, const QPainterPath &shown)
{
    Misdrawn count;
    QPainterPathStroker stroker;
    stroker.setWidth(3);
    const QPainterPath edge = stroker.createStroke(shown);
    for (int y = 0; y < picture.height(); y += 2)
        for (int x = 0; x < picture.width(); x += 2) {
            const QPointF at(x + 0.5, y + 0.5);
            if (edge.contains(at))
                continue;
            ++count.looked;
            const QRgb p = picture.pixel(x, y);
            count.wrong += shown.contains(at) ? !isClip(p) : !isNothing(p);
        }
    return count;
}

QPainterPath shownArea(const ShapeOnClip &shape)
{
    QPainterPath polygon;
    polygon.addPolygon(shape.polygon);
    polygon.closeSubpath();
    if (!shape.reversed)
        return polygon;
    QPainterPath whole;
    whole.addRect(0, 0, clipWidth, clipHeight);
    return whole.subtracted(polygon);
}

QImage shot(const QString &path)
{
    return QImage(path).convertToFormat(QImage::Format_RGB32);
}

TEST(HostCoverScene, AVertexDraggedInTheMaskEditorMasksThePlayingClipOnTheCore)
{
    if (!OvXvfbDisplay::isAvailable() || QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        GTEST_SKIP() << "no Xvfb or xdotool";
    QTemporaryDir home;
    const QString clip = home.filePath(QStringLiteral("green.mp4"));
    ASSERT_TRUE(makeGreenClip(clip));
    OvXvfbDisplay display;
    QString why;
    ASSERT_TRUE(startSoftwareScene(display, home, QStringLiteral("CoverScene"), &why)) << qPrintable(why);
    const QString shots = effectShotsFolder();
    const QString drawn = shots + QStringLiteral("cover-drawn.png");
    const QString dragged = shots + QStringLiteral("cover-dragged.png");
    const QString reversed = shots + QStringLiteral("cover-reversed.png");
    const QString filed = shots + QStringLiteral("cover-file.png");
    // A mask picture in the project's folder: its left half opaque, its
    // right half clear.
    const QString maskFile = home.filePath(QStringLiteral("half-mask.png"));
    QImage mask(192, 108, QImage::Format_ARGB32);
    mask.fill(Qt::transparent);
    for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width() / 2; ++x)
            mask.setPixel(x, y, qRgba(255, 255, 255, 255));
    ASSERT_TRUE(mask.save(maskFile));
    const QString out = runHost(
        display, home,
        {"--product", "CoverScene", "--project", "create=" + home.filePath(QStringLiteral("cover.y4")), "--editor",
         "library=" + clip, "--editor", QStringLiteral("place=green.mp4|%1|%2").arg(clipWidth).arg(clipHeight),
         "--editor", "dragEffect=2", "--editor", "coverMode=9", "--editor", "capture=" + drawn, "--editor",
         "dragCoverVertex=0|-30|40", "--editor", "capture=" + dragged, "--editor", "clickCoverReverse", "--editor",
         "capture=" + reversed, "--editor", "clickCoverReverse", "--editor", "dragCoverVertex=2|25|0|outside",
         "--editor", "coverMode=10", "--editor", "coverMaskFile=" + maskFile, "--editor", "capture=" + filed,
         "--editor", "quit", "--quit-after", "200000"});
    QFile answers(shots + QStringLiteral("cover-answers.txt"));
    if (answers.open(QIODevice::WriteOnly))
        answers.write(out.toUtf8());

    ASSERT_TRUE(editorAnswer(out, QStringLiteral("dragEffect")).contains(QStringLiteral("2:1"))) << qPrintable(out);
    const QString chosen = editorAnswer(out, QStringLiteral("coverMode"), 0);
    ASSERT_TRUE(chosen.startsWith(QStringLiteral("10|1920_1080,"))) << "the drawn shape: " << qPrintable(out);
    const Misdrawn first = misdrawn(shot(drawn), shownArea(shapeOnClip(chosen)));
    ASSERT_GT(first.looked, 20000);
    EXPECT_LT(first.wrong, first.looked / 200) << "the clip is not masked by the drawn shape";

    // The dragged vertex moved in the record, and the core masks by the new polygon.
    const QString afterDrag = editorAnswer(out, QStringLiteral("dragCoverVertex"), 0);
    EXPECT_NE(afterDrag.section(QLatin1Char(' '), 0, 0), chosen) << qPrintable(afterDrag);
    EXPECT_TRUE(afterDrag.contains(QStringLiteral("pointer=free after=same"))) << qPrintable(afterDrag);
    const ShapeOnClip moved = shapeOnClip(afterDrag);
    ASSERT_FALSE(moved.reversed);
    const Misdrawn second = misdrawn(shot(dragged), shownArea(moved));
    EXPECT_LT(second.wrong, second.looked / 200) << "the core did not follow the dragged polygon";
    const Misdrawn stale = misdrawn(shot(dragged), shownArea(shapeOnClip(chosen)));
    EXPECT_GT(stale.wrong, second.wrong + 100) << "the drag changed nothing the core draws";

    // Reversed, the clip shows around the polygon instead.
    const QString flipped = editorAnswer(out, QStringLiteral("clickCoverReverse"), 0);
    const ShapeOnClip around = shapeOnClip(flipped);
    EXPECT_TRUE(around.reversed) << qPrintable(flipped);
    const Misdrawn third = misdrawn(shot(reversed), shownArea(around));
    EXPECT_LT(third.wrong, third.looked / 200) << "reverse did not swap inside and outside";

    // Let go outside the window, the drag ends there and the pointer is free.
    const QString outside = editorAnswer(out, QStringLiteral("dragCoverVertex"), 1);
    EXPECT_TRUE(outside.contains(QStringLiteral("pointer=free after=same"))) << qPrintable(outside);
    for (const QPointF &point : shapeOnClip(outside).polygon)
        EXPECT_TRUE(QRectF(0, 0, clipWidth, clipHeight).adjusted(-0.01, -0.01, 0.01, 0.01).contains(point))
            << "a vertex left the mask's space: " << qPrintable(outside);

    // A mask picture chosen in the file chooser covers the clip as a drawn
    // shape's picture does: where its alpha is opaque nothing shows, where
    // it is clear the clip does.
    const QString picked = editorAnswer(out, QStringLiteral("coverMaskFile"), 0);
    EXPECT_TRUE(picked.startsWith(QStringLiteral("11|") + maskFile + QStringLiteral("|0"))) << qPrintable(picked);
    QPainterPath rightHalf;
    rightHalf.addRect(clipWidth / 2.0, 0, clipWidth / 2.0, clipHeight);
    const Misdrawn byFile = misdrawn(shot(filed), rightHalf);
    ASSERT_GT(byFile.looked, 20000) << qPrintable(picked);
    EXPECT_LT(byFile.wrong, byFile.looked / 200) << "the clip is not masked by the picture's alpha: " << qPrintable(picked);
}

} // namespace CoverSceneTest
