// Media dropped on the program canvas, on the real player core: where a
// placement lands (the geometry table), which drags the canvas takes, a
// drag of this process placed through the facade's real commands, drags
// of other processes ignored, the remote drop's answers, locks and the
// batch refusal.
#include "ui/programeditor/OvCanvasPlacement.h"
#include "ui/programeditor/OvProgramEditWidget.h"
#include "ui/programeditor/OvProgramEditWidgetUi.h"
#include "ui/mainwindow/OvSlider.h"
#include "ui/medialibrary/OvMediaDragFormat.h"
#include "ui/medialibrary/OvMediaDisplayWidget.h"
#include "ui/medialibrary/OvMediaPlayContainer.h"

#include "../../../stage/tests/StageTestSupport.h"

#include "commands/GlobalCtrlIds.h"
#include "commands/OvProgramFileEffectCommand.h"
#include "commands/OvUserCallerImpl.h"
#include "commands/ProgramFileAdd.h"
#include "commands/UserCommandIds.h"
#include "displays/OvMonitorItem.h"
#include "displays/OvMonitorManager.h"
#include "displays/OvScreenItem.h"
#include "library/OvMediaLibraryManager.h"
#include "media/E_MediaType.h"
#include "media/OvEffectTypes.h"
#include "media/OvMediaGroup.h"
#include "media/OvMediaItemBase.h"
#include "library/OvPrePlanMediaItem.h"
#include "programs/OvProgramFileEffects.h"
#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramLayerItem.h"
#include "programs/OvProgramManager.h"
#include "programs/OvSwitchDetector.h"
#include "programs/W6ProgramItem.h"
#include "stage/OvPointRectGeometry.h"
#include "stage/OvRenderEditWidget.h"
#include "stage/OvRenderRectBase.h"
#include "stage/OvRenderEffectObj.h"
#include "stage/OvStageExports.h"
#include "stage/OvStageItem.h"
#include "stage/OvStageManager.h"
#include "shell/OvShortCutManager.h"
#include "shell/st_MonitorInfoStru.h"
#include "support/OvEffectTables.h"
#include "support/OvDialogAutoAnswer.h"
#include "support/OvLogCapture.h"
#include "support/OvImageCompare.h"
#include "support/OvMediaGenerators.h"
#include "support/OvPointerDrag.h"
#include "support/OvXvfbChildRun.h"

#include "OvHostMonitorRegistry.h"
#include "OvHostProgramRegistry.h"
#include "OvHostStageRegistry.h"

#include "datapack/OvDataPack.h"
#include "dialogs/OvTipDlg.h"
#include "menus/OvDynamicMenu.h"
#include "widgets/OvToolButton.h"
#include "invoker/InvokerHelper.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"
#include "safeobject/OvGuid.h"

#include <QApplication>
#include <QCursor>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDir>
#include <QDropEvent>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QStandardPaths>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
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
        PlaceCase{MT_Picture, {100, 100}, {3830, 2150}, {3840, 2160}, QRect(QPoint(3740, 2060), QSize(100, 100))},
        // A point far off (a remote client's) lands at the nearest edge.
        PlaceCase{MT_Picture, {100, 100}, {1e300, -1e300}, {3840, 2160}, QRect(QPoint(3740, 0), QSize(100, 100))},
        PlaceCase{MT_Picture, {100, 100}, {-3e9, 5e9}, {3840, 2160}, QRect(QPoint(0, 2060), QSize(100, 100))}));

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
        facade->setPostObserver([this](const OvCMD::CommandPtr &command) {
            posted.append(command->type());
            postedArgs.append(command->args());
        });
        // The window's application-wide keys land on the main window.
        OvShortCutManager::instance()->setReceiver(&mainWindow);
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
        OvShortCutManager::instance()->setReceiver(nullptr);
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
        EXPECT_TRUE(MediaTest::makeMediaOnce(path, {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                                                    QStringLiteral("testsrc=s=%1x%2:r=25:d=1").arg(width).arg(height),
                                                    QStringLiteral("-c:v"), QStringLiteral("libx264"),
                                                    QStringLiteral("-preset"), QStringLiteral("ultrafast"),
                                                    QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p")}));
        OvMediaItemBase *item = library.addMediaFile(mediaGroup, name, MT_Video, path, QFileInfo(path).size());
        for (int turn = 0; turn < 2000 && library.initialisationsPending(); ++turn) {
            QCoreApplication::processEvents();
            QThread::msleep(5);
        }
        return item;
    }
    OvProgramItem *openProgram(bool w6 = false)
    {
        const QString guid = createGuid();
        std::unique_ptr<OvProgramItem> program =
            w6 ? std::make_unique<W6ProgramItem>(guid, QStringLiteral("show"))
               : std::make_unique<OvProgramItem>(guid, QStringLiteral("show"));
        if (w6) {
            // As the programs' registry makes a W6 program from its pack.
            OvDataPack pack = OvProgramItem::makeProgramPack(guid, QStringLiteral("show"), {});
            pack.setValue(QStringLiteral("bIsW6"), true);
            program->setData(pack);
        }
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
    // A clip placed by the remote drop at the canvas point.
    OvProgramFileItem *place(OvProgramItem *program, OvMediaItemBase *clip, const QPointF &at)
    {
        const int before = program->getAllFiles().size();
        EXPECT_EQ(panel->onDrogTest(clip->safeId(), editorPointAt(at), at, false), -1);
        panel->onDropFileToCanvars(clip->safeId(), editorPointAt(at), at);
        runPosted(program, before + 1);
        return program->getAllFiles().size() > before ? program->getAllFiles().last() : nullptr;
    }
    // The editing area locked or unlocked as the lock command leaves it.
    void lockArea(bool on)
    {
        setSetting("RT_Locked", on);
        OvMsgEngine::instance()->sendSignal(1106, on);
        QCoreApplication::sendPostedEvents();
        ASSERT_EQ(panel->isLocked(), on);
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
    // The best PSNR between what the core draws of the stage's visible media
    // (read back at the size) and any frame of the clip, waiting up to five
    // seconds for the core to draw it.
    double bestFrameMatch(OvMediaItemBase *clip, const QSize &size)
    {
        const QString framesDir = dir.filePath(QStringLiteral("frames-") + clip->name());
        QDir().mkpath(framesDir);
        if (!MediaTest::makeMedia({QStringLiteral("-i"), clip->path(), framesDir + QStringLiteral("/%02d.png")}))
            return 0;
        QList<QImage> frames;
        for (const QString &name : QDir(framesDir).entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name))
            frames.append(QImage(framesDir + QLatin1Char('/') + name).convertToFormat(QImage::Format_RGB32));
        double best = 0;
        const QString shot = dir.filePath(QStringLiteral("stage.png"));
        for (int turn = 0; turn < 50 && best < 22; ++turn) {
            QTest::qWait(100);
            if (!real->capture(shot, 0, size.width(), size.height()))
                continue;
            const QImage drawn = QImage(shot).convertToFormat(QImage::Format_RGB32);
            for (const QImage &frame : frames)
                best = std::max(best, OvTest::psnr(drawn, frame));
        }
        return best;
    }
    QWidget mainWindow;
    QTemporaryDir dir;
    OvMediaLibraryManager library;
    OvMediaGroup *mediaGroup = nullptr;
    std::unique_ptr<OvUserCallerImpl> facade;
    std::unique_ptr<OvProgramEditWidget> panel;
    std::vector<std::unique_ptr<OvProgramItem>> programs;
    QList<int> posted;
    QList<OvDataPack> postedArgs;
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

    lockArea(true);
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
    lockArea(false);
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

// Runs the posted commands until the program shows only the media.
bool waitForOnlyMedia(OvProgramItem *program, OvMediaItemBase *media)
{
    for (int turn = 0; turn < 2500; ++turn) {
        QCoreApplication::processEvents();
        QThread::msleep(2);
        const QList<OvProgramFileItem *> files = program->getAllFiles();
        if (files.size() == 1 && files.first()->mediaItem() == media)
            return true;
    }
    return false;
}

// A placed file joins the editor (announced by its placement), so a clip
// dragged onto it replaces it, even while the area is locked, in its place.
TEST_F(DropTest, AClipDroppedOnAPlacedClipReplacesItWhileLocked)
{
    OvProgramItem *program = openProgram();
    OvMediaItemBase *first = addClip(QStringLiteral("placed"), 640, 360);
    OvMediaItemBase *second = addClip(QStringLiteral("replacing"), 640, 360);
    const QPointF at(2000, 1500);
    OvProgramFileItem *placed = place(program, first, at);
    ASSERT_NE(placed, nullptr);
    ASSERT_GE(editor()->indexOfEditRect(placed->renderRect()), 0) << "the placement put its rect in the editor";
    EXPECT_EQ(panel->getFileGuidOnPos(editorPointAt(at)), placed->guid());
    EXPECT_EQ(panel->getFileGuidOnPos(editorPointAt({200, 200})), QString()) << "nothing placed there";

    lockArea(true);
    posted.clear();
    OvDialogAutoAnswer answers;
    int boxes = 0;
    answers.run([&boxes](QWidget *dialog) {
        ++boxes;
        dialog->close();
    });
    ASSERT_TRUE(dragAndDrop(mimeOf({second}).get(), panelPointAt(at + QPointF(100, 50))));
    EXPECT_EQ(boxes, 0) << "a replacement passes the lock";
    EXPECT_EQ(posted, QList<int>{CmdImpl::UserCommand::ReplaceFileWId});
    ASSERT_TRUE(waitForOnlyMedia(program, second));
    const OvProgramFileItem *replaced = program->getAllFiles().first();
    EXPECT_EQ(boxOf(replaced->record().position), QRect(2000 - 320, 1500 - 180, 640, 360));
    EXPECT_GE(editor()->indexOfEditRect(replaced->renderRect()), 0) << "the new file's rect is in the editor";
    runPosted();
    EXPECT_EQ(panel->getFileGuidOnPos(editorPointAt(at)), replaced->guid()) << "the new file can be picked again";
    lockArea(false);
}

// The remote drop on a placed clip answers "go ahead" even where adding is
// refused, and its follow-up replaces the clip.
TEST_F(DropTest, TheRemoteDropOnAPlacedClipReplacesIt)
{
    OvProgramItem *program = openProgram();
    OvMediaItemBase *first = addClip(QStringLiteral("target"), 640, 360);
    OvMediaItemBase *second = addClip(QStringLiteral("incoming"), 320, 180);
    const QPointF at(1000, 700);
    ASSERT_NE(place(program, first, at), nullptr);
    posted.clear();
    EXPECT_EQ(panel->onDrogTest(second->safeId(), editorPointAt(at), at, true), -1);
    EXPECT_EQ(panel->dropKind(), 3);
    panel->onDropFileToCanvars(second->safeId(), editorPointAt(at), at);
    EXPECT_EQ(posted, QList<int>{CmdImpl::UserCommand::ReplaceFileWId});
    EXPECT_TRUE(waitForOnlyMedia(program, second));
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

// ---------------------------------------------------------------- canvas menu

// The entries the menu knows, and those visible (and enabled) for a state.
const QList<int> menuIds = {1026, 1399, 1400, 1422, 1427, 1541, 1542, 1544, 1545, 1546, 1547, 1548, 1549,
                            1550, 1553, 1587, 1588, 1589, 1590, 1591, 1594, 1595, 1597, 1598, 1599, 1600, 1601};

struct CanvasMenuTest : DropTest
{
    void pointAt(const QPointF &canvasPoint)
    {
        QCursor::setPos(editor()->mapToGlobal(editorPointAt(canvasPoint).toPoint()));
        QCoreApplication::processEvents();
    }
    void makeCurrent(OvProgramFileItem *file)
    {
        editor()->setRectSelected(file->renderRect(), true, true);
        editor()->setCurrentRect(file->renderRect());
        ASSERT_EQ(panel->currentRect(), file->renderRect());
    }
    QList<int> visibleEntries() const
    {
        QList<int> shown;
        for (int id : menuIds)
            if (panel->menuVisibled(id))
                shown.append(id);
        return shown;
    }
    QList<int> enabledEntries() const
    {
        QList<int> on;
        for (int id : menuIds)
            if (panel->menuEnabled(id))
                on.append(id);
        return on;
    }
};

TEST_F(CanvasMenuTest, AnEmptyPartOfTheCanvasShowsOnlyTheCanvasEntries)
{
    OvProgramItem *program = openProgram();
    ASSERT_NE(place(program, addClip(QStringLiteral("menu"), 640, 360), {1000, 700}), nullptr);
    pointAt({3000, 1800});
    const QList<int> canvasOnly = {1026, 1399, 1400, 1422, 1427, 1594};
    EXPECT_EQ(visibleEntries(), canvasOnly);
    EXPECT_EQ(enabledEntries(), canvasOnly);
}

TEST_F(CanvasMenuTest, AClipUnderTheCursorShowsItsEntriesAndLockingItHidesTheEditingOnes)
{
    OvProgramItem *program = openProgram();
    OvProgramFileItem *file = place(program, addClip(QStringLiteral("menu"), 640, 360), {1000, 700});
    ASSERT_NE(file, nullptr);
    makeCurrent(file);
    pointAt({1000, 700});
    const QList<int> shown = visibleEntries();
    for (int id : {1026, 1541, 1542, 1544, 1545, 1546, 1553, 1587, 1588, 1591, 1594, 1597, 1598, 1600})
        EXPECT_TRUE(shown.contains(id)) << id;
    for (int id : {1549, 1550, 1599, 1601})
        EXPECT_FALSE(shown.contains(id)) << id << ": the play-mode menu, reload and debug stay hidden";
    EXPECT_EQ(enabledEntries(), menuIds) << "every entry is enabled over a clip";
    EXPECT_FALSE(panel->menuChecked(1544));

    // The lock entry locks the clip through the facade's command.
    posted.clear();
    EXPECT_TRUE(panel->menuFunc(1544));
    ASSERT_FALSE(posted.isEmpty());
    runPosted();
    ASSERT_TRUE(file->isLocked());
    EXPECT_TRUE(panel->menuChecked(1544));
    const QList<int> locked = visibleEntries();
    for (int id : {1541, 1545, 1546, 1587, 1594, 1597, 1598, 1600})
        EXPECT_FALSE(locked.contains(id)) << id << " hidden for one locked clip";
    for (int id : {1026, 1542, 1544})
        EXPECT_TRUE(locked.contains(id)) << id;
    panel->menuFunc(1544);
    runPosted();
    EXPECT_FALSE(file->isLocked()) << "the same entry unlocks it";
}

TEST_F(CanvasMenuTest, TwoSelectedClipsHideTheSingleClipEntriesButKeepDeleteEvenWhenLocked)
{
    OvProgramItem *program = openProgram();
    OvMediaItemBase *clip = addClip(QStringLiteral("pair"), 640, 360);
    OvProgramFileItem *first = place(program, clip, {1000, 700});
    OvProgramFileItem *second = place(program, clip, {2800, 1600});
    ASSERT_TRUE(first && second);
    makeCurrent(first);
    panel->menuFunc(1544);
    runPosted();
    ASSERT_TRUE(first->isLocked());
    editor()->setRectSelected(second->renderRect(), true, true);
    ASSERT_EQ(editor()->countSelectedRects({}), 2);
    pointAt({1000, 700});
    const QList<int> shown = visibleEntries();
    for (int id : {1544, 1545, 1546, 1587, 1597, 1598, 1599, 1600})
        EXPECT_FALSE(shown.contains(id)) << id;
    for (int id : {1541, 1594})
        EXPECT_TRUE(shown.contains(id)) << id << " stays even over the locked clip";
    EXPECT_FALSE(shown.contains(1542)) << "locating needs exactly one selected";
}

TEST_F(CanvasMenuTest, ALockedEditingAreaKeepsOnlyTheSaveEntries)
{
    OvProgramItem *program = openProgram();
    OvProgramFileItem *file = place(program, addClip(QStringLiteral("menu"), 640, 360), {1000, 700});
    ASSERT_NE(file, nullptr);
    pointAt({1000, 700});
    lockArea(true);
    EXPECT_EQ(visibleEntries(), (QList<int>{1399, 1422, 1427}));
    EXPECT_EQ(enabledEntries(), (QList<int>{1399, 1422, 1427}));
    lockArea(false);
}

// Keep aspect flips the clip's own setting through the facade, and the
// entry's check follows.
TEST_F(CanvasMenuTest, KeepAspectTogglesTheClipsSetting)
{
    OvProgramItem *program = openProgram();
    OvProgramFileItem *file = place(program, addClip(QStringLiteral("aspect"), 640, 360), {1000, 700});
    ASSERT_NE(file, nullptr);
    makeCurrent(file);
    const bool before = file->record().keepAspect;
    EXPECT_EQ(panel->menuChecked(1598), before);
    panel->menuFunc(1598);
    runPosted();
    EXPECT_EQ(file->record().keepAspect, !before);
    EXPECT_EQ(panel->menuChecked(1598), !before);
}

// ---------------------------------------------------------------- controls

struct ControlCase
{
    const char *what;
    std::function<void(OvProgramEditWidgetUi *)> press;
    int command;
};

class ControlTable : public DropTest, public ::testing::WithParamInterface<ControlCase>
{
};

// Each control posts its one command through the facade.
TEST_P(ControlTable, PostsItsCommand)
{
    const ControlCase c = GetParam();
    openProgram();
    posted.clear();
    c.press(panel->widgetTree());
    EXPECT_EQ(posted, QList<int>{c.command}) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ControlTable,
    ::testing::Values(
        ControlCase{"play", [](OvProgramEditWidgetUi *ui) { ui->m_pBtnPlay->click(); },
                    CmdImpl::UserCommand::StagePlayControlId},
        ControlCase{"pause", [](OvProgramEditWidgetUi *ui) { ui->m_pBtnPause->click(); },
                    CmdImpl::UserCommand::StagePlayControlId},
        ControlCase{"stop", [](OvProgramEditWidgetUi *ui) { ui->m_pBtnPlayStop->click(); },
                    CmdImpl::UserCommand::StagePlayControlId},
        ControlCase{"black", [](OvProgramEditWidgetUi *ui) { ui->pBtnBlack->click(); },
                    CmdImpl::UserCommand::BlackSwitchId},
        ControlCase{"output and play", [](OvProgramEditWidgetUi *ui) { ui->btnOutput_Keepprogress->click(); },
                    CmdImpl::UserCommand::PreeditOutputId},
        ControlCase{"volume", [](OvProgramEditWidgetUi *ui) { ui->volumSlider->setValue(ui->volumSlider->value() == 30 ? 31 : 30); },
                    CmdImpl::GlobalCtrl::SetVolumeId},
        ControlCase{"mute", [](OvProgramEditWidgetUi *ui) { ui->btnVolumCtrl->toggle(); },
                    CmdImpl::GlobalCtrl::SetMuteId}));

// While a switch runs the black button is off and black and output do
// nothing; the end of the switch enables it again without a click.
TEST_F(DropTest, TheBlackButtonWaitsForTheSwitchToEnd)
{
    openProgram();
    OvProgramEditWidgetUi *ui = panel->widgetTree();
    ASSERT_TRUE(ui->pBtnBlack->isEnabled());
    QSignalSpy clicks(ui->pBtnBlack, &QPushButton::clicked);
    OvMsgEngine::instance()->sendSignal(OvSwitchDetector::MsgPreplanBegin, true);
    QCoreApplication::sendPostedEvents();
    ASSERT_NE(OvSwitchDetector::instance()->switchType(), 0);
    EXPECT_FALSE(ui->pBtnBlack->isEnabled());
    posted.clear();
    panel->buttonClicked(14);
    ui->btnOutput_Keepprogress->click();
    EXPECT_TRUE(OvShortCutManager::instance()->activate(QStringLiteral("Ctrl+Enter"),
                                                        OvShortCutManager::Activation::Internal));
    EXPECT_TRUE(posted.isEmpty()) << "nothing while the switch runs";
    OvMsgEngine::instance()->sendSignal(OvSwitchDetector::MsgPreplanEnd, true);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(OvSwitchDetector::instance()->switchType(), 0);
    EXPECT_TRUE(ui->pBtnBlack->isEnabled());
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_TRUE(posted.isEmpty());
}

// The volume and mute messages move the controls without calling back.
TEST_F(DropTest, TheVolumeAndMuteMessagesMoveTheControlsSilently)
{
    openProgram();
    OvProgramEditWidgetUi *ui = panel->widgetTree();
    posted.clear();
    setSetting("Volume", 42);
    OvMsgEngine::instance()->sendMessage(1011, std::any(), false);
    setSetting("Mute", !ui->btnVolumCtrl->isChecked());
    const bool muted = !ui->btnVolumCtrl->isChecked();
    OvMsgEngine::instance()->sendMessage(1012, std::any(), false);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(ui->volumSlider->value(), 42);
    EXPECT_EQ(ui->btnVolumCtrl->isChecked(), muted);
    EXPECT_TRUE(posted.isEmpty());
}

TEST_F(DropTest, TheVolumeSliderDoesNothingWithoutAProgram)
{
    OvProgramEditWidgetUi *ui = panel->widgetTree();
    ASSERT_EQ(OvProgramManager::instance()->currentCanvasProgram(), nullptr);
    posted.clear();
    ui->volumSlider->setValue(ui->volumSlider->value() == 30 ? 31 : 30);
    EXPECT_TRUE(posted.isEmpty());
}

TEST_F(DropTest, TheOutputMenuOffersPlayAndPause)
{
    openProgram();
    std::unique_ptr<QMenu> menu(panel->createOutputMenu());
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_EQ(menu->actions().at(0)->text(), QStringLiteral("输出并播放  Ctrl+Enter"));
    EXPECT_EQ(menu->actions().at(1)->text(), QStringLiteral("输出并暂停"));
    posted.clear();
    menu->actions().at(1)->trigger();
    EXPECT_EQ(posted, QList<int>{CmdImpl::UserCommand::PreeditOutputId});
}

// ---------------------------------------------------------------- effect keys

struct EffectKeyTest : CanvasMenuTest
{
    // The effect table the effects subsystem loads at start.
    void SetUp() override
    {
        CanvasMenuTest::SetUp();
        if (IsSkipped())
            return;
        effects = std::make_unique<OvTest::EffectTables>();
    }
    void TearDown() override
    {
        CanvasMenuTest::TearDown();
        effects.reset();
    }
    std::unique_ptr<OvTest::EffectTables> effects;
    static bool effectOn(OvProgramFileItem *file, int type)
    {
        for (const auto &effect : file->renderRect()->effectObjList())
            if (effect && int(effect->type()) == type)
                return effect->getEffectEnabled();
        return false;
    }
    static bool hasEffect(OvProgramFileItem *file, int type)
    {
        for (const auto &effect : file->renderRect()->effectObjList())
            if (effect && int(effect->type()) == type)
                return true;
        return false;
    }
};

// Alt+Q switches the blink on where it is off, then off everywhere; a file
// without it is never touched.
TEST_F(EffectKeyTest, TheEffectKeySwitchesOnWhatIsOffThenAllOff)
{
    constexpr int blink = 19;
    OvProgramItem *program = openProgram();
    OvMediaItemBase *clip = addClip(QStringLiteral("blink"), 320, 180);
    OvProgramFileItem *on = place(program, clip, {600, 600});
    OvProgramFileItem *off = place(program, clip, {1800, 600});
    OvProgramFileItem *without = place(program, clip, {3000, 600});
    ASSERT_TRUE(on && off && without);
    for (OvProgramFileItem *file : {on, off}) {
        ASSERT_TRUE(OvProgramFileEffects::executeAddEffectOfType(file, blink, OvProgramFileEffectCommand::defaultParams(blink)));
        ASSERT_TRUE(OvProgramFileEffects::executeEnableEffect(file, blink, true));
    }
    ASSERT_TRUE(OvProgramFileEffects::executeEnableEffect(off, blink, false));
    ASSERT_TRUE(effectOn(on, blink));
    ASSERT_FALSE(effectOn(off, blink));

    ASSERT_TRUE(OvShortCutManager::instance()->activate(QStringLiteral("Alt+Q"), OvShortCutManager::Activation::Internal));
    EXPECT_TRUE(effectOn(on, blink));
    EXPECT_TRUE(effectOn(off, blink)) << "the one that was off is on";
    ASSERT_TRUE(OvShortCutManager::instance()->activate(QStringLiteral("Alt+Q"), OvShortCutManager::Activation::Internal));
    EXPECT_FALSE(effectOn(on, blink));
    EXPECT_FALSE(effectOn(off, blink));
    EXPECT_FALSE(hasEffect(without, blink)) << "never given the effect";
    // The other keys find no such effect and change nothing.
    ASSERT_TRUE(OvShortCutManager::instance()->activate(QStringLiteral("Alt+E"), OvShortCutManager::Activation::Internal));
    ASSERT_TRUE(OvShortCutManager::instance()->activate(QStringLiteral("Alt+F"), OvShortCutManager::Activation::Internal));
    EXPECT_FALSE(hasEffect(on, 21));
    EXPECT_FALSE(hasEffect(on, 20));
    EXPECT_FALSE(effectOn(on, blink));
}

// ---------------------------------------------------------------- KV keys

struct KvKeyTest : DropTest
{
    void SetUp() override
    {
        DropTest::SetUp();
        if (IsSkipped())
            return;
        reserved = library.createGroup(OvMediaGroup::reservedGroupId(), QStringLiteral("主KV"), 8, nullptr, -1, false,
                                       true);
        mainKvs = library.createGroup(createGuid(), QStringLiteral("KV"), 8, reserved, -1, false, true);
    }
    void TearDown() override
    {
        for (OvPrePlanMediaItem *item : made)
            if (item->kvShortcut() >= 0)
                item->setKvShortcut(-1);
        DropTest::TearDown();
    }
    OvPrePlanMediaItem *prePlan(const QString &name)
    {
        auto item = std::make_shared<OvPrePlanMediaItem>(createGuid(), OvDataPack(), name, mainKvs, PPCT_PrePlan);
        EXPECT_TRUE(library.addItem(mainKvs, item));
        made.append(item.get());
        return item.get();
    }
    OvMediaGroup *reserved = nullptr;
    OvMediaGroup *mainKvs = nullptr;
    QList<OvPrePlanMediaItem *> made;
};

// The binding menu lists the main KVs from 21762; choosing one binds it to
// the open key, choosing the bound one unbinds it; the key's picture, tip,
// click and Alt+1 follow.
TEST_F(KvKeyTest, TheBindingMenuBindsAndUnbindsAndTheKeyFollows)
{
    OvPrePlanMediaItem *first = prePlan(QStringLiteral("开场"));
    OvPrePlanMediaItem *second = prePlan(QStringLiteral("结尾"));
    ASSERT_EQ(OvProgramEditWidget::mainKvPrePlans(), (QList<OvPrePlanMediaItem *>{first, second}));
    std::unique_ptr<OvDynamicMenu> menu(panel->createKvBindingMenu());
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->item(21762), nullptr);
    ASSERT_NE(menu->item(21763), nullptr);
    EXPECT_EQ(menu->item(21762)->text, first->name());
    EXPECT_EQ(menu->item(21763)->text, second->name());
    EXPECT_EQ(menu->item(21764), nullptr);

    OvProgramEditWidgetUi *ui = panel->widgetTree();
    QHoverEvent hover(QEvent::HoverEnter, QPointF(5, 5), QPointF(0, 0));
    QCoreApplication::sendEvent(ui->btnKVRed, &hover);
    EXPECT_EQ(ui->btnKVRed->toolTip(), QStringLiteral("未关联主KV"));
    posted.clear();
    ui->btnKVRed->click();
    EXPECT_TRUE(posted.isEmpty()) << "an unbound key opens nothing";

    panel->setKvKeyIndex(0);
    panel->menuKVExec(21763);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(OvProgramEditWidget::kvPrePlan(0), second);
    EXPECT_TRUE(panel->menuKVChecked(21763));
    EXPECT_FALSE(panel->menuKVChecked(21762));
    EXPECT_TRUE(ui->btnKVRed->property("kvBound").toBool()) << "the bound picture";
    EXPECT_FALSE(ui->btnKVGreen->property("kvBound").toBool());
    QCoreApplication::sendEvent(ui->btnKVRed, &hover);
    EXPECT_EQ(ui->btnKVRed->toolTip(), QStringLiteral("调用结尾[Alt+1]"));

    ui->btnKVRed->click();
    EXPECT_EQ(posted, QList<int>{CmdImpl::UserCommand::OpenPreplanId});
    posted.clear();
    EXPECT_TRUE(OvShortCutManager::instance()->activate(QStringLiteral("Alt+1"), OvShortCutManager::Activation::Internal));
    EXPECT_EQ(posted, QList<int>{CmdImpl::UserCommand::OpenPreplanId}) << "Alt+1 opens the bound main KV";

    // Out of range entries do nothing; the bound one unbinds.
    panel->menuKVExec(21770);
    EXPECT_EQ(OvProgramEditWidget::kvPrePlan(0), second);
    panel->menuKVExec(21763);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(OvProgramEditWidget::kvPrePlan(0), nullptr);
    EXPECT_FALSE(panel->menuKVChecked(21763));
    EXPECT_FALSE(ui->btnKVRed->property("kvBound").toBool());
    posted.clear();
    ui->btnKVRed->click();
    EXPECT_TRUE(posted.isEmpty());
}

TEST_F(DropTest, WithoutMainKvsThereIsNoBindingMenu)
{
    EXPECT_EQ(std::unique_ptr<OvDynamicMenu>(panel->createKvBindingMenu()), nullptr);
}

// A placement without a live program is refused, and the log says why.
TEST_F(DropTest, APlacementWithoutItsProgramIsLoggedAndPlacesNothing)
{
    OvMediaItemBase *clip = addClip(QStringLiteral("orphan"), 320, 180);
    ASSERT_EQ(OvProgramManager::instance()->currentCanvasProgram(), nullptr);
    OvTest::LogCapture log;
    posted.clear();
    panel->addMedia(clip, {500, 500});
    panel->addMediaInRect(clip, rectAt(0, 0, 320, 180), 0, true);
    EXPECT_TRUE(posted.isEmpty());
    EXPECT_EQ(log.linesContaining(QStringLiteral("refused: the current program is gone")).size(), 2)
        << qPrintable(log.lines().join('\n'));
}

// Several clips dropped on a placed clip: the confirmation names the
// counts; cancel makes nothing, Ok makes the pre-plans through the facade,
// and with "stop asking" ticked it is not asked again.
struct BatchAnswer
{
    bool ok;
    bool stopAsking;
    bool produced;
};

class BatchConfirmation : public DropTest, public ::testing::WithParamInterface<BatchAnswer>
{
protected:
    // The facade was asked to make the pre-plans: it posted the command, or,
    // where this build has not its family, said so.
    bool produced(const OvTest::LogCapture &log) const
    {
        return posted.contains(CmdImpl::UserCommand::BatchProducedPreplansId)
               || !log.linesContaining(QStringLiteral("batchProducePreplans needs command")).isEmpty();
    }
};

TEST_P(BatchConfirmation, FollowsTheAnswer)
{
    const BatchAnswer c = GetParam();
    OvProgramItem *program = openProgram();
    QList<OvMediaItemBase *> clips;
    for (int i = 0; i < 3; ++i)
        clips.append(addClip(QStringLiteral("many%1").arg(i), 320, 180));
    const QPointF at(1500, 900);
    ASSERT_NE(place(program, clips.first(), at), nullptr);
    posted.clear();
    QString asked;
    OvDialogAutoAnswer answers;
    answers.run([&asked, c](QWidget *dialog) {
        for (const QLabel *label : dialog->findChildren<QLabel *>())
            asked += label->text();
        if (c.stopAsking)
            OvDialogAutoAnswer::click(dialog, QStringLiteral("chkIsNotify"));
        OvDialogAutoAnswer::click(dialog, c.ok ? QStringLiteral("确认") : QStringLiteral("取消"));
    });
    OvTest::LogCapture log;
    EXPECT_EQ(dragAndDrop(mimeOf(clips).get(), panelPointAt(at)), c.ok);
    EXPECT_EQ(answers.timedOut(), 0);
    EXPECT_TRUE(asked.contains(QStringLiteral("您当前选中了3个素材,支持批量替换的素材个数为3"))) << qPrintable(asked);
    EXPECT_EQ(produced(log), c.produced);
    EXPECT_EQ(OvConfiger::instance()->getConfigBool(QStringLiteral("neverNotifyBatchMakePreplan")), c.stopAsking && c.ok);
    if (c.stopAsking && c.ok) {
        // Not asked again: the next batch goes straight on.
        const int before = int(posted.size() + log.lines().size());
        OvDialogAutoAnswer none;
        EXPECT_TRUE(dragAndDrop(mimeOf(clips).get(), panelPointAt(at)));
        EXPECT_EQ(none.answered() + none.timedOut(), 0);
        EXPECT_GT(int(posted.size() + log.lines().size()), before);
        EXPECT_TRUE(produced(log));
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, BatchConfirmation,
                         ::testing::Values(BatchAnswer{false, false, false}, BatchAnswer{false, true, false},
                                           BatchAnswer{true, false, true}, BatchAnswer{true, true, true}));

// The zoom keys reach the menu's command function through the menu
// commands nobody else took (bus 1006): Ctrl+n zooms every editor to
// 1/2^(n-1), or the editors' nearest zoom step.
struct ZoomKey
{
    const char *key;
    float zoom;
};

class ZoomKeys : public DropTest, public ::testing::WithParamInterface<ZoomKey>
{
};

TEST_P(ZoomKeys, ZoomEveryEditor)
{
    const ZoomKey c = GetParam();
    editor()->setZoomFactor(0.3f);
    ASSERT_TRUE(OvShortCutManager::instance()->activate(QLatin1String(c.key), OvShortCutManager::Activation::Internal));
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    // The editors keep to their zoom steps: the nearest step to the factor.
    OvRenderEditWidget reference;
    reference.setZoomFactor(c.zoom);
    EXPECT_FLOAT_EQ(editor()->zoomFactor(), reference.zoomFactor()) << c.key;
    EXPECT_NEAR(editor()->zoomFactor(), c.zoom, c.zoom * 0.1f) << c.key;
    OvStageItem *preedit = OvStageManager::instance()->stage(OvStageItem::preeditGuid);
    ASSERT_NE(panel->editorOf(preedit), nullptr);
    EXPECT_FLOAT_EQ(panel->editorOf(preedit)->zoomFactor(), reference.zoomFactor()) << "every stage editor";
}

INSTANTIATE_TEST_SUITE_P(Keys, ZoomKeys,
                         ::testing::Values(ZoomKey{"Ctrl+1", 1.0f}, ZoomKey{"Ctrl+2", 0.5f}, ZoomKey{"Ctrl+3", 0.25f},
                                           ZoomKey{"Ctrl+4", 0.125f}, ZoomKey{"Ctrl+5", 0.0625f},
                                           ZoomKey{"Ctrl+6", 0.03125f}));

// Delete removes the current clip through the facade; Ctrl+Delete all.
TEST_F(DropTest, TheDeleteKeysRemoveTheCurrentClipAndAll)
{
    OvProgramItem *program = openProgram();
    OvMediaItemBase *clip = addClip(QStringLiteral("gone"), 320, 180);
    OvProgramFileItem *first = place(program, clip, {600, 600});
    OvProgramFileItem *second = place(program, clip, {2600, 1600});
    ASSERT_TRUE(first && second);
    editor()->setRectSelected(first->renderRect(), true, true);
    editor()->setCurrentRect(first->renderRect());
    posted.clear();
    ASSERT_TRUE(OvShortCutManager::instance()->activate(QStringLiteral("Delete"), OvShortCutManager::Activation::Internal));
    EXPECT_EQ(posted, QList<int>{503});
    runPosted();
    ASSERT_EQ(program->getAllFiles(), QList<OvProgramFileItem *>{second});
    posted.clear();
    ASSERT_TRUE(OvShortCutManager::instance()->activate(QStringLiteral("Ctrl+Delete"),
                                                        OvShortCutManager::Activation::Internal));
    EXPECT_FALSE(posted.isEmpty());
    runPosted();
    EXPECT_TRUE(program->getAllFiles().isEmpty());
}

// ---------------------------------------------------------------- output frames

// An output frame on the canvas: a picture dropped on it takes the output's
// whole area; audio keeps its natural square at the drop point.
struct OutputFillTest : DropTest
{
    void SetUp() override
    {
        OvMonitorManager::instance()->setRegistry(
            std::make_shared<OvHostMonitorRegistry>(&OvCreateOutputItem, &OvCreateScreenItem));
        DropTest::SetUp();
        if (IsSkipped())
            return;
        st_MonitorInfoStru record;
        record.guid = createGuid();
        record.name = QStringLiteral("Right");
        record.position = rectAt(1920, 0, 1920, 1080);
        record.posInSrceenMangeDlg = record.position;
        // The manager announces the output, and the editing area frames it.
        output = OvMonitorManager::instance()->addMonitor(record);
        ASSERT_NE(output, nullptr);
        QCoreApplication::sendPostedEvents();
    }
    void TearDown() override
    {
        DropTest::TearDown();
        OvMonitorManager::instance()->clearAll();
        OvMonitorManager::instance()->setRegistry(nullptr);
    }
    OvMediaItemBase *addFile(const QString &name, int type, const QStringList &ffmpegArguments, const QString &suffix)
    {
        const QString path = dir.filePath(name + suffix);
        EXPECT_TRUE(MediaTest::makeMediaOnce(path, ffmpegArguments));
        OvMediaItemBase *item = library.addMediaFile(mediaGroup, name, type, path, QFileInfo(path).size());
        for (int turn = 0; turn < 2000 && library.initialisationsPending(); ++turn) {
            QCoreApplication::processEvents();
            QThread::msleep(5);
        }
        return item;
    }
    OvMonitorItem *output = nullptr;
};

struct FillCase
{
    const char *what;
    int type;
    const char *source;
    const char *suffix;
    QRect expected;
};

class OutputFillTable : public OutputFillTest, public ::testing::WithParamInterface<FillCase>
{
};

TEST_P(OutputFillTable, ADropOnTheFrameFillsItOrKeepsTheNaturalSize)
{
    const FillCase c = GetParam();
    OvProgramItem *program = openProgram();
    OvMediaItemBase *media = addFile(QString::fromLatin1(c.what), c.type,
                                     {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                                      QString::fromLatin1(c.source), QStringLiteral("-frames:v"), QStringLiteral("1"),
                                      QStringLiteral("-t"), QStringLiteral("1")},
                                     QString::fromLatin1(c.suffix));
    ASSERT_NE(media, nullptr);
    const QPointF at(2400, 600);
    EXPECT_EQ(panel->getFileGuidOnPos(editorPointAt(at)), output->safeId()) << "the output frame is the target";
    posted.clear();
    postedArgs.clear();
    ASSERT_TRUE(dragAndDrop(mimeOf({media}).get(), panelPointAt(at)));
    // The area the add command was given (an audio file's rect then moves
    // into the editor's own window).
    ASSERT_EQ(posted, QList<int>{CmdImpl::ProgramFile::Add::typeId});
    const PointRect expected = rectAt(c.expected.x(), c.expected.y(), c.expected.width(), c.expected.height());
    EXPECT_EQ(postedArgs.first().valueText(OvDataPack::positionalKey(3)), CmdImpl::ProgramFile::Add::exactRectText(expected))
        << c.what;
    runPosted(program, 1);
    ASSERT_EQ(program->getAllFiles().size(), 1);
    if (c.type != MT_Audio) {
        EXPECT_EQ(boxOf(program->getAllFiles().first()->record().position), c.expected) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, OutputFillTable,
    ::testing::Values(FillCase{"picture", MT_Picture, "testsrc=s=320x180", ".png", QRect(1920, 0, 1920, 1080)},
                      FillCase{"audio", MT_Audio, "sine=f=440", ".wav", QRect(2400 - 256, 600 - 256, 512, 512)}));

// A key whose main KV was deleted opens nothing and shows its plain
// picture again on the next update (bus 1707).
TEST_F(KvKeyTest, AKeyWhoseMainKvWasDeletedDoesNothing)
{
    OvPrePlanMediaItem *bound = prePlan(QStringLiteral("旧"));
    panel->setKvKeyIndex(1);
    panel->menuKVExec(21762);
    QCoreApplication::sendPostedEvents();
    OvProgramEditWidgetUi *ui = panel->widgetTree();
    ASSERT_TRUE(ui->btnKVGreen->property("kvBound").toBool());
    made.removeAll(bound);
    ASSERT_TRUE(library.deleteItem(bound));
    OvMsgEngine::instance()->sendSignal(1707, true);
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(ui->btnKVGreen->property("kvBound").toBool());
    posted.clear();
    ui->btnKVGreen->click();
    EXPECT_TRUE(posted.isEmpty());
}

// Without logical screens the screen menu says so, and choosing that
// changes nothing.
TEST_F(DropTest, TheScreenMenuWithoutScreensSaysSo)
{
    std::unique_ptr<QMenu> menu(panel->createScreenMenu());
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions().first()->text(), QStringLiteral("无屏幕"));
    OvRenderRectBase *before = panel->currentRect();
    const int selected = editor()->countSelectedRects({});
    menu->actions().first()->trigger();
    EXPECT_EQ(panel->currentRect(), before);
    EXPECT_EQ(editor()->countSelectedRects({}), selected);
}

// A clip of a W6 program offers neither rotation reset nor keep-aspect nor
// set-as-main-file.
TEST_F(CanvasMenuTest, AW6ProgramsClipHidesRotationAspectAndMainFile)
{
    OvProgramItem *program = openProgram(true);
    ASSERT_TRUE(program->isW6());
    OvProgramFileItem *file = place(program, addClip(QStringLiteral("w6"), 640, 360), {1000, 700});
    ASSERT_NE(file, nullptr);
    makeCurrent(file);
    pointAt({1000, 700});
    const QList<int> shown = visibleEntries();
    for (int id : {1542, 1545, 1598, 1600})
        EXPECT_FALSE(shown.contains(id)) << id;
    for (int id : {1541, 1544, 1546, 1594})
        EXPECT_TRUE(shown.contains(id)) << id;
}

// Reset scale: a clip shrunk by hand gets its natural size back.
TEST_F(CanvasMenuTest, ResetScaleRestoresTheNaturalSize)
{
    OvProgramItem *program = openProgram();
    OvProgramFileItem *clip = place(program, addClip(QStringLiteral("scaled"), 640, 360), {1000, 700});
    ASSERT_NE(clip, nullptr);
    makeCurrent(clip);
    clip->renderRect()->dstRect() = rectAt(800, 600, 320, 180);
    clip->renderRect()->update(true);
    panel->menuFunc(1546);
    runPosted();
    EXPECT_EQ(boxOf(clip->renderRect()->dstRect()).size(), QSize(640, 360));
}

// A tile of the thumbnail grid dragged with the system pointer (xdotool)
// onto the editing area of the real stage: the clip is placed around the
// drop point and the player core draws one of its frames there. The case
// runs in a child of this program on a private Xvfb display.
TEST(ProgramEditTileDropOnX11, ADraggedTileIsPlacedOnTheRealStageAndTheCoreDrawsIt)
{
    if (!dropsBinding || !StageTest::RealBinding::player())
        GTEST_SKIP() << "no player core";
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        GTEST_SKIP() << "needs xdotool";
    const OvXvfbChildResult run =
        runChildOnXvfb(QStringLiteral("DropTest.DISABLED_ATileDraggedWithThePointer"), 1600, 900, QProcessEnvironment());
    if (!run.started)
        GTEST_SKIP() << qPrintable(run.output);
    EXPECT_TRUE(run.passed) << qPrintable(run.output);
    EXPECT_TRUE(run.output.contains(QStringLiteral("[       OK ] DropTest.DISABLED_ATileDraggedWithThePointer")))
        << qPrintable(run.output);
}

TEST_F(DropTest, DISABLED_ATileDraggedWithThePointer)
{
    ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("xcb"));
    panel->setWindowFlags(Qt::FramelessWindowHint);
    panel->setGeometry(0, 0, 1024, 700);
    panel->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
    OvProgramItem *program = openProgram();
    OvMediaItemBase *clip = addClip(QStringLiteral("dragged"), 640, 360);
    ASSERT_NE(clip, nullptr);
    OvMediaPlayContainer grid;
    grid.setWindowFlags(Qt::FramelessWindowHint);
    grid.setTileSize(185, 150);
    grid.setGeometry(1100, 0, 400, 400);
    grid.setGroup(mediaGroup, {});
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    QTest::qWait(300);
    OvMediaDisplayWidget *tile = grid.tileOf(clip);
    ASSERT_NE(tile, nullptr);

    // Pressed on the preview, moved in steps, released over the canvas.
    const QPointF target(1000, 600);
    const QPoint from = tile->mapToGlobal(QPoint(tile->width() / 2, 40));
    const QPoint to = panel->mapToGlobal(panelPointAt(target));
    OvTest::dragWithPointer(from, to, [program] { return !program->getAllFiles().isEmpty(); });
    runPosted(program, 1);

    const QList<OvProgramFileItem *> files = program->getAllFiles();
    ASSERT_EQ(files.size(), 1) << "posted commands: " << posted.size();
    EXPECT_EQ(files.first()->mediaItem(), clip);
    const QRect box = boxOf(files.first()->record().position);
    EXPECT_EQ(box.size(), QSize(640, 360));
    EXPECT_TRUE(box.contains(target.toPoint())) << box.x() << "," << box.y();

    // The core draws the clip: what it reads back of the placed media is one
    // of the clip's own frames.
    const double best = bestFrameMatch(clip, QSize(640, 360));
    std::printf("the stage drew the dropped clip at PSNR %.1f dB against its closest frame\n", best);
    EXPECT_GE(best, 22.0) << "a black or foreign picture stays far below";
}

// A pre-plan saved from the stage through the grid's add tile, the stage
// emptied, then the pre-plan's tile clicked and Enter pressed: the pre-plan
// opens on the real stage through the real commands and the core draws its
// clip again.
TEST_F(DropTest, APrePlanOpenedFromTheGridIsDrawnByTheCore)
{
    OvProgramItem *program = openProgram();
    OvMediaItemBase *clip = addClip(QStringLiteral("saved"), 640, 360);
    ASSERT_NE(place(program, clip, {1000, 600}), nullptr);
    // Opening copies the pre-plan into the temporary library.
    library.createGroup(createGuid(), QStringLiteral("临时库"), OvMediaLibraryManager::temporaryGroupType, nullptr, -1,
                        false, false);
    OvMediaGroup *cues = library.createGroup(createGuid(), QStringLiteral("预案"), 8, nullptr, -1, false, true);
    library.setActiveGroup(cues);
    setSetting("NoSavePrePlanConfirmationTip", true);
    OvMediaPlayContainer grid;
    grid.setTileSize(185, 150);
    grid.resize(600, 400);
    grid.setGroup(cues, {});
    grid.show();
    QTest::mouseClick(grid.addTile(), Qt::LeftButton);
    runPosted();
    const QList<OvMediaItemBase *> saved = cues->collectMediaItems({}, false);
    ASSERT_EQ(saved.size(), 1) << "the add tile saves the stage as a pre-plan";
    auto *prePlan = qobject_cast<OvPrePlanMediaItem *>(saved.first());
    ASSERT_NE(prePlan, nullptr);

    OvDialogAutoAnswer answers;
    answers.run([](QWidget *dialog) { dialog->close(); });
    panel->menuFunc(1594);
    runPosted();
    ASSERT_TRUE(program->getAllFiles().isEmpty()) << "the stage is empty before the pre-plan opens";

    grid.addMediaNode(prePlan);
    OvMediaDisplayWidget *tile = grid.tileOf(prePlan);
    ASSERT_NE(tile, nullptr);
    QTest::mouseClick(tile, Qt::LeftButton, Qt::NoModifier, QPoint(tile->width() / 2, 40));
    ASSERT_EQ(grid.selectedNodes().value(0), tile);
    QTest::keyClick(tile, Qt::Key_Return);
    OvProgramItem *shown = nullptr;
    for (int turn = 0; turn < 300 && !shown; ++turn) {
        runPosted();
        for (OvProgramItem *onStage : real->programsInStage())
            if (onStage != program && !onStage->getAllFiles().isEmpty())
                shown = onStage;
    }
    ASSERT_NE(shown, nullptr) << "the pre-plan's program is on the real stage";
    EXPECT_EQ(shown->getAllFiles().first()->mediaItem(), clip);
    const double best = bestFrameMatch(clip, QSize(640, 360));
    std::printf("the stage drew the opened pre-plan's clip at PSNR %.1f dB against its closest frame\n", best);
    EXPECT_GE(best, 22.0);
    setSetting("NoSavePrePlanConfirmationTip", false);
}

} // namespace DropsTest

