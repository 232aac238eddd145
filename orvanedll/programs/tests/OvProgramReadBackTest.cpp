// A program of two layers played through the real player core: each layer
// holds a file item's clip placed in its own rectangle of the program's
// canvas, and the canvas read back from the player shows both pictures there.
#include "../../media/tests/CanvasReadBack.h"
#include "../../media/tests/MediaFixtures.h"
#include "CoreStage.h"
#include "support/OvCoreCanvas.h"

#include "media/OvFileMediaItem.h"
#include "media/OvRenderRectOwner.h"
#include "stage/OvPointRectGeometry.h"
#include "stage/OvRenderRectBase.h"
#include "stage/OvRenderRectManager.h"
#include "programs/OvProgramFileKinds.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramLayerItem.h"
#include "programs/OvProgramSingleFile.h"
#include "programs/OvStageItem.h"

#include "interfaces/IOrvaneRenderTarget.h"
#include "interfaces/IVideoPlayerCOM.h"
#include "invoker/InvokerHelper.h"
#include "safeobject/OvGuid.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr int kCanvasWidth = 320;
constexpr int kCanvasHeight = 180;

} // namespace

TEST(ProgramReadBack, TwoLayersOfClipsShowBothPicturesInTheirPlacedRectangles)
{
    ProgramTest::RealCore core;
    IVideoPlayerCOM *player = core.player;
    if (!player)
        GTEST_SKIP() << "no player core: " << qPrintable(core.error);
    QTemporaryDir dir;
    auto colourClip = [&](const QString &name, const char *colour) {
        return MediaTest::ffmpegMake(dir.filePath(name), {"-f", "lavfi", "-i",
                                                          QStringLiteral("color=c=%1:s=160x90:r=25:d=3").arg(colour),
                                                          "-c:v", "libx264", "-pix_fmt", "yuv420p"});
    };
    OvFileMediaItem red(MT_Video, createGuid(), colourClip(QStringLiteral("red.mp4"), "0xff0000"));
    OvFileMediaItem blue(MT_Video, createGuid(), colourClip(QStringLiteral("blue.mp4"), "0x0000ff"));
    ASSERT_TRUE(red.initialize());
    ASSERT_TRUE(blue.initialize());
    {
        ProgramTest::CoreStage stage(player, kCanvasWidth, kCanvasHeight);
        ASSERT_NE(stage.target(), nullptr);
        OvProgramItem program(createGuid(), QStringLiteral("two layers"));
        ASSERT_TRUE(program.createProgCoreObj(player));
        program.open(&stage, true);
        const struct
        {
            OvFileMediaItem *media;
            PointRect placement;
        } placed[] = {
            {&red, OvPointRectGeometry::rectAt(0, 0, 160, 90)},
            {&blue, OvPointRectGeometry::rectAt(160, 90, 160, 90)},
        };
        int index = 0;
        QList<std::pair<OvRenderRectBase *, int>> rects;
        for (const auto &p : placed) {
            auto layer = program.addLayer(createGuid(), QStringLiteral("layer %1").arg(index + 1), index);
            ASSERT_NE(layer, nullptr);
            st_ProgramFileInfoStru record = OvProgramSingleFile::newRecord(createGuid(), p.media);
            record.position = p.placement;
            auto file = OvProgramFileKinds::makeFile(record, p.media, nullptr);
            ASSERT_NE(file->coreObj(), nullptr);
            ASSERT_TRUE(program.addProgFile(layer.get(), file, true));
            // The file is placed by a registered render rectangle it owns.
            OvRenderRectBase *rect = file->renderRect();
            ASSERT_NE(rect, nullptr);
            EXPECT_EQ(OvRenderRectManager::instance()->getRenderRectByRenderItem(file->renderItem()), rect);
            auto *owner = dynamic_cast<OvRenderRectOwner *>(file.get());
            ASSERT_NE(owner, nullptr);
            EXPECT_EQ(owner->getRenderRectAt(0), rect);
            rects.append({rect, rect->id()});
            ++index;
        }
        ASSERT_EQ(program.play(0), S_OK);

        const QString shot = dir.filePath(QStringLiteral("canvas.png"));
        QImage picture;
        InvokerHelper::waitUntil(45000, [&] {
            picture = stage.readBack(shot);
            return !picture.isNull() && MediaTest::nearColour(picture.pixel(80, 45), qRgb(255, 0, 0)) &&
                   MediaTest::nearColour(picture.pixel(240, 135), qRgb(0, 0, 255));
        });
        ASSERT_FALSE(picture.isNull()) << "nothing read back";
        ASSERT_EQ(picture.size(), QSize(kCanvasWidth, kCanvasHeight));
        EXPECT_TRUE(MediaTest::nearColour(picture.pixel(80, 45), qRgb(255, 0, 0))) << "first layer: " << std::hex << picture.pixel(80, 45);
        EXPECT_TRUE(MediaTest::nearColour(picture.pixel(240, 135), qRgb(0, 0, 255)))
            << "second layer: " << std::hex << picture.pixel(240, 135);
        for (const QPoint empty : {QPoint(240, 45), QPoint(80, 135)})
            EXPECT_TRUE(MediaTest::nearColour(picture.pixel(empty), qRgb(0, 0, 0)))
                << "uncovered at " << empty.x() << "," << empty.y() << ": " << std::hex << picture.pixel(empty);
        program.close();
        for (const auto &[rect, id] : rects)
            EXPECT_FALSE(OvRenderRectManager::instance()->renderRectExisted(rect, id)) << "removed with the program";
    }
}
