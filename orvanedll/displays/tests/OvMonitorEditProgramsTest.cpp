// Program files on the real stage join the editor's layout canvas as the
// programs area announces them (a clone of a placed file, bus message
// 1259): a picture does, taking part in snapping only while the real
// stage's programs are shown; a sound file never does.
#include "MonitorEditFixture.h"

#include "OvHostProgramRegistry.h"

#include "media/OvFileMediaItem.h"
#include "media/OvImageMediaItem.h"
#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramLayerItem.h"
#include "programs/OvProgramManager.h"
#include "programs/OvProgramSingleFile.h"
#include "programs/OvStageItem.h"
#include "safeobject/OvGuid.h"
#include "support/OvMediaGenerators.h"
#include "support/OvProgramFilePack.h"

#include <QImage>
#include <QTemporaryDir>

using namespace MonitorTest;

namespace {

// A copy of the file on its layer, announced as the programs area announces it.
OvProgramFileItem *cloneOf(OvProgramFileItem *file)
{
    OvDataPack pack = file->pack().clone();
    pack.setValue(QStringLiteral("guid"), createGuid());
    return file->cloneWithMedia(pack, nullptr, true, QStringLiteral("invalid"));
}

} // namespace

TEST_F(MonitorEditTest, PicturesOfTheRealStageJoinTheLayoutCanvasAndSoundsNever)
{
    IVideoPlayerCOM *player = OvTest::PlayerCoreLibrary::player();
    if (!player)
        GTEST_SKIP() << "no player core";
    OvProgramManager *programs = OvProgramManager::instance();
    programs->setRegistry(std::make_shared<OvHostProgramRegistry>(programs->classMaker()));
    OvStageManager::instance()->prepareStages();
    OvStageItem *real = OvStageManager::instance()->stage(OvStageItem::realOutputGuid);
    ASSERT_NE(real, nullptr);

    QTemporaryDir dir;
    QImage card(80, 60, QImage::Format_RGB32);
    card.fill(Qt::blue);
    const QString picturePath = dir.filePath(QStringLiteral("card.png"));
    ASSERT_TRUE(card.save(picturePath));
    const QString soundPath = dir.filePath(QStringLiteral("tone.wav"));
    ASSERT_TRUE(MediaTest::makeMedia({QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                                      QStringLiteral("sine=frequency=440:duration=1"), soundPath}));
    OvImageMediaItem picture(createGuid(), picturePath);
    OvFileMediaItem sound(MT_Audio, createGuid(), soundPath);
    ASSERT_TRUE(picture.initialize());
    ASSERT_TRUE(sound.initialize());

    {
        OvProgramItem *program =
            programs->createProgram(OvProgramItem::makeProgramPack(createGuid(), QStringLiteral("show"), {}));
        ASSERT_NE(program, nullptr);
        ASSERT_TRUE(program->createProgCoreObj(player));
        program->open(real, true);
        auto layer = program->addLayer(createGuid(), QStringLiteral("L"), 0);
        using OvPointRectGeometry::rectAt;
        OvProgramFileItem *placedPicture =
            layer->addFileFromPack(OvTest::programFilePack(&picture, rectAt(0, 0, 80, 60)), nullptr, true);
        OvProgramFileItem *placedSound =
            layer->addFileFromPack(OvTest::programFilePack(&sound, rectAt(0, 0, 10, 10)), nullptr, true);
        ASSERT_TRUE(placedPicture && placedSound);
        ASSERT_EQ(program->performStage(), real);

        open();
        OvMonitorEditWidget::s_showPrograms = false;
        OvProgramFileItem *pictureCopy = cloneOf(placedPicture);
        ASSERT_TRUE(pictureCopy && pictureCopy->renderRect()) << "the copy has its rectangle on the canvas";
        OvRenderRectBase *shown = pictureCopy->renderRect();
        EXPECT_EQ(editor->layoutCanvas()->rectCategory(shown), 4);
        EXPECT_EQ(editor->layoutCanvas()->editFlags(shown), 0) << "no snapping while the programs are hidden";
        OvMonitorEditWidget::s_showPrograms = true;
        OvProgramFileItem *secondCopy = cloneOf(placedPicture);
        ASSERT_TRUE(secondCopy && secondCopy->renderRect());
        EXPECT_EQ(editor->layoutCanvas()->editFlags(secondCopy->renderRect()), OvRenderEditWidget::Snaps);
        OvMonitorEditWidget::s_showPrograms = false;

        const int before = editor->layoutCanvas()->editRects().size();
        OvProgramFileItem *soundCopy = cloneOf(placedSound);
        ASSERT_NE(soundCopy, nullptr);
        EXPECT_EQ(editor->layoutCanvas()->editRects().size(), before) << "a sound never joins the layout canvas";
        EXPECT_EQ(editor->mapCanvas()->editRects().size(), 0);
        editor.reset();
        program->close();
        programs->removeProgram(program);
    }
    programs->setRegistry(nullptr);
}
