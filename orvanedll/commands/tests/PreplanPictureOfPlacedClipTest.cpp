// A pre-plan made from the library's menus or for the remote control right
// after a clip was put on the real stage: it is answered at once, and the
// pictures that follow it (the stage's, and for key visuals the clip's
// still) show the clip, though it had drawn nothing yet when it was made;
// a project closed while the clip loads gets no picture.
#include "CoreProgramFixture.h"
#include "PrePlansOfTheStage.h"

#include "commands/PreplanAddPreplanEx.h"

#include "library/OvMediaLibraryManager.h"
#include "library/OvPrePlanMediaItem.h"
#include "library/OvProjectImages.h"
#include "media/E_MediaType.h"
#include "media/OvMediaGroup.h"

#include "safeobject/OvGuid.h"
#include "safeobject/OvSafeObject.h"
#include "support/OvCoreCanvas.h"
#include "support/OvMediaGenerators.h"
#include "support/OvWaitUntil.h"

#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

using namespace CommandsTest;

namespace {

constexpr QRgb clipColour = qRgb(220, 40, 40);

// The still picture that took the place of the pre-plan's one live file,
// null while there is none.
QImage stillOf(const QString &prePlanGuid, const OvMediaLibraryManager &library)
{
    auto *prePlan = OvSafeObject::castGet<OvPrePlanMediaItem>(prePlanGuid);
    const QList<OvDataPack> files = prePlan ? filePacksIn(prePlan->programPack()) : QList<OvDataPack>();
    if (files.size() != 1 || files[0].valueText(QStringLiteral("type")) != QString::number(MT_Picture))
        return QImage();
    OvMediaItemBase *picture = library.itemById(files[0].valueText(QStringLiteral("resourceid")));
    return picture ? QImage(picture->path()) : QImage();
}

QRgb middleOf(const QImage &picture)
{
    return picture.pixel(picture.width() / 2, picture.height() / 2);
}

} // namespace

// Each way, for a plain and a key-visual pre-plan, on a stage of its own:
// the clip is placed and the pre-plan made in one go, before the render
// thread drew the clip's first picture. The pictures are asked for only once
// the clip has loaded, so they show it rather than the empty stage (and a
// still is taken of it at all).
TEST_F(CoreFixture, APrePlanMadeAtOnceAfterAClipIsPlacedHasPicturesThatShowTheClip)
{
    settings()->setConfigValue(QStringLiteral("RealMode"), true);
    const QString clip = dir.filePath(QStringLiteral("red.mp4"));
    ASSERT_TRUE(MediaTest::makeMediaOnce(
        clip, {"-f", "lavfi", "-i",
               QStringLiteral("color=c=0x%1:s=%2x%3:r=25:d=20")
                   .arg(clipColour & 0xffffff, 6, 16, QLatin1Char('0'))
                   .arg(kClipWidth)
                   .arg(kClipHeight),
               "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p"}));

    for (const int createType : {int(PPCT_PrePlan), int(PPCT_PictureKV)}) {
        for (int way = 0; way < 2; ++way) {
            // A stage and a library of their own: nothing of the case
            // before is loaded or drawn.
            PrePlansOfTheStage prePlans;
            ClipOnCurrentStage shown(player, clip);
            ASSERT_TRUE(prePlans.keepInLibrary(shown.media));
            ASSERT_TRUE(shown.open(player));
            const auto [name, make] = prePlans.ways(shown.stage, createType).at(way);
            SCOPED_TRACE(testing::Message() << name << (createType == PPCT_PictureKV ? ", key visuals" : ""));

            ASSERT_NE(shown.place(), nullptr);
            const QString cue = make(QStringLiteral("Cue"));
            ASSERT_FALSE(cue.isEmpty());

            ASSERT_TRUE(OvTest::turnEventsUntil([&] { return prePlans.project.kept.contains(cue); }))
                << "the stage's picture came";
            const QImage thumbnail = prePlans.project.kept.value(cue).toImage();
            ASSERT_EQ(thumbnail.size(), QSize(320, 240));
            EXPECT_TRUE(OvTest::nearColour(middleOf(thumbnail), clipColour))
                << "the stage's picture shows " << std::hex << middleOf(thumbnail);
            if (createType == PPCT_PictureKV) {
                QImage still;
                ASSERT_TRUE(OvTest::turnEventsUntil([&] { return !(still = stillOf(cue, prePlans.library)).isNull(); }))
                    << "the live file became its still picture";
                EXPECT_TRUE(OvTest::nearColour(middleOf(still), clipColour))
                    << "the still shows " << std::hex << middleOf(still);
            }
            EXPECT_TRUE(OvTest::turnEventsUntil([&] { return prePlans.noPictureFileLeft(); }));
        }
    }
    settings()->setConfigValue(QStringLiteral("RealMode"), false);
}

// The stage's picture asked for while a clip just placed still loads, and
// the project closed before it did: the answer is no picture, and no
// picture file is written into the folder of the project that closed.
TEST_F(CoreFixture, AStagePictureAskedWhileTheStageLoadsIsNoneOnceTheProjectClosed)
{
    settings()->setConfigValue(QStringLiteral("RealMode"), true);
    const QString clip = dir.filePath(QStringLiteral("numbered.mp4"));
    ASSERT_TRUE(MediaTest::makeNumberedClip(clip, 25, kClipWidth, kClipHeight, 25, kBits));
    PrePlansOfTheStage prePlans;
    ClipOnCurrentStage shown(player, clip);
    ASSERT_TRUE(shown.show(player));
    bool came = false;
    QPixmap picture(1, 1);
    CmdImpl::Preplan::AddPreplanEx::currentStagePictureAsync([&](const QPixmap &taken) {
        came = true;
        picture = taken;
    });
    EXPECT_FALSE(came) << "the clip has not said it loaded yet";
    OvProjectImages::install(nullptr);
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return came; }));
    EXPECT_TRUE(picture.isNull());
    EXPECT_TRUE(prePlans.noPictureFileLeft());
    settings()->setConfigValue(QStringLiteral("RealMode"), false);
}
