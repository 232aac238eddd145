// A render rectangle on the real player core's software device: a 1280x720
// clip, its border cut off with stretch and the rectangle turned by 30
// degrees, drawn on a canvas target; the canvas read back has the clip's
// corners where the geometry puts them and black outside.
#include "StageTestSupport.h"

#include "../../media/tests/MediaFixtures.h"
#include "../../media/tests/MediaTestSupport.h"
#include "support/OvCoreCanvas.h"

#include "stage/OvPointRectGeometry.h"
#include "stage/OvRenderRectBase.h"
#include "stage/OvRenderRectManager.h"

#include "media/OvFileMediaItem.h"

#include "interfaces/IOrvaneProgram.h"
#include "safeobject/OvGuid.h"

#include <QImage>
#include <QTemporaryDir>

#include <cmath>

using namespace OvPointRectGeometry;

namespace {

constexpr int kCanvasWidth = 960;
constexpr int kCanvasHeight = 540;
const QRgb kGreen = qRgb(0, 255, 0);
const QRgb kBlack = qRgb(0, 0, 0);

// A point `distance` pixels from the corner, toward the centre (negative:
// away from it).
QPoint towardCentre(const DPOINT &corner, const DPOINT &centre, double distance)
{
    const double dx = centre.x - corner.x, dy = centre.y - corner.y;
    const double length = std::hypot(dx, dy);
    return QPoint(int(std::floor(corner.x + dx / length * distance)), int(std::floor(corner.y + dy / length * distance)));
}

} // namespace

TEST(RenderRectReadBack, AClippedTurnedClipLandsWhereTheGeometrySays)
{
    IVideoPlayerCOM *player = StageTest::RealBinding::player();
    if (!player)
        GTEST_SKIP() << "no player core: " << qPrintable(StageTest::RealBinding::binding()->missingPlayerReason());
    QTemporaryDir dir;
    // A red border of 200 by 100 pixels round a green middle: the clip
    // keeps only the green. Three seconds of the one picture, drawn once and
    // repeated, at x264's fastest preset (flat colours lose nothing by it).
    const QString clip = MediaTest::ffmpegMake(
        dir.filePath(QStringLiteral("bordered.mp4")),
        {"-f", "lavfi", "-i", "color=c=0xff0000:s=1280x720:r=25:d=0.04", "-vf",
         "drawbox=x=200:y=100:w=880:h=520:color=0x00ff00:t=fill,loop=loop=74:size=1:start=0", "-c:v", "libx264",
         "-preset", "ultrafast", "-pix_fmt", "yuv420p"});
    ASSERT_FALSE(clip.isEmpty()) << "ffmpeg failed";
    OvFileMediaItem media(MT_Video, createGuid(), clip);
    MediaTest::RecordingUser user;
    IOrvaneRenderObject *core = user.createCore(&media, 0);
    ASSERT_NE(core, nullptr);
    {
        OvTest::CoreCanvas canvas(player, kCanvasWidth, kCanvasHeight);
        ASSERT_TRUE(canvas.isMade());
        StageTest::CanvasObject destination(canvas.target());
        st_RenderRectInfo info;
        info.source = core;
        info.destination = &destination;
        info.dstRect = rectAt(280, 170, 400, 200);
        info.sourceWidth = 1280;
        info.sourceHeight = 720;
        OvRenderRectBase *rect = OvRenderRectManager::instance()->addRenderRect(info);
        ASSERT_NE(rect->renderItem(), nullptr);
        rect->clipRenderRectWithStretch(100, 100, 200, 200, 1280, 720);
        rect->rotate(30, true);
        ASSERT_EQ(canvas.program()->AddRenderItem(rect->renderItem()), S_OK);
        ASSERT_EQ(canvas.program()->Play(0), S_OK);

        const PointRect expected = rect->dstRect();
        const DPOINT centre = center(expected);
        const QString shot = dir.filePath(QStringLiteral("canvas.png"));
        QImage picture;
        InvokerHelper::waitUntil(45000, [&] {
            picture = canvas.readBack(shot);
            return !picture.isNull()
                   && OvTest::nearColour(picture.pixel(int(centre.x), int(centre.y)), kGreen);
        });
        ASSERT_FALSE(picture.isNull()) << "nothing read back";
        picture.save(QStringLiteral("/tmp/h50_rect_readback.png"));
        ASSERT_EQ(picture.size(), QSize(kCanvasWidth, kCanvasHeight));
        for (const DPOINT &corner : expected.pt) {
            const QPoint inside = towardCentre(corner, centre, 2.5);
            const QPoint outside = towardCentre(corner, centre, -2.5);
            EXPECT_TRUE(OvTest::nearColour(picture.pixel(inside), kGreen))
                << "inside the corner at " << inside.x() << "," << inside.y() << ": " << std::hex << picture.pixel(inside);
            EXPECT_TRUE(OvTest::nearColour(picture.pixel(outside), kBlack))
                << "outside the corner at " << outside.x() << "," << outside.y() << ": " << std::hex
                << picture.pixel(outside);
        }
        int red = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                red += qRed(picture.pixel(x, y)) > 160 && qGreen(picture.pixel(x, y)) < 100;
        EXPECT_EQ(red, 0) << "the clipped border shows nowhere";
        for (const QPoint far : {QPoint(5, 5), QPoint(950, 530), QPoint(950, 5), QPoint(5, 530)})
            EXPECT_TRUE(OvTest::nearColour(picture.pixel(far), kBlack)) << far.x() << "," << far.y();

        canvas.program()->Pause(0);
        canvas.program()->DeleteRenderItem(rect->renderItem());
        OvRenderRectManager::instance()->removeRenderRect(rect);
    }
    user.releaseAll();
}
