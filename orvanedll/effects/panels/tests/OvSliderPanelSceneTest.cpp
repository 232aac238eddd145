// Effects set through their panels on the program-file page, drawn by the
// real player core and read back from the stage, against ffmpeg's filter of
// the same meaning on the same picture.
#include "SliderPanelsTestSupport.h"

#include "support/OvImageCompare.h"
#include "support/OvWaitUntil.h"

#include <gtest/gtest.h>

namespace SliderPanelSceneCases {

using namespace SliderPanelsTest;

// The stage's read-back of a 320 x 180 still placed at (100, 50) on the
// 640 x 360 canvas, against ffmpeg's pictures of the same still.
struct SliderPanelSceneTest : SliderPanelTest
{
    void SetUp() override
    {
        SliderPanelTest::SetUp();
        if (!player)
            return;
        ASSERT_TRUE(stage->isMade());
        still = addSized(QStringLiteral("still"), MT_Picture, QStringLiteral("testsrc=size=320x180"),
                         QStringLiteral(".png"));
        ASSERT_TRUE(still);
    }
    OvProgramFileItem *stillWith(int type)
    {
        OvProgramFileItem *file = place(still);
        bind(file);
        EXPECT_TRUE(
            OvProgramFileEffects::executeAddEffectOfType(file, type, OvEffectPanelBase::defaultEffectParams(type)));
        turn();
        takeSent();
        return file;
    }
    // The still as the stage shows it once it looks like `expected` (PSNR
    // 40 dB or more), or as it last showed within the time.
    QImage shownStill(const QImage &expected)
    {
        QImage shown;
        OvTest::turnEventsUntil(
            [&] {
                const QImage canvas = stage->readBack(dir.filePath(QStringLiteral("stage.png")));
                shown = canvas.copy(100, 50, 320, 180).convertToFormat(QImage::Format_RGB32);
                return OvTest::psnr(shown, expected) >= 40;
            },
            10000);
        return shown;
    }
    // ffmpeg's filter of the still, as a picture.
    QImage filtered(const QString &filter)
    {
        const QString source = still->path();
        const QString path = dir.filePath(QStringLiteral("ffmpeg-%1.png").arg(QString(filter).replace(QLatin1Char(':'), QLatin1Char('_'))));
        const QString made = runFfmpeg({QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"),
                                        QStringLiteral("-i"), source, QStringLiteral("-vf"), filter},
                                       path);
        EXPECT_FALSE(made.isEmpty()) << "ffmpeg made no " << filter.toStdString();
        return QImage(path).convertToFormat(QImage::Format_RGB32);
    }
    OvMediaItemBase *still = nullptr;
};

TEST_F(SliderPanelSceneTest, TheMirrorsSwitchesFlipThePictureAsFfmpegDoes)
{
    OvProgramFileItem *file = stillWith(3);
    ASSERT_EQ(program.play(0), S_OK);
    OvEffectPanelBody *body = frameOf(3)->body();
    // How close the core draws the still unflipped is what each flip must
    // reach against ffmpeg's flip. Each click changes a still picture, which
    // shows no new frame: the core draws it again for the new values.
    const double plain = OvTest::psnr(shownStill(filtered(QStringLiteral("null"))), filtered(QStringLiteral("null")));
    ASSERT_GE(plain, 40) << "the still is drawn as it is";
    struct Flip
    {
        const char *button;
        const char *filter;
    };
    for (const Flip &flip : {Flip{"checkBox_H", "hflip"}, Flip{"checkBox_V", "hflip,vflip"}, Flip{"checkBox_H", "vflip"}}) {
        QTest::mouseClick(control(body, flip.button), Qt::LeftButton);
        const QImage expected = filtered(QLatin1String(flip.filter));
        EXPECT_GE(OvTest::psnr(shownStill(expected), expected), plain) << flip.filter;
    }
    EXPECT_TRUE(entry(effectOf(file, 3)->getParams(), QStringLiteral("by"))->value.toBool());
    EXPECT_FALSE(entry(effectOf(file, 3)->getParams(), QStringLiteral("bx"))->value.toBool());
}

// A block shows the picture at its centre, sampled between pixels. On a
// still of flat 16 x 9 blocks, a mosaic block of 32 x 18 is centred where
// four of them meet, and shows their mean: what ffmpeg's pixelize gives.
TEST_F(SliderPanelSceneTest, TheMosaicsBlockCountsPixelateThePictureAsFfmpegDoes)
{
    still = addSized(QStringLiteral("blocks"), MT_Picture, QStringLiteral("testsrc=size=320x180,pixelize=w=16:h=9"),
                     QStringLiteral(".png"));
    ASSERT_TRUE(still);
    stillWith(9);
    ASSERT_EQ(program.play(0), S_OK);
    OvEffectPanelBody *body = frameOf(9)->body();
    // Ten blocks across and down the 320 x 180 still: 32 x 18 pixels each.
    move(control(body, "spin_ph"), 10);
    turn();
    move(control(body, "slider_pv"), 10);
    const QImage expected = filtered(QStringLiteral("pixelize=w=32:h=18"));
    const QImage shown = shownStill(expected);
    EXPECT_GE(OvTest::psnr(shown, expected), 35);
    EXPECT_LT(OvTest::psnr(shown, filtered(QStringLiteral("null"))), 30) << "the blocks are not the still's";
}

// Margins cut off the still through the clip panel, without stretching,
// leave the canvas showing where they were: ffmpeg's crop and pad.
TEST_F(SliderPanelSceneTest, TheClipsMarginsCutThePictureAsFfmpegsCropAndPad)
{
    OvProgramFileItem *file = stillWith(26);
    file->record().width = 320;
    file->record().height = 180;
    modify(file, 26, OvEffectPanelBase::defaultEffectParams(26));
    ASSERT_EQ(program.play(0), S_OK);
    OvEffectPanelBody *body = frameOf(26)->body();
    ASSERT_EQ(shown(control(body, "radio_Pixel")), 1) << "the host's clip counts pixels";
    // Top 18, bottom 36, left 80 and right 16 pixels of the 320 x 180 still.
    for (const auto &margin : {std::make_pair("slider_Top", 18), std::make_pair("slider_Bottom", 36),
                               std::make_pair("slider_Left", 80), std::make_pair("slider_Right", 16)}) {
        move(control(body, margin.first), margin.second);
        turn();
    }
    const QImage canvas = stage->readBack(dir.filePath(QStringLiteral("canvas.png")));
    ASSERT_FALSE(canvas.isNull());
    const QColor back = canvas.pixelColor(10, 10);
    const QImage expected = filtered(QStringLiteral("crop=224:126:80:18,pad=320:180:80:18:%1").arg(back.name()));
    EXPECT_GE(OvTest::psnr(shownStill(expected), expected), 40);
}

// A period of 0 and a magnification of 0 from a file reach the core, which
// draws the still as it is instead of dividing by them.
TEST_F(SliderPanelSceneTest, TheCoreDrawsAZeroPeriodAndAZeroMagnificationAsNoChange)
{
    OvProgramFileItem *file = stillWith(20);
    modify(file, 20, {P("period", 0), P("x", 0.2f), P("y", 0.2f)});
    ASSERT_TRUE(OvProgramFileEffects::executeAddEffectOfType(file, 21, {P("period", 0), P("intensity", 0.5f)}));
    ASSERT_TRUE(OvProgramFileEffects::executeAddEffectOfType(
        file, 15, {P("size", 0.25f), P("mag", 0.0f), P("centerx", 0.5f), P("centery", 0.5f), P("featheramount", 0.0f)}));
    turn();
    for (int type : {20, 21, 15})
        ASSERT_TRUE(effectOf(file, type) && effectOf(file, type)->effCore()) << type;
    ASSERT_EQ(program.play(0), S_OK);
    const QImage plain = filtered(QStringLiteral("null"));
    EXPECT_GE(OvTest::psnr(shownStill(plain), plain), 40);
}

} // namespace SliderPanelSceneCases
