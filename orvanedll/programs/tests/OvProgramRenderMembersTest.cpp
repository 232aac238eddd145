// What a program does with its canvas besides open and close: render
// without the core program going, show and hide its canvas, and place sound
// and HDR media with the rectangles they need.
#include "../../media/tests/CanvasReadBack.h"
#include "CoreStage.h"
#include "ProgramTestMedia.h"

#include "media/OvFileMediaItem.h"
#include "stage/OvPointRectGeometry.h"
#include "stage/OvRenderRectBase.h"
#include "stage/OvRenderRectManager.h"
#include "stage/OvRenderRectWindowDelegate.h"
#include "programs/OvProgramFileKinds.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramSingleFile.h"

#include "msgbus/OvAnyDataEvent.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"
#include "safeobject/OvGuid.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace ProgramTest;

namespace {

class PlainCanvas : public OvCanvasItem
{
public:
    explicit PlainCanvas(OvStageItem *stage) : m_stage(stage) {}
    QString name() const override { return QStringLiteral("Canvas_plain"); }
    OvStageItem *stage() const override { return m_stage; }
    void setVisible(bool visible) override { m_visible = visible; }
    bool isVisible() const override { return m_visible; }

private:
    OvStageItem *m_stage;
    bool m_visible = false;
};

class PlainStage : public OvStageItem
{
public:
    explicit PlainStage(QString guid) : m_guid(std::move(guid)) {}
    QString guid() const override { return m_guid; }
    OvCanvasItem *beginPerform(OvProgramItem *) override
    {
        ++begun;
        canvas = std::make_unique<PlainCanvas>(this);
        return canvas.get();
    }
    void endPerform(OvProgramItem *) override { ++ended, canvas.reset(); }

    QString m_guid;
    std::unique_ptr<PlainCanvas> canvas;
    int begun = 0;
    int ended = 0;
};

} // namespace

TEST(ProgramRender, StartAndEndRenderTakeAndGiveBackTheCanvasAndVisibilityFollowsIt)
{
    PlainStage stage(OvStageItem::preeditGuid);
    OvProgramItem program(createGuid(), QStringLiteral("render"));
    EXPECT_FALSE(program.isVisible()) << "no canvas yet";
    program.setProgramVisible(true);
    EXPECT_EQ(program.startRender(&stage, true), nullptr) << "the canvas is read with renderCanvas";
    ASSERT_NE(program.renderCanvas(), nullptr);
    EXPECT_TRUE(program.isVisible());
    program.setProgramVisible(false);
    EXPECT_FALSE(program.isVisible());
    program.startRender(&stage, true);
    EXPECT_EQ(stage.begun, 1) << "a program holding a canvas takes no second one";
    EXPECT_TRUE(program.isVisible());

    program.endRender();
    EXPECT_EQ(program.renderCanvas(), nullptr);
    EXPECT_EQ(stage.ended, 1);
    EXPECT_FALSE(program.isVisible());
    EXPECT_EQ(program.startRender(nullptr, true), nullptr) << "no stage, no canvas";
    EXPECT_EQ(program.renderCanvas(), nullptr);
}

TEST(ProgramRender, PlainFlagsAndTheShortcutOfNoLayer)
{
    OvProgramItem program(createGuid(), QStringLiteral("flags"));
    EXPECT_FALSE(program.isProgramUsing());
    program.setProgramUsing(true);
    EXPECT_TRUE(program.isProgramUsing());
    program.setSwitchFlag(3);
    EXPECT_EQ(program.switchFlag(), 3);
    EXPECT_EQ(program.timeLine(), nullptr);
    EXPECT_FLOAT_EQ(program.getAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(program.getEclosion(), -1.0f);
    program.setConstrat(0.25f);
    EXPECT_FLOAT_EQ(program.getProgramInfo().contrast, 0.25f);
    EXPECT_FALSE(program.executeShortcut(Qt::Key_Space));
    auto layer = program.addLayer(createGuid(), QStringLiteral("l"), 0);
    program.setCurrentLayer(layer.get());
    EXPECT_FALSE(program.executeShortcut(Qt::Key_Space)) << "layers decline every key";
    EXPECT_EQ(program.syncPlayProgress(nullptr), S_FALSE) << "no core program";
}

using ProgramPlacement = MediaTest::CoreReadBackTest;

TEST_F(ProgramPlacement, SoundGetsAHiddenDelegateWithoutSwitchEffectsAndHdrReachesTheRectangle)
{
    const QString tone = MediaTest::ffmpegMake(dir.filePath(QStringLiteral("tone.wav")),
                                               {"-f", "lavfi", "-i", "sine=frequency=440:duration=2"});
    OvFileMediaItem sound(MT_Audio, createGuid(), tone);
    OvFileMediaItem picture(MT_Video, createGuid(), colourClip(QStringLiteral("hdr.mp4"), "0x00ff00"));
    ASSERT_TRUE(sound.initialize());
    ASSERT_TRUE(picture.initialize());
    picture.record()->bHdrToSdr = true;
    ProgramTest::CoreStage stage(player, 320, 180);
    OvProgramItem program(createGuid(), QStringLiteral("placement"));
    ASSERT_TRUE(program.createProgCoreObj(player));
    program.open(&stage, true);
    auto layer = program.addLayer(createGuid(), QStringLiteral("l"), 0);
    auto place = [&](OvFileMediaItem &media) {
        st_ProgramFileInfoStru record = OvProgramSingleFile::newRecord(createGuid(), &media);
        record.position = OvPointRectGeometry::rectAt(0, 0, 160, 90);
        auto file = OvProgramFileKinds::makeFile(record, &media, nullptr);
        EXPECT_TRUE(program.addProgFile(layer.get(), file, true));
        return file;
    };
    auto soundFile = place(sound);
    auto pictureFile = place(picture);
    OvRenderRectBase *soundRect = soundFile->renderRect();
    OvRenderRectBase *pictureRect = pictureFile->renderRect();
    ASSERT_NE(soundRect, nullptr);
    ASSERT_NE(pictureRect, nullptr);
    EXPECT_NE(dynamic_cast<OvRenderRectWindowDelegate *>(soundRect), nullptr) << "sound is placed by a delegate";
    EXPECT_FALSE(soundRect->isVisible()) << "sound is never shown";
    ASSERT_FALSE(soundRect->effectorList().isEmpty());
    for (const auto &effector : soundRect->effectorList()) {
        EXPECT_FALSE(effector->isAlphaEnabled());
        EXPECT_FALSE(effector->isVolumeEnabled());
    }
    EXPECT_EQ(dynamic_cast<OvRenderRectWindowDelegate *>(pictureRect), nullptr);
    EXPECT_TRUE(pictureRect->getHdrToSdr()) << "the media's HDR-to-SDR flag reaches its rectangle";
    for (const auto &effector : pictureRect->effectorList())
        EXPECT_TRUE(effector->isAlphaEnabled());
    program.close();
}

TEST_F(ProgramPlacement, AFilePlacedAgainLeavesNoPictureWhereItStood)
{
    OvFileMediaItem clip(MT_Video, createGuid(), colourClip(QStringLiteral("red.mp4"), "0xff0000", 20));
    ASSERT_TRUE(clip.initialize());
    ProgramTest::CoreStage stage(player, 320, 180);
    OvProgramItem program(createGuid(), QStringLiteral("moved"));
    ASSERT_TRUE(program.createProgCoreObj(player));
    program.open(&stage, true);
    auto layer = program.addLayer(createGuid(), QStringLiteral("l"), 0);
    st_ProgramFileInfoStru record = OvProgramSingleFile::newRecord(createGuid(), &clip);
    record.position = OvPointRectGeometry::rectAt(0, 0, 160, 180);
    auto file = OvProgramFileKinds::makeFile(record, &clip, nullptr);
    ASSERT_TRUE(program.addProgFile(layer.get(), file, true));
    ASSERT_EQ(program.play(0), S_OK);
    const QString shot = dir.filePath(QStringLiteral("moved.png"));
    const auto shows = [&](QPoint at, QRgb colour) {
        QImage picture;
        InvokerHelper::waitUntil(20000, [&] {
            picture = stage.readBack(shot);
            return !picture.isNull() && MediaTest::nearColour(picture.pixel(at), colour);
        });
        return !picture.isNull() && MediaTest::nearColour(picture.pixel(at), colour);
    };
    ASSERT_TRUE(shows({80, 90}, qRgb(255, 0, 0))) << "the clip on the left";

    file->record().position = OvPointRectGeometry::rectAt(160, 0, 160, 180);
    ASSERT_TRUE(program.addProgFile(layer.get(), file, true));
    EXPECT_EQ(file->renderCount(), 1);
    EXPECT_TRUE(shows({240, 90}, qRgb(255, 0, 0))) << "the clip on the right";
    EXPECT_TRUE(shows({80, 90}, qRgb(0, 0, 0))) << "nothing left where it stood";
    program.close();
}

namespace {

// Keeps the sound-switch notices (1274 with 4096) and who sent them.
class SoundNotices : public QObject
{
public:
    SoundNotices() { OvMsgEngine::instance()->subscribe(this, OvProgramFileItem::MsgSettingChanged); }
    ~SoundNotices() override { OvMsgEngine::instance()->removeReceiver(this); }
    QList<QObject *> senders;

protected:
    void customEvent(QEvent *event) override
    {
        const auto *any = dynamic_cast<OvAnyDataEvent *>(event);
        const qint64 *flag = any ? any->valueAs<qint64>() : nullptr;
        if (flag && *flag == OvProgramFileItem::ChangedSound)
            senders.append(any->sender());
    }
};

} // namespace

TEST(ProgramRender, UpdateFileSettingHasEveryFileApplyItsOwnSoundSwitchAgain)
{
    StandInMedia media(MT_Video);
    OvProgramItem program(createGuid(), QStringLiteral("sound"));
    auto layer = program.addLayer(createGuid(), QStringLiteral("l"), 0);
    QList<std::shared_ptr<OvProgramFileItem>> files;
    for (const bool on : {true, false}) {
        st_ProgramFileInfoStru record = OvProgramSingleFile::newRecord(createGuid(), &media);
        record.enableaudio = on;
        files.append(OvProgramFileKinds::makeFile(record, &media, nullptr));
        layer->addFile(files.last());
    }
    SoundNotices notices;
    program.updateFileSetting();
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(notices.senders.size(), 2) << "each file applied its switch";
    EXPECT_TRUE(files[0]->isAudioEnabled());
    EXPECT_FALSE(files[1]->isAudioEnabled()) << "each keeps its own value";
}
