// A new project made through the user-operation facade, as the start page's
// blank-project tile makes it, on the real player core with the host's stage,
// program and output registries, on a machine with a second display beside
// the main one: the second display has its output and that output's screen,
// both fixed stages show their default program at once, so a clip dragged
// onto the stage is placed and comes back when the saved project is opened
// again, and Ctrl+D and the cue grid's save tile each save the stage as a
// cue. What this path refuses is said in the status bar.
#include "ui/programeditor/OvProgramEditWidget.h"
#include "ui/medialibrary/OvMediaDragFormat.h"
#include "ui/medialibrary/OvMediaPlayContainer.h"

#include "../../../stage/tests/StageTestSupport.h"

#include "commands/OvUserCallerImpl.h"
#include "displays/OvDisplaysSeams.h"
#include "displays/OvMonitorItem.h"
#include "displays/OvMonitorManager.h"
#include "library/OvMediaLibraryManager.h"
#include "library/OvPrePlanMediaItem.h"
#include "media/E_MediaType.h"
#include "media/OvMediaGroup.h"
#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramManager.h"
#include "project/OvProjectManager.h"
#include "project/OvProjectOperations.h"
#include "project/OvProjectParts.h"
#include "project/OvTemplateManager.h"
#include "shell/OvShellMessageIds.h"
#include "shell/OvShortCutManager.h"
#include "stage/OvRenderEditWidget.h"
#include "stage/OvStageExports.h"
#include "stage/OvStageItem.h"
#include "stage/OvStageManager.h"
#include "support/OvBusRecorder.h"
#include "support/OvMediaGenerators.h"
#include "support/OvWaitUntil.h"

#include "OvHostMonitorRegistry.h"
#include "OvHostProgramRegistry.h"
#include "OvHostStageRegistry.h"

#include "invoker/InvokerHelper.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"
#include "safeobject/OvGuid.h"
#include "widgets/OvToolButton.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace NewProjectStage {

void setSetting(const char *key, const QVariant &value)
{
    OvConfiger::instance()->setConfigValue(QString::fromLatin1(key), value);
}

st_SystemDisplayStru displayAt(const QRect &area)
{
    st_SystemDisplayStru display;
    display.setRect(area);
    return display;
}

struct NewProjectTest : ::testing::Test
{
    void SetUp() override
    {
        if (!StageTest::RealBinding::player())
            GTEST_SKIP() << "no player core";
        InvokerHelper::initOnLoad();
        for (const char *key : {"AutoBackup", "BlackForbidEdit", "RT_BlackOutput", "RT_Locked", "OutputTop"})
            setSetting(key, false);
        setSetting("RealMode", true);
        setSetting("RT_AutoTesting", true);
        setSetting("NoSavePrePlanConfirmationTip", true);
        setSetting("OrvaneDeviceRole", 2);
        OvSetStageRegistry(new OvHostStageRegistry(
            [](const QString &id, const QString &name) { return OvCreateStage(&id, &name); }));
        OvProgramManager *programs = OvProgramManager::instance();
        programs->setRegistry(std::make_shared<OvHostProgramRegistry>(programs->classMaker()));
        // The main display and a second one to its right.
        auto outputs = std::make_shared<OvHostMonitorRegistry>(&OvCreateOutputItem, &OvCreateScreenItem);
        outputs->useDisplays({displayAt({0, 0, 1920, 1080}), displayAt(secondDisplay)});
        OvMonitorManager::instance()->setRegistry(outputs);
        // The parts the library installs as it loads.
        installPart(QStringLiteral("MonitorLayout"),
                    [] { OvDisplaysSeams::installProjectPart(OvMonitorManager::instance(), nullptr); });
        installPart(QStringLiteral("Programs"), [] { OvProgramManager::installProjectPart(); });
        // The editing area of the work page; the window takes its keys.
        OvShortCutManager::instance()->setReceiver(&mainWindow);
        real = OvStageManager::instance()->stage(OvStageItem::realOutputGuid);
        preedit = OvStageManager::instance()->stage(OvStageItem::preeditGuid);
        panel = std::make_unique<OvProgramEditWidget>();
        panel->resize(1024, 700);
        panel->show();
        QApplication::processEvents();
        OvStageManager::instance()->setCurrentStage(real);
        OvMsgEngine::instance()->sendMessage(2106, std::any(), false);
        panel->renderEditWidget()->setWorkspaceSize(3840, 2160);
        panel->renderEditWidget()->setZoomFactor(0.125f);
    }
    void TearDown() override
    {
        if (manager.isProjectOpen())
            manager.closeProject();
        panel.reset();
        for (const QString &name : installed)
            OvProjectParts::shared().install(name, {});
        OvMonitorManager::instance()->setRegistry(nullptr);
        OvProgramManager::instance()->setRegistry(nullptr);
        OvShortCutManager::instance()->setReceiver(nullptr);
        OvStageManager::instance()->setImplementation({});
        setSetting("NoSavePrePlanConfirmationTip", false);
        setSetting("RT_AutoTesting", false);
    }
    void installPart(const QString &name, const std::function<void()> &install)
    {
        if (OvProjectParts::shared().isInstalled(name))
            return;
        install();
        installed.append(name);
    }
    // "Blank project", as the start page's first tile asks for it.
    void createBlankProject()
    {
        ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("show")));
        OvUserOperations::shared()->createProject(folder.filePath(QStringLiteral("show/Project.y4")),
                                                  OvTemplateManager::blankName());
        ASSERT_TRUE(OvTest::turnEventsUntil([this] { return manager.isProjectOpen(); }, 20000));
        settle();
    }
    static void settle() { OvTest::turnEventsFor(300); }
    OvMediaItemBase *addClip(const QString &name)
    {
        const QString path = folder.filePath(name + QStringLiteral(".mp4"));
        EXPECT_TRUE(MediaTest::makeMediaOnce(path, {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                                                    QStringLiteral("testsrc=s=640x360:r=25:d=1"), QStringLiteral("-c:v"),
                                                    QStringLiteral("libx264"), QStringLiteral("-preset"),
                                                    QStringLiteral("ultrafast"), QStringLiteral("-pix_fmt"),
                                                    QStringLiteral("yuv420p")}));
        OvMediaGroup *media = library.groupOfType(OvMediaLibraryManager::mediaGroupType);
        if (!media)
            media = library.createGroup(createGuid(), QStringLiteral("素材"), OvMediaLibraryManager::mediaGroupType,
                                        nullptr, -1, false, true);
        OvMediaItemBase *clip = library.addMediaFile(media, name, MT_Video, path, QFileInfo(path).size());
        OvTest::turnEventsUntil([this] { return !library.initialisationsPending(); }, 10000);
        return clip;
    }
    // A point of the panel over the canvas, whatever part of it is in view.
    QPoint pointOverTheCanvas() const
    {
        OvRenderEditWidget *editor = panel->renderEditWidget();
        for (const double share : {0.5, 0.25, 0.1}) {
            const QPointF at(editor->width() * share, editor->height() * share);
            if (panel->canvasRect().contains(editor->widgetToCanvas(at)))
                return editor->mapTo(panel.get(), at.toPoint());
        }
        ADD_FAILURE() << "no part of the canvas in view";
        return {};
    }
    // The clip dragged from the media tree and dropped on the stage at the
    // panel's point; whether the panel took the drop.
    bool dropOnStage(OvMediaItemBase *clip) { return dropOnStage(clip, pointOverTheCanvas()); }
    bool dropOnStage(OvMediaItemBase *clip, const QPoint &at)
    {
        std::unique_ptr<QMimeData> data(
            OvMediaDragFormat::write({clip}, OvMediaDragFormat::Source::Tree));
        QDragEnterEvent enter(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(panel.get(), &enter);
        if (!enter.isAccepted())
            return false;
        QDragMoveEvent move(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(panel.get(), &move);
        QDropEvent drop(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(panel.get(), &drop);
        return drop.isAccepted();
    }
    // The first cue group that is not the main KVs' one, which the pre-plan
    // group panel makes active when a project opens.
    OvMediaGroup *firstCueGroup() const
    {
        OvMediaGroup *cues = library.groupOfType(OvMediaLibraryManager::prePlansGroupType);
        for (int row = 0; cues && cues->childGroupAt(row); ++row)
            if (!cues->childGroupAt(row)->isReservedGroup())
                return cues->childGroupAt(row);
        return nullptr;
    }
    // The group's cue grid, as the media library shows it, and a click on
    // its first tile, the save tile.
    static void clickSaveTileOf(OvMediaGroup *cues)
    {
        OvMediaPlayContainer grid;
        grid.setTileSize(185, 150);
        grid.resize(800, 500);
        grid.setGroup(cues, {});
        grid.show();
        QTest::mouseClick(grid.addTile(), Qt::LeftButton);
        settle();
    }
    static int cuesIn(const OvMediaGroup *group)
    {
        int count = 0;
        for (OvMediaNode *child : group->children())
            count += qobject_cast<OvPrePlanMediaItem *>(child) ? 1 : 0;
        return count;
    }

    const QRect secondDisplay{1920, 0, 1920, 1080};
    QTemporaryDir folder;
    QWidget mainWindow;
    OvMediaLibraryManager library;
    OvProjectManager manager;
    OvProjectOperations operations{&manager};
    OvUserCallerImpl facade;
    std::unique_ptr<OvProgramEditWidget> panel;
    OvStageItem *real = nullptr;
    OvStageItem *preedit = nullptr;
    QStringList installed;
};

TEST_F(NewProjectTest, TheSecondDisplayHasItsOutputAndBothStagesTheirDefaultProgram)
{
    createBlankProject();
    OvMonitorManager *outputs = OvMonitorManager::instance();
    ASSERT_EQ(outputs->monitorCount(), 1) << "one output for the display beside the main one";
    const st_MonitorInfoStru &output = outputs->monitors().first()->getInfo();
    EXPECT_EQ(output.sysrect, secondDisplay);
    EXPECT_EQ(output.name, QStringLiteral("Monitor1"));
    ASSERT_EQ(outputs->screenCount(), 1) << "the output's default screen";
    EXPECT_EQ(outputs->screens().first()->getInfo().position.pt[3].x, output.position.pt[3].x);

    for (OvStageItem *stage : {real, preedit}) {
        ASSERT_NE(stage, nullptr);
        EXPECT_EQ(stage->programsInStage().size(), 1) << qPrintable(stage->name());
    }
    OvProgramItem *current = OvProgramManager::instance()->currentCanvasProgram();
    ASSERT_NE(current, nullptr) << "the stage in the editing area shows a program";
    EXPECT_NE(current->getCurrentLayer(), nullptr);
}

TEST_F(NewProjectTest, AClipDroppedOnTheNewProjectsStageIsPlaced)
{
    createBlankProject();
    OvBusRecorder status{OvShellMsg::StatusText};
    OvMediaItemBase *clip = addClip(QStringLiteral("first"));
    ASSERT_NE(clip, nullptr);
    OvProgramItem *program = OvProgramManager::instance()->currentCanvasProgram();
    ASSERT_NE(program, nullptr);
    ASSERT_TRUE(dropOnStage(clip));
    ASSERT_TRUE(OvTest::turnEventsUntil([program] { return !program->getAllFiles().isEmpty(); }, 10000))
        << qPrintable(status.texts.join('\n'));
    EXPECT_EQ(program->getAllFiles().first()->mediaItem(), clip);
    EXPECT_TRUE(status.texts.isEmpty()) << qPrintable(status.texts.join('\n'));
}

// Saved, closed and opened again from its file: the default program comes
// back from its pre-plan with the placed clip, and the output with it.
TEST_F(NewProjectTest, TheSavedPlacementAndOutputAreBackWhenTheProjectIsOpenedAgain)
{
    createBlankProject();
    OvMediaItemBase *clip = addClip(QStringLiteral("kept"));
    OvProgramItem *program = OvProgramManager::instance()->currentCanvasProgram();
    ASSERT_NE(program, nullptr);
    ASSERT_TRUE(dropOnStage(clip));
    ASSERT_TRUE(OvTest::turnEventsUntil([program] { return !program->getAllFiles().isEmpty(); }, 10000));
    const QString mainFile = folder.filePath(QStringLiteral("show/Project.y4"));
    ASSERT_TRUE(manager.saveProject());
    manager.closeProject();
    ASSERT_TRUE(real->programsInStage().isEmpty());
    ASSERT_EQ(OvMonitorManager::instance()->monitorCount(), 0);

    OvUserOperations::shared()->openProject(mainFile);
    ASSERT_TRUE(OvTest::turnEventsUntil([this] { return manager.isProjectOpen(); }, 20000));
    settle();
    EXPECT_EQ(OvMonitorManager::instance()->monitorCount(), 1);
    ASSERT_EQ(real->programsInStage().size(), 1);
    const QList<OvProgramFileItem *> files = real->programsInStage().first()->getAllFiles();
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(QFileInfo(files.first()->mediaItem()->path()).fileName(), QStringLiteral("kept.mp4"));
}

// A project whose file keeps no program for its stages (as older versions
// wrote it) opens with the default programs on both, as a new one does.
TEST_F(NewProjectTest, AProjectOpenedWithEmptyStagesGetsTheDefaultPrograms)
{
    createBlankProject();
    const QString mainFile = folder.filePath(QStringLiteral("show/Project.y4"));
    ASSERT_TRUE(manager.saveProject());
    manager.closeProject();
    QFile file(mainFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QString xml = QString::fromUtf8(file.readAll());
    file.close();
    ASSERT_EQ(xml.count(QRegularExpression(QStringLiteral("<Program [^>]*/>"))), 2);
    xml.remove(QRegularExpression(QStringLiteral("<Program [^>]*/>")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(xml.toUtf8());
    file.close();

    OvUserOperations::shared()->openProject(mainFile);
    ASSERT_TRUE(OvTest::turnEventsUntil([this] { return manager.isProjectOpen(); }, 20000));
    EXPECT_TRUE(OvTest::turnEventsUntil(
        [this] { return real->programsInStage().size() == 1 && preedit->programsInStage().size() == 1; }, 10000))
        << real->programsInStage().size() << " " << preedit->programsInStage().size();
}

TEST_F(NewProjectTest, CtrlDAndTheCueGridsSaveTileSaveTheStageAsACue)
{
    createBlankProject();
    OvMediaGroup *cues = firstCueGroup();
    ASSERT_NE(cues, nullptr);
    library.setActiveGroup(cues);
    ASSERT_EQ(cuesIn(cues), 0);
    EXPECT_TRUE(OvShortCutManager::instance()->activate(QStringLiteral("Ctrl+D"),
                                                        OvShortCutManager::Activation::Internal));
    settle();
    EXPECT_EQ(cuesIn(cues), 1) << "Ctrl+D saved the stage";

    clickSaveTileOf(cues);
    EXPECT_EQ(cuesIn(cues), 2) << "the grid's save tile saved it again";
}

// Without a project no stage shows a program: the placement a drop makes
// and the save are refused, and the status bar says so; in a project
// without an active cue group the save asks for one.
TEST_F(NewProjectTest, RefusedDropsAndSavesAreToldInTheStatusBar)
{
    OvBusRecorder status{OvShellMsg::StatusText};
    OvMediaItemBase *clip = addClip(QStringLiteral("early"));
    ASSERT_NE(clip, nullptr);
    ASSERT_EQ(OvProgramManager::instance()->currentCanvasProgram(), nullptr);
    panel->addMedia(clip, {500, 500});
    panel->menuFunc(1399);
    ASSERT_EQ(status.texts.size(), 2);
    EXPECT_EQ(status.texts.at(0), QStringLiteral("当前画布没有节目，未添加媒体"));
    EXPECT_EQ(status.texts.at(1), QStringLiteral("当前画布没有节目，未保存预案"));

    createBlankProject();
    library.setActiveGroup(nullptr);
    status.texts.clear();
    panel->menuFunc(1399);
    EXPECT_EQ(status.texts, QStringList{QStringLiteral("请先在媒体库中选择预案组，再保存预案")});
    // Far off the canvas, the drop places nothing and says why.
    panel->renderEditWidget()->setZoomFactor(0.01f);
    status.texts.clear();
    OvRenderEditWidget *editor = panel->renderEditWidget();
    dropOnStage(clip, editor->mapTo(panel.get(), QPoint(editor->width() - 2, editor->height() - 2)));
    EXPECT_EQ(status.texts, QStringList{QStringLiteral("放下的位置不在画布上，未添加媒体")});
}

} // namespace NewProjectStage
