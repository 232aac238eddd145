// Media dropped on the program canvas, on the real player core: where a
// placement lands (the geometry table), which drags the canvas takes, a
// drag of this process placed through the facade's real commands, drags
// of other processes ignored, the remote drop's answers, locks and the
// batch refusal.
#include "ui/programeditor/OvCanvasPlacement.h"
#include "ui/programeditor/OvProgramEditWidget.h"
#include "ui/programeditor/OvProgramEditWidgetUi.h"
#include "ui/medialibrary/OvMediaDragFormat.h"

#include "../../../stage/tests/StageTestSupport.h"

#include "commands/OvUserCallerImpl.h"
#include "commands/ProgramFileAdd.h"
#include "commands/UserCommandIds.h"
#include "library/OvMediaLibraryManager.h"
#include "media/E_MediaType.h"
#include "media/OvMediaGroup.h"
#include "media/OvMediaItemBase.h"
#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramLayerItem.h"
#include "programs/OvProgramManager.h"
#include "stage/OvPointRectGeometry.h"
#include "stage/OvRenderEditWidget.h"
#include "stage/OvRenderRectBase.h"
#include "stage/OvStageExports.h"
#include "stage/OvStageItem.h"
#include "stage/OvStageManager.h"
#include "shell/OvShortCutManager.h"
#include "support/OvDialogAutoAnswer.h"
#include "support/OvMediaGenerators.h"

#include "OvHostProgramRegistry.h"
#include "OvHostStageRegistry.h"

#include "dialogs/OvTipDlg.h"
#include "invoker/InvokerHelper.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"
#include "safeobject/OvGuid.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>

namespace DropsTest {

using namespace OvPointRectGeometry;

const auto *dropsBinding = qEnvironmentVariableIsSet("OV_STATION_NAME")
                               ? nullptr
                               : ::testing::AddGlobalTestEnvironment(new StageTest::RealBinding);

OvStageItem *makeDropStage(const QString &id, const QString &name)
{
    return OvCreateStage(&id, &name);
}

QRect boxOf(const PointRect &rect)
{
    return pointRectToQRectF(rect).toRect();
}

// ---------------------------------------------------------------- geometry

struct PlaceCase
{
    int type;
    QSize natural;
    QPointF at;
    QSize canvas;
    QRect expected;
};

class PlacementTable : public ::testing::TestWithParam<PlaceCase>
{
};

TEST_P(PlacementTable, LandsCentredAndInsideTheCanvas)
{
    const PlaceCase c = GetParam();
    const PointRect placed =
        OvCanvasPlacement::placementRect(c.type, c.natural, c.at, QRectF(QPointF(0, 0), QSizeF(c.canvas)));
    EXPECT_EQ(boxOf(placed), c.expected) << c.type << " at " << c.at.x() << "," << c.at.y();
}

INSTANTIATE_TEST_SUITE_P(
    Table, PlacementTable,
    ::testing::Values(
        // left -860 and top -440 move to 0.
        PlaceCase{MT_Video, {1920, 1080}, {100, 100}, {3840, 2160}, QRect(QPoint(0, 0), QSize(1920, 1080))},
        PlaceCase{MT_Video, {1920, 1080}, {1920, 1080}, {3840, 2160}, QRect(QPoint(960, 540), QSize(1920, 1080))},
        // Audio keeps its square where the canvas shrank it.
        PlaceCase{MT_Audio, {512, 512}, {200, 150}, {400, 300}, QRect(QPoint(50, 0), QSize(512, 512))},
        PlaceCase{MT_Audio, {512, 512}, {1000, 1000}, {3840, 2160}, QRect(QPoint(744, 744), QSize(512, 512))},
        // Too big for the canvas: shrunk about its centre, then moved in.
        PlaceCase{MT_Picture, {8000, 4000}, {3000, 1000}, {3840, 2160}, QRect(QPoint(0, 40), QSize(3840, 1920))},
        PlaceCase{MT_Picture, {100, 100}, {3830, 2150}, {3840, 2160}, QRect(QPoint(3740, 2060), QSize(100, 100))}));

TEST(CanvasPlacementSize, UnknownSizesAspectsAndFoldedSubtitles)
{
    EXPECT_EQ(OvCanvasPlacement::naturalSize(0, 0, 0.0f), QSize(960, 540)) << "an aspect of 0 counts as 1";
    EXPECT_EQ(OvCanvasPlacement::naturalSize(0, 720, 1.0f), QSize(960, 720));
    EXPECT_EQ(OvCanvasPlacement::naturalSize(720, 576, 1.0f), QSize(720, 576));
    // Wide pixels: the height stays and the width follows, even.
    const QSize wide = OvCanvasPlacement::naturalSize(720, 576, 16.0f / 15.0f);
    EXPECT_EQ(wide.height() % 2, 0);
    EXPECT_EQ(wide.width() % 2, 0);
    EXPECT_LE(wide.width(), 720);
    EXPECT_EQ(OvCanvasPlacement::foldedSubtitleSize({20000, 100}, 8192), QSize(8192, 300));
    EXPECT_EQ(OvCanvasPlacement::foldedSubtitleSize({4000, 100}, 8192), QSize(4000, 100));
    EXPECT_EQ(OvCanvasPlacement::foldedSubtitleSize({4000, 100}, 0), QSize(4000, 100));
}

TEST(CanvasPlacementSize, LetterboxingKeepsTheMediasShapeInsideTheBox)
{
    const PointRect box = rectAt(0, 0, 1920, 1080);
    EXPECT_EQ(boxOf(OvCanvasPlacement::letterboxed(box, 0, {1080, 1080})), QRect(420, 0, 1080, 1080));
    EXPECT_EQ(boxOf(OvCanvasPlacement::letterboxed(box, 0, {1920, 1080})), QRect(0, 0, 1920, 1080));
    // Turned by 90 degrees about the box's centre.
    const PointRect turned = OvCanvasPlacement::letterboxed(box, 90, {1080, 1080});
    EXPECT_NEAR(turned.pt[TopLeft].x, 1500, 1);
    EXPECT_NEAR(turned.pt[TopLeft].y, 0, 1);
}

// ---------------------------------------------------------------- the panel

void setSetting(const char *key, const QVariant &value)
{
    OvConfiger::instance()->setConfigValue(QString::fromLatin1(key), value);
}

struct DropTest : ::testing::Test
{
    void SetUp() override
    {
        if (!dropsBinding || !StageTest::RealBinding::player())
            GTEST_SKIP() << "no player core";
        InvokerHelper::initOnLoad();
        for (const char *key : {"BlackForbidEdit", "RT_BlackOutput", "OutputTop", "RT_Locked", "ShowFPS",
                                "neverNotifyBatchMakePreplan"})
            setSetting(key, false);
        setSetting("RealMode", true);
        setSetting("RT_AutoTesting", true);
        OvSetStageRegistry(new OvHostStageRegistry(makeDropStage));
        OvProgramManager *programManager = OvProgramManager::instance();
        programManager->setRegistry(std::make_shared<OvHostProgramRegistry>(programManager->classMaker()));
        facade = std::make_unique<OvUserCallerImpl>();
        facade->setPostObserver([this](const OvCMD::CommandPtr &command) { posted.append(command->type()); });
        panel = std::make_unique<OvProgramEditWidget>();
        panel->resize(1024, 700);
        panel->show();
        QApplication::processEvents();
        real = OvStageManager::instance()->stage(OvStageItem::realOutputGuid);
        OvStageManager::instance()->setCurrentStage(real);
        OvMsgEngine::instance()->sendMessage(2106, std::any(), false);
        editor()->setWorkspaceSize(3840, 2160);
        // The whole canvas in view.
        editor()->setZoomFactor(0.125f);
        editor()->onBtnBackToOrigin();
        mediaGroup = library.createGroup(createGuid(), QStringLiteral("素材"), 1, nullptr, -1, false, true);
        library.setActiveGroup(mediaGroup);
    }
    void TearDown() override
    {
        if (facade)
            facade->setPostObserver({});
        for (auto &program : programs)
            OvProgramManager::instance()->registry()->forgetProgram(program.get());
        programs.clear();
        OvProgramManager::instance()->setRegistry(nullptr);
        panel.reset();
        facade.reset();
        OvStageManager::instance()->setImplementation({});
        setSetting("RT_AutoTesting", false);
    }
    OvRenderEditWidget *editor() const { return panel->renderEditWidget(); }
    // The editor point that shows the canvas point.
    QPointF editorPointAt(const QPointF &canvasPoint) const
    {
        const QPointF origin = editor()->widgetToCanvas(QPointF(0, 0));
        const QPointF unit = editor()->widgetToCanvas(QPointF(1, 1)) - origin;
        return QPointF((canvasPoint.x() - origin.x()) / unit.x(), (canvasPoint.y() - origin.y()) / unit.y());
    }
    QPoint panelPointAt(const QPointF &canvasPoint) const
    {
        return editor()->mapTo(panel.get(), editorPointAt(canvasPoint).toPoint());
    }
    OvMediaItemBase *addClip(const QString &name, int width, int height)
    {
        const QString path = dir.filePath(name + QStringLiteral(".mp4"));
        EXPECT_TRUE(MediaTest::makeMedia({QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                                          QStringLiteral("testsrc=s=%1x%2:r=25:d=1").arg(width).arg(height),
                                          QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-pix_fmt"),
                                          QStringLiteral("yuv420p"), path}));
        OvMediaItemBase *item = library.addMediaFile(mediaGroup, name, MT_Video, path, QFileInfo(path).size());
        for (int turn = 0; turn < 2000 && library.initialisationsPending(); ++turn) {
            QCoreApplication::processEvents();
            QThread::msleep(5);
        }
        return item;
    }
    OvProgramItem *openProgram()
    {
        auto program = std::make_unique<OvProgramItem>(createGuid(), QStringLiteral("show"));
        program->setFromPreplan(createGuid(), 1);
        EXPECT_TRUE(program->createProgCoreObj(StageTest::RealBinding::player()));
        program->open(real, true);
        program->setCurrentLayer(program->addLayer(createGuid(), QStringLiteral("layer"), 0).get());
        OvProgramManager::instance()->registry()->adoptProgram(program.get());
        OvProgramManager::instance()->showProgramCanvas(program.get());
        programs.push_back(std::move(program));
        return programs.back().get();
    }
    // Runs what the facade posted; with a program, until it holds the
    // number of files (its media open on their own threads).
    static void runPosted(OvProgramItem *program = nullptr, int files = 0)
    {
        for (int turn = 0; turn < 1500; ++turn) {
            QCoreApplication::processEvents();
            QThread::msleep(2);
            if (turn >= 30 && (!program || program->getAllFiles().size() >= files))
                return;
        }
    }
    // A drag over the panel: enter, and the drop at the point when the
    // panel took the drag. The data is the test's.
    bool dragAndDrop(QMimeData *data, const QPoint &at)
    {
        QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(panel.get(), &enter);
        if (!enter.isAccepted())
            return false;
        QDragMoveEvent move(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(panel.get(), &move);
        QDropEvent drop(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(panel.get(), &drop);
        return drop.isAccepted();
    }
    // What the media tree writes for the items.
    std::unique_ptr<QMimeData> mimeOf(const QList<OvMediaItemBase *> &items) const
    {
        QList<OvMediaNode *> nodes(items.cbegin(), items.cend());
        return std::unique_ptr<QMimeData>(OvMediaDragFormat::write(nodes, OvMediaDragFormat::Source::Tree));
    }
    QTemporaryDir dir;
    OvMediaLibraryManager library;
    OvMediaGroup *mediaGroup = nullptr;
    std::unique_ptr<OvUserCallerImpl> facade;
    std::unique_ptr<OvProgramEditWidget> panel;
    std::vector<std::unique_ptr<OvProgramItem>> programs;
    QList<int> posted;
    OvStageItem *real = nullptr;
};

struct EnterCase
{
    const char *format;
    bool accepted;
    int kind;
};

class DragEnterTable : public DropTest, public ::testing::WithParamInterface<EnterCase>
{
};

TEST_P(DragEnterTable, TakesMediaButNeverPrePlans)
{
    const EnterCase c = GetParam();
    QMimeData data;
    if (c.format)
        data.setData(QLatin1String(c.format), OvMediaDragFormat::payload({createGuid()}));
    QDragEnterEvent enter(QPoint(300, 300), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(panel.get(), &enter);
    EXPECT_EQ(enter.isAccepted(), c.accepted) << (c.format ? c.format : "-");
    EXPECT_EQ(panel->dropKind(), c.kind);
}

INSTANTIATE_TEST_SUITE_P(Table, DragEnterTable,
                         ::testing::Values(EnterCase{"ovmedia/video", true, 0}, EnterCase{"ovmedia/picture;ovnode", true, 0},
                                           EnterCase{"ovmedia/effect", true, 4}, EnterCase{"ovmedia/preplan", false, 0},
                                           EnterCase{"text/uri-list", false, 0}, EnterCase{nullptr, false, 0}));

TEST_F(DropTest, TheBlackPageRefusesEveryDrag)
{
    setSetting("BlackForbidEdit", true);
    OvMsgEngine::instance()->sendMessage(2109, true, false);
    ASSERT_EQ(panel->widgetTree()->renderStack->currentWidget(), panel->widgetTree()->blackPage);
    QMimeData data;
    data.setData(QStringLiteral("ovmedia/video"), OvMediaDragFormat::payload({createGuid()}));
    QDragEnterEvent enter(QPoint(300, 300), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(panel.get(), &enter);
    EXPECT_FALSE(enter.isAccepted());
    OvMsgEngine::instance()->sendMessage(2109, false, false);
    OvMsgEngine::instance()->sendMessage(2110, false, false);
    setSetting("BlackForbidEdit", false);
}

// The clip dragged in this process lands at (0,0)-(1920,1080): the real
// add command placed it on the program's layer, and its render rect is in
// the editor.
TEST_F(DropTest, AClipDroppedAtOneHundredLandsInTheCanvasCorner)
{
    OvProgramItem *program = openProgram();
    OvMediaItemBase *clip = addClip(QStringLiteral("wide"), 1920, 1080);
    ASSERT_NE(clip, nullptr);
    ASSERT_EQ(clip->record()->width, 1920);
    ASSERT_TRUE(dragAndDrop(mimeOf({clip}).get(), panelPointAt({100, 100})));
    EXPECT_TRUE(posted.contains(CmdImpl::ProgramFile::Add::typeId)) << posted.size();
    runPosted(program, 1);
    const QList<OvProgramFileItem *> files = program->getAllFiles();
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(boxOf(files.first()->record().position), QRect(0, 0, 1920, 1080));
    EXPECT_EQ(files.first()->mediaItem(), clip);
}

// A drag from another program carries no ids this process trusts.
TEST_F(DropTest, ADropFromAnotherProcessPlacesNothing)
{
    openProgram();
    OvMediaItemBase *clip = addClip(QStringLiteral("outside"), 320, 180);
    QMimeData foreign;
    foreign.setData(clip->typeId(), OvMediaDragFormat::payload({clip->safeId()}));
    EXPECT_TRUE(dragAndDrop(&foreign, panelPointAt({500, 500})));
    runPosted();
    EXPECT_TRUE(posted.isEmpty());
}

TEST_F(DropTest, ANewPlacementWhileLockedIsRefused)
{
    OvProgramItem *program = openProgram();
    OvMediaItemBase *clip = addClip(QStringLiteral("first"), 640, 360);
    OvMediaItemBase *second = addClip(QStringLiteral("second"), 640, 360);
    ASSERT_EQ(panel->onDrogTest(clip->safeId(), editorPointAt({2000, 1500}), {2000, 1500}, false), -1);
    panel->onDropFileToCanvars(clip->safeId(), editorPointAt({2000, 1500}), {2000, 1500});
    runPosted(program, 1);
    ASSERT_EQ(program->getAllFiles().size(), 1);
    OvProgramFileItem *placed = program->getAllFiles().first();
    ASSERT_NE(placed->renderRect(), nullptr);

    setSetting("RT_Locked", true);
    OvMsgEngine::instance()->sendSignal(1106, true);
    QCoreApplication::sendPostedEvents();
    ASSERT_TRUE(panel->isLocked());
    posted.clear();
    QString warned;
    OvDialogAutoAnswer answers;
    answers.run([&warned](QWidget *dialog) {
        for (const QLabel *label : dialog->findChildren<QLabel *>())
            warned += label->text();
        dialog->close();
    });
    ASSERT_TRUE(dragAndDrop(mimeOf({second}).get(), panelPointAt({200, 200})));
    EXPECT_TRUE(warned.contains(QStringLiteral("编辑区已被锁定，请解除锁定后操作!"))) << qPrintable(warned);
    EXPECT_TRUE(posted.isEmpty());

    EXPECT_EQ(answers.timedOut(), 0);
    setSetting("RT_Locked", false);
    OvMsgEngine::instance()->sendSignal(1106, false);
}

TEST_F(DropTest, TheRemoteDropAnswersAndActsOnWhatItFound)
{
    OvProgramItem *program = openProgram();
    OvMediaItemBase *clip = addClip(QStringLiteral("remote"), 640, 360);
    const QPointF empty = editorPointAt({3000, 1800});
    EXPECT_EQ(panel->onDrogTest(createGuid(), empty, {3000, 1800}, false), 0) << "unknown media";
    EXPECT_EQ(panel->onDrogTest(QStringLiteral("not a guid"), empty, {3000, 1800}, false), 0);
    EXPECT_EQ(panel->onDrogTest(clip->safeId(), QPointF(std::nan(""), 1), {0, 0}, false), 0) << "no finite point";
    EXPECT_EQ(panel->onDrogTest(clip->safeId(), QPointF(-50, 10), {0, 0}, false), 0) << "off the editor";
    EXPECT_EQ(panel->onDrogTest(clip->safeId(), empty, {3000, 1800}, true), 2) << "adding refused";
    EXPECT_TRUE(posted.isEmpty());

    EXPECT_EQ(panel->onDrogTest(clip->safeId(), empty, {3000, 1800}, false), -1);
    panel->onDropFileToCanvars(clip->safeId(), empty, {3000, 1800});
    runPosted(program, 1);
    ASSERT_EQ(program->getAllFiles().size(), 1);
    const PointRect at = program->getAllFiles().first()->record().position;
    EXPECT_EQ(boxOf(at), QRect(3000 - 320, 1800 - 180, 640, 360));

}

TEST_F(DropTest, ThreeClipsOnAnEmptyCanvasAreRefusedAsABatch)
{
    openProgram();
    QList<OvMediaItemBase *> clips;
    for (int i = 0; i < 3; ++i)
        clips.append(addClip(QStringLiteral("batch%1").arg(i), 320, 180));
    QString said;
    OvDialogAutoAnswer answers;
    answers.run([&said](QWidget *dialog) {
        for (const QLabel *label : dialog->findChildren<QLabel *>())
            said += label->text();
        dialog->close();
    });
    // Refused: the drop is not taken.
    EXPECT_FALSE(dragAndDrop(mimeOf(clips).get(), panelPointAt({3000, 1800})));
    EXPECT_TRUE(said.contains(QStringLiteral("目标位置不支持批量替换生成预案"))) << qPrintable(said);
    EXPECT_TRUE(posted.isEmpty());
    EXPECT_EQ(panel->getFileGuidOnPos(editorPointAt({3000, 1800})), QString());
}

// "Delete all" with a locked clip removes only the other one, never clears
// the stage, and says so; with only locked clips it removes nothing.
TEST_F(DropTest, DeleteAllKeepsLockedMediaAndSaysSo)
{
    OvProgramItem *program = openProgram();
    OvMediaItemBase *clip = addClip(QStringLiteral("kept"), 320, 180);
    for (const QPointF at : {QPointF(500, 500), QPointF(2500, 1500)}) {
        ASSERT_EQ(panel->onDrogTest(clip->safeId(), editorPointAt(at), at, false), -1);
        panel->onDropFileToCanvars(clip->safeId(), editorPointAt(at), at);
        runPosted(program, program->getAllFiles().size() + 1);
    }
    const QList<OvProgramFileItem *> files = program->getAllFiles();
    ASSERT_EQ(files.size(), 2);
    files.first()->renderRect()->setLocked(true, true);
    files.first()->record().locked = true;
    posted.clear();
    QString said;
    OvDialogAutoAnswer answers;
    answers.run([&said](QWidget *dialog) {
        for (const QLabel *label : dialog->findChildren<QLabel *>())
            said += label->text();
        dialog->close();
    });
    EXPECT_TRUE(panel->menuFunc(1594));
    EXPECT_EQ(posted, QList<int>{503}) << "one removal, no clearing of the stage";
    EXPECT_TRUE(said.contains(QStringLiteral("删除完成，锁定状态媒体不支持删除!"))) << qPrintable(said);

    // The unlocked clip is gone; what is left is locked.
    runPosted(program, 1);
    ASSERT_EQ(program->getAllFiles(), QList<OvProgramFileItem *>{files.first()});
    posted.clear();
    said.clear();
    answers.run([&said](QWidget *dialog) {
        for (const QLabel *label : dialog->findChildren<QLabel *>())
            said += label->text();
        dialog->close();
    });
    panel->menuFunc(1594);
    EXPECT_TRUE(posted.isEmpty());
    EXPECT_TRUE(said.contains(QStringLiteral("媒体被锁定，无法删除!"))) << qPrintable(said);
    EXPECT_EQ(answers.timedOut(), 0);
}

// The canvas keys reach the menu's command function: Ctrl+Shift+] brings
// the current clip to the top of its layer.
TEST_F(DropTest, BringToTopRunsFromItsKey)
{
    OvProgramItem *program = openProgram();
    OvMediaItemBase *clip = addClip(QStringLiteral("top"), 320, 180);
    ASSERT_EQ(panel->onDrogTest(clip->safeId(), editorPointAt({800, 800}), {800, 800}, false), -1);
    panel->onDropFileToCanvars(clip->safeId(), editorPointAt({800, 800}), {800, 800});
    runPosted(program, 1);
    ASSERT_EQ(program->getAllFiles().size(), 1);
    editor()->setCurrentRect(program->getAllFiles().first()->renderRect());
    ASSERT_NE(panel->currentRect(), nullptr);
    posted.clear();
    EXPECT_TRUE(OvShortCutManager::instance()->activate(QStringLiteral("Ctrl+Shift+]"),
                                                        OvShortCutManager::Activation::Internal));
    EXPECT_TRUE(posted.contains(509)) << posted.size();
}

} // namespace DropsTest
