// The program editing area on the real player core and the host's stage
// registry: one editor per fixed stage as the stage manager announces
// them, the black page and the live output's truth tables, a placed file's
// rectangle as its program announces it, output frames, auto fill over two
// screens, the save-as titles and the program-list popup.
#include "ui/mainwindow/OvProgListOnCanvasDlg.h"
#include "ui/mainwindow/OvProgStatePanel.h"

#include <QFontMetrics>

#include <algorithm>
#include <QPushButton>
#include "ui/mainwindow/OvPushButton.h"
#include "ui/programeditor/OvProgramEditWidget.h"
#include "ui/programeditor/OvProgramEditWidgetUi.h"
#include "ui/mainwindow/OvSlider.h"
#include "widgets/OvToolButton.h"

#include "../../../stage/tests/StageTestSupport.h"

#include "displays/OvScreenItem.h"
#include "shell/st_MonitorInfoStru.h"
#include "stage/OvRenderRectManager.h"
#include "command/OvCommandFactory.h"
#include "command/OvCommandManager.h"
#include "shell/OvShortCutManager.h"
#include "datapack/OvDataPack.h"
#include "media/E_MediaType.h"
#include "media/OvFileMediaItem.h"
#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramFileKinds.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramLayerItem.h"
#include "programs/OvProgramSingleFile.h"
#include "stage/OvRenderEditWidget.h"
#include "stage/OvRenderRectFrame.h"
#include "stage/OvStageExports.h"
#include "stage/OvStageItem.h"
#include "stage/OvStageManager.h"
#include "shell/OvUserOperations.h"
#include "library/OvMediaLibraryManager.h"
#include "library/OvPrePlanMediaItem.h"
#include "media/OvMediaGroup.h"
#include "programs/OvProgramManager.h"
#include "programs/OvSwitchDetector.h"
#include "commands/OvUserCallerImpl.h"
#include "support/OvBusRecorder.h"
#include "support/OvLogCapture.h"
#include "support/OvMediaGenerators.h"
#include "support/OvTestPaths.h"
#include "support/OvPlacedClip.h"

#include "OvHostStageRegistry.h"

#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"
#include "safeobject/OvGuid.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFrame>
#include <QAbstractButton>
#include <QLabel>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTranslator>

#include <gtest/gtest.h>

#include <memory>

using namespace OvPointRectGeometry;

namespace {

// Not in the display-station children this program starts for other suites:
// they bring up their own player.
const auto *realBinding = qEnvironmentVariableIsSet("OV_STATION_NAME")
                              ? nullptr
                              : ::testing::AddGlobalTestEnvironment(new StageTest::RealBinding);

OvStageItem *makeStage(const QString &id, const QString &name)
{
    return OvCreateStage(&id, &name);
}

void setSetting(const char *key, const QVariant &value)
{
    OvConfiger::instance()->setConfigValue(QString::fromLatin1(key), value);
}

struct ProgramEditTest : ::testing::Test
{
    void SetUp() override
    {
        if (!realBinding || !StageTest::RealBinding::player())
            GTEST_SKIP() << "no player core";
        for (const char *key : {"BlackForbidEdit", "RT_BlackOutput", "OutputTop", "RT_Locked", "ShowFPS"})
            setSetting(key, false);
        setSetting("RealMode", true);
        OvSetStageRegistry(new OvHostStageRegistry(makeStage));
        panel = std::make_unique<OvProgramEditWidget>();
        panel->resize(1024, 600);
        real = stage(OvStageItem::realOutputGuid);
        preedit = stage(OvStageItem::preeditGuid);
    }
    void TearDown() override
    {
        if (recordsHistory) {
            OvCMD::OvCommandManager::instance()->setHistoryRecording(false);
            OvCMD::OvCommandManager::instance()->clearHistory();
        }
        programs.clear();
        media.reset();
        OvStageManager::instance()->setImplementation({});
        panel.reset();
    }
    static OvStageItem *stage(const QString &id) { return OvStageManager::instance()->stage(id); }
    QStackedWidget *renderStack() const { return panel->widgetTree()->renderStack; }
    bool showsBlackPage() const { return renderStack()->currentWidget() == panel->widgetTree()->blackPage; }
    void makeCurrent(OvStageItem *chosen)
    {
        OvStageManager::instance()->setCurrentStage(chosen);
        OvMsgEngine::instance()->sendMessage(2106, std::any(), false);
    }
    // A program with one layer open on the stage.
    OvProgramItem *openProgram(OvStageItem *on, const QString &name)
    {
        auto program = std::make_unique<OvProgramItem>(createGuid(), name);
        program->setFromPreplan(createGuid(), 1);
        EXPECT_TRUE(program->createProgCoreObj(StageTest::RealBinding::player()));
        program->open(on, true);
        program->addLayer(createGuid(), QStringLiteral("layer"), 0);
        programs.push_back(std::move(program));
        return programs.back().get();
    }
    // A file of a generated clip placed on the program's first layer.
    // A clip on a program of the real stage, with the undo history
    // recorded until the test ends; null when the rectangle-change command
    // is not in this build.
    OvProgramFileItem *undoableClip(const PointRect &at)
    {
        if (!OvCMD::createCommand(510, OvDataPack()))
            return nullptr;
        OvCMD::OvCommandManager *history = OvCMD::OvCommandManager::instance();
        history->clearHistory();
        history->setHistoryRecording(true);
        recordsHistory = true;
        makeCurrent(real);
        return placeClip(openProgram(real, QStringLiteral("undo")), at);
    }
    OvProgramFileItem *placeClip(OvProgramItem *program, const PointRect &at)
    {
        OvProgramFileItem *file = OvTest::placeClip(program, at, media, dir.path());
        // As a clone or replacement announces its new file item.
        OvMsgEngine::instance()->sendMessage(file, OvProgramFileItem::MsgCloned, file, false);
        return file;
    }

    QTemporaryDir dir;
    bool recordsHistory = false;
    std::unique_ptr<OvFileMediaItem> media;
    std::vector<std::unique_ptr<OvProgramItem>> programs;
    std::unique_ptr<OvProgramEditWidget> panel;
    OvStageItem *real = nullptr;
    OvStageItem *preedit = nullptr;
};

TEST_F(ProgramEditTest, SubscribesItsThirtyFourMessagesInOrder)
{
    const QList<int> &ids = OvProgramEditWidget::subscribedMessages();
    EXPECT_EQ(ids.size(), 34);
    for (int id : ids)
        EXPECT_TRUE(OvMsgEngine::instance()->isSubscribed(panel.get(), id)) << id;
    EXPECT_EQ(panel->objectName(), QStringLiteral("uiProgramEditWidget"));
    EXPECT_EQ(panel->widgetTree()->realModeButton->text(), QStringLiteral("实时模式"));
}

TEST_F(ProgramEditTest, EachFixedStageGetsOneEditorAndOnlyThose)
{
    // The black page and the four fixed stages' editors.
    EXPECT_EQ(renderStack()->count(), 5);
    for (const QString &id : {OvStageItem::realOutputGuid, OvStageItem::preeditGuid, OvStageItem::w6RealGuid,
                              OvStageItem::w6PreviewGuid})
        EXPECT_NE(panel->editorOf(stage(id)), nullptr) << qPrintable(id);

    OvStageItem *other = OvStageManager::instance()->createStage(createGuid(), QStringLiteral("editor's own"));
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(panel->editorOf(other), nullptr);
    OvMsgEngine::instance()->sendMessage(2101, real, false);
    EXPECT_EQ(renderStack()->count(), 5) << "a second announcement makes no second editor";

    makeCurrent(real);
    EXPECT_EQ(panel->currentStage(), real);
    EXPECT_EQ(panel->renderEditWidget(), panel->editorOf(real));
    EXPECT_EQ(real->performWindow(), panel->editorOf(real)->viewWindow());
    OvStageManager::instance()->removeStage(real);
    EXPECT_EQ(renderStack()->count(), 4);
    EXPECT_EQ(panel->currentStage(), nullptr);
    EXPECT_EQ(panel->renderEditWidget(), nullptr);
    EXPECT_NO_FATAL_FAILURE(panel->updateRenderWindowEnabled());

    OvStageItem *again = OvStageManager::instance()->createStage(OvStageItem::realOutputGuid, QStringLiteral("Real"));
    EXPECT_NE(panel->editorOf(again), nullptr);
    EXPECT_EQ(renderStack()->count(), 5);
}

struct BlackCase
{
    bool forbidEdit;
    bool black;
    bool realCurrent;
};

class BlackPageTable : public ProgramEditTest, public ::testing::WithParamInterface<BlackCase>
{
};

TEST_P(BlackPageTable, TheBlackPageShowsOnlyWhenEditingIsBarredOnTheRealStage)
{
    const BlackCase c = GetParam();
    setSetting("BlackForbidEdit", c.forbidEdit);
    makeCurrent(c.realCurrent ? real : preedit);
    OvMsgEngine::instance()->sendMessage(2109, c.black, false);
    EXPECT_EQ(showsBlackPage(), c.forbidEdit && c.black && c.realCurrent);
    EXPECT_EQ(real->isFalling(), c.forbidEdit && c.black);
    EXPECT_EQ(panel->widgetTree()->pBtnBlack->isChecked(), c.black);
    // The live output is never shown over the black page.
    panel->show();
    panel->updateRenderWindowEnabled();
    EXPECT_EQ(panel->renderEditWidget()->viewWindow()->isVisible(), !showsBlackPage());
    // Black ends: the editor comes back.
    OvMsgEngine::instance()->sendMessage(2109, false, false);
    EXPECT_FALSE(showsBlackPage());
    OvMsgEngine::instance()->sendMessage(2110, false, false);
    EXPECT_FALSE(panel->widgetTree()->pBtnBlack->isChecked());
}

INSTANTIATE_TEST_SUITE_P(Table, BlackPageTable,
                         ::testing::Values(BlackCase{false, false, true}, BlackCase{false, true, true},
                                           BlackCase{true, false, true}, BlackCase{true, true, true},
                                           BlackCase{true, true, false}, BlackCase{false, true, false},
                                           BlackCase{true, false, false}, BlackCase{false, false, false}));

TEST_F(ProgramEditTest, AWrongPayloadIsLoggedAndIgnored)
{
    makeCurrent(real);
    OvMsgEngine::instance()->sendMessage(2109, 1, false);
    OvMsgEngine::instance()->sendMessage(1107, QStringLiteral("real"), false);
    OvMsgEngine::instance()->sendMessage(1259, 7, false);
    EXPECT_FALSE(showsBlackPage());
    EXPECT_TRUE(panel->widgetTree()->realModeButton->isChecked());
    // The switch detector took the begin; its end leaves the system idle.
    OvMsgEngine::instance()->sendMessage(2110, false, false);
}

TEST_F(ProgramEditTest, TheWorkModeMessageSwitchesTheButtonsAndTheBars)
{
    makeCurrent(real);
    OvMsgEngine::instance()->sendMessage(1107, false, false);
    auto *ui = panel->widgetTree();
    EXPECT_TRUE(ui->preModeButton->isChecked());
    EXPECT_FALSE(ui->pBtnBlack->isVisibleTo(panel.get()));
    EXPECT_TRUE(ui->frame_output->isVisibleTo(panel.get()));
    OvMsgEngine::instance()->sendMessage(1107, true, false);
    EXPECT_TRUE(ui->realModeButton->isChecked());
    EXPECT_TRUE(ui->pBtnBlack->isVisibleTo(panel.get()));
    EXPECT_FALSE(ui->frame_output->isVisibleTo(panel.get()));
    // The black toggle works while no switch runs, and names its key.
    EXPECT_TRUE(ui->pBtnBlack->isEnabled());
    EXPECT_TRUE(ui->pBtnBlack->toolTip().contains(QStringLiteral("[Ctrl+B]")));
}

TEST_F(ProgramEditTest, TheLiveOutputFollowsVisibilityAndFallingWithoutLocalOutputs)
{
    makeCurrent(real);
    OvRenderWindow *view = panel->renderEditWidget()->viewWindow();
    panel->updateRenderWindowEnabled();
    EXPECT_FALSE(view->isVisible()) << "the panel is hidden";
    panel->show();
    setSetting("OutputTop", true);
    panel->updateRenderWindowEnabled();
    EXPECT_TRUE(view->isVisible()) << "no local output: OutputTop is not consulted";
    real->setFalling(true);
    panel->updateRenderWindowEnabled();
    EXPECT_FALSE(view->isVisible());
}

TEST_F(ProgramEditTest, APlacedFileIsPutInItsStagesEditorAboveTheFramesWithItsBorder)
{
    makeCurrent(real);
    OvProgramItem *program = openProgram(real, QStringLiteral("show"));
    OvRenderEditWidget *editor = panel->editorOf(real);
    OvProgramFileItem *first = placeClip(program, rectAt(0, 0, 960, 540));
    OvProgramFileItem *second = placeClip(program, rectAt(100, 100, 960, 540));
    ASSERT_NE(first->renderRect(), nullptr);
    EXPECT_EQ(editor->rectCategory(first->renderRect()), OvProgramEditWidget::MediaKind);
    EXPECT_EQ(editor->editFlags(first->renderRect()), 0xFFFF);
    EXPECT_NE(first->renderRect()->subFrame(OvRenderRectBase::Border), nullptr);
    const int frames = editor->editRects().size() - 2;
    EXPECT_EQ(editor->indexOfEditRect(first->renderRect()), frames + 0);
    EXPECT_EQ(editor->indexOfEditRect(second->renderRect()), frames + 1);
    // No project is open: the new file is left unselected.
    EXPECT_FALSE(editor->isRectSelected(second->renderRect()));
    EXPECT_EQ(panel->editorOf(preedit)->indexOfEditRect(first->renderRect()), -1);

    // Moving the first file to the top restacks its rectangle.
    OvBusRecorder programChanged({1018});
    program->getLayer(0)->moveFile(first, 1);
    EXPECT_EQ(editor->indexOfEditRect(first->renderRect()), editor->editRects().size() - 1);

    // The program manager's current file selects its rectangle.
    OvMsgEngine::instance()->sendMessage(1290, second, false);
    EXPECT_TRUE(editor->isRectSelected(second->renderRect()));
    EXPECT_EQ(editor->currentRect(), second->renderRect());

    OvRenderRectBase *removed = second->renderRect();
    EXPECT_TRUE(program->getLayer(0)->removeFile(second));
    EXPECT_EQ(editor->indexOfEditRect(removed), -1);
}

TEST_F(ProgramEditTest, OutputsAndScreensBecomeFixedNamedFramesOnBothStages)
{
    st_MonitorInfoStru info;
    info.name = QStringLiteral("Output A");
    info.position = rectAt(0, 0, 1920, 1080);
    info.bNameHidden = true;
    info.bClosed = true;
    auto output = std::make_unique<OvMonitorItem>(createGuid());
    output->setInfo(info);
    panel->addMonitorToCanvas(output.get());
    for (OvStageItem *on : {preedit, real}) {
        OvRenderEditWidget *editor = panel->editorOf(on);
        const QList<OvRenderRectBase *> rects =
            editor->findEditRects([&](OvRenderRectBase *rect) { return rect->info().owner == output.get(); });
        ASSERT_EQ(rects.size(), 1);
        OvRenderRectBase *frame = rects.first();
        EXPECT_EQ(frame->name(), QStringLiteral("Frame[Output A]->Canvas[%1]").arg(on->background()->name()));
        EXPECT_EQ(frame->info().group, 1);
        EXPECT_EQ(frame->info().sourceKind, int(st_RenderRectInfo::SourceFrame));
        EXPECT_EQ(editor->rectCategory(frame), OvProgramEditWidget::PlainOutputKind);
        EXPECT_FALSE(editor->hasEditFlag(frame, OvRenderEditWidget::Selectable));
        EXPECT_FALSE(frame->isVisible()) << "a closed output's frame is invisible";
        OvRenderRectFrame *border = frame->subFrame(OvRenderRectBase::Border);
        ASSERT_NE(border, nullptr);
        EXPECT_EQ(border->frameProperty().borderColor, 0xFF363738u);
        EXPECT_EQ(border->frameText(0), QStringLiteral("Output A"));
    }
    EXPECT_TRUE(panel->editorOf(stage(OvStageItem::w6RealGuid))->editRects().isEmpty() ||
                panel->editorOf(stage(OvStageItem::w6RealGuid))
                    ->findEditRects([&](OvRenderRectBase *r) { return r->info().owner == output.get(); })
                    .isEmpty());
    for (OvStageItem *on : {preedit, real})
        for (OvRenderRectBase *rect : panel->editorOf(on)->findEditRects(
                 [&](OvRenderRectBase *r) { return r->info().owner == output.get(); })) {
            panel->editorOf(on)->removeEditRect(rect);
            OvRenderRectManager::instance()->removeRenderRect(rect);
        }
}

TEST_F(ProgramEditTest, AutoFillStretchesTheSelectedClipOverTheScreensItOverlaps)
{
    makeCurrent(real);
    std::vector<std::unique_ptr<OvScreenItem>> screens;
    for (int i = 0; i < 3; ++i) {
        st_MonitorInfoStru info;
        info.name = QStringLiteral("Screen %1").arg(i + 1);
        info.position = rectAt(1920 * i, 0, 1920, 1080);
        screens.push_back(std::make_unique<OvScreenItem>(createGuid()));
        screens.back()->setInfo(info);
        panel->addMonitorToCanvas(screens.back().get());
    }
    OvProgramItem *program = openProgram(real, QStringLiteral("fill"));
    // Over the first two screens; the third only touches its right edge.
    OvProgramFileItem *file = placeClip(program, rectAt(100, 100, 3740, 500));
    OvRenderEditWidget *editor = panel->editorOf(real);
    editor->setRectSelected(file->renderRect(), true, true);
    OvBusRecorder programChanged({1018});
    const PointRect before = file->renderRect()->dstRect();
    panel->onBtnAutoFillScreen();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(programChanged.ids.count(), 1);
    if (OvCMD::createCommand(510, OvDataPack())) {
        const PointRect after = file->renderRect()->dstRect();
        EXPECT_TRUE(StageTest::samePointRect(after, rectAt(0, 0, 3840, 1080)));
    } else {
        EXPECT_TRUE(StageTest::samePointRect(file->renderRect()->dstRect(), before))
            << "without the rectangle-change command nothing moves";
    }
    // A rotated clip changes nothing, but the program is still announced.
    file->renderRect()->info().angle = 30;
    panel->onBtnAutoFillScreen();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(programChanged.ids.count(), 2);
    for (const auto &screen : screens)
        OvRenderRectManager::instance()->removeRenderRectByOwner(screen.get());
}

TEST_F(ProgramEditTest, CtrlZPutsANudgedClipBackAndCtrlYMovesItAgain)
{
    OvProgramFileItem *file = undoableClip(rectAt(100, 100, 960, 540));
    if (!file)
        GTEST_SKIP() << "the rectangle-change command is not in this build";
    OvRenderEditWidget *editor = panel->editorOf(real);
    editor->setRectSelected(file->renderRect(), true, true);
    editor->nudgeSelection(10, 0);
    editor->nudgeSelection(10, 0);
    EXPECT_EQ(file->renderRect()->dstRect().pt[0].x, 120.0);
    EXPECT_EQ(file->record().position.pt[0].x, 120.0) << "the nudge is stored";

    OvShortCutManager *keys = OvShortCutManager::instance();
    ASSERT_TRUE(keys->activate(QStringLiteral("Ctrl+Z"), OvShortCutManager::Activation::Internal));
    EXPECT_EQ(file->renderRect()->dstRect().pt[0].x, 110.0) << "one nudge is one step";
    ASSERT_TRUE(keys->activate(QStringLiteral("Ctrl+Z"), OvShortCutManager::Activation::Internal));
    EXPECT_EQ(file->renderRect()->dstRect().pt[0].x, 100.0);
    EXPECT_EQ(file->record().position.pt[0].x, 100.0);
    ASSERT_TRUE(keys->activate(QStringLiteral("Ctrl+Y"), OvShortCutManager::Activation::Internal));
    EXPECT_EQ(file->renderRect()->dstRect().pt[0].x, 110.0);
}

TEST_F(ProgramEditTest, CtrlZAfterADragPutsTheClipBackWhereTheDragFoundIt)
{
    OvProgramFileItem *file = undoableClip(rectAt(100, 100, 400, 300));
    if (!file)
        GTEST_SKIP() << "the rectangle-change command is not in this build";
    OvCMD::OvCommandManager *history = OvCMD::OvCommandManager::instance();
    OvRenderEditWidget *editor = panel->editorOf(real);
    panel->show();
    QApplication::processEvents();
    editor->setZoomFactor(1.0f);
    editor->setScrollPosition(0, 0);
    const PointRect shown = editor->mapToWidget(file->renderRect()->dstRect());
    const QPoint from = editor->renderArea()->mapTo(editor, QPointF((shown.pt[0].x + shown.pt[3].x) / 2,
                                                                     (shown.pt[0].y + shown.pt[3].y) / 2)
                                                                 .toPoint());
    const auto send = [editor](QEvent::Type type, const QPoint &at, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent event(type, at, editor->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(editor, &event);
        QApplication::processEvents(); // the record follows each step of the drag
    };
    send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    for (int step = 1; step <= 4; ++step)
        send(QEvent::MouseMove, from + QPoint(10 * step, 5 * step), Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, from + QPoint(40, 20), Qt::LeftButton, Qt::NoButton);
    const double movedX = file->record().position.pt[0].x;
    ASSERT_GT(movedX, 100.5) << "the drag moved the clip and stored it";
    ASSERT_EQ(history->historyCursor(), 1) << "one drag, one step";

    ASSERT_TRUE(OvShortCutManager::instance()->activate(QStringLiteral("Ctrl+Z"),
                                                        OvShortCutManager::Activation::Internal));
    EXPECT_EQ(file->renderRect()->dstRect().pt[0].x, 100.0);
    EXPECT_EQ(file->record().position.pt[0].x, 100.0);
}

TEST_F(ProgramEditTest, TheShownRecordFrameWithFilesIsTheOneEditableRectangle)
{
    makeCurrent(real);
    OvProgramItem *program = openProgram(real, QStringLiteral("recording"));
    OvProgramFileItem *file = placeClip(program, rectAt(0, 0, 960, 540));
    panel->createRecordFrame4Stage(real);
    OvRenderRectBase *frame = real->recordFrame();
    ASSERT_NE(frame, nullptr);
    OvRenderEditWidget *editor = panel->editorOf(real);
    editor->setRectSelected(file->renderRect(), true, true);

    real->setRecordFrameVisible(true, true);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_FALSE(editor->isRectEditDisabled(frame));
    EXPECT_TRUE(editor->isRectEditDisabled(file->renderRect()));
    EXPECT_EQ(editor->findSelectedRects([](OvRenderRectBase *) { return true; }), QList<OvRenderRectBase *>{frame})
        << "the file's selection is cleared and the frame is taken up for editing";
    EXPECT_EQ(editor->currentRect(), nullptr);

    real->setRecordFrameVisible(true, false);
    EXPECT_TRUE(editor->isRectEditDisabled(frame));
    EXPECT_FALSE(editor->isRectEditDisabled(file->renderRect()));

    real->setRecordFrameVisible(false, true);
    EXPECT_FALSE(frame->isVisible());
    EXPECT_FALSE(editor->isRectEditDisabled(file->renderRect())) << "a hidden frame leaves the files their editing";
}

TEST_F(ProgramEditTest, TheProgramListPopupPlacesItselfByTheProgramsOnTheStage)
{
    makeCurrent(real);
    for (int i = 0; i < 12; ++i)
        openProgram(real, QStringLiteral("program %1").arg(i));
    QWidget anchor;
    anchor.resize(600, 400);
    OvPushButton button(&anchor);
    auto *popup = new OvProgListOnCanvasDlg;
    button.setProgListDlg(popup);
    button.setAnchorWidget(&anchor);
    anchor.show();
    button.onBtnClicked();
    EXPECT_EQ(popup->rowCount(), 12);
    EXPECT_EQ(popup->size(), QSize(375, 218));
    EXPECT_EQ(popup->pos().y(), 400 - 164);
    button.onBtnClicked();
}

TEST_F(ProgramEditTest, TheProgramRowsFollowTheStagesProgramsInCanvasOrder)
{
    makeCurrent(real);
    QList<OvProgramItem *> opened;
    for (int i = 0; i < 10; ++i)
        opened.append(openProgram(real, QStringLiteral("program %1").arg(i)));
    OvProgramManager::instance()->showProgramCanvas(opened.at(3));
    OvProgListOnCanvasDlg list;
    list.refresh();
    ASSERT_EQ(list.rowCount(), 10);
    const QList<OvProgramItem *> inStage = real->programsInStage();
    for (int i = 0; i < list.rowCount(); ++i) {
        OvProgStatePanel *row = list.rows().at(i);
        EXPECT_EQ(row->program(), inStage.at(i));
        EXPECT_EQ(row->nameButton()->text(), inStage.at(i)->getName());
        EXPECT_EQ(row->currentButton()->isChecked(), inStage.at(i) != opened.at(3)) << "the mark shows for the current one";
        EXPECT_FALSE(row->visibleButton()->isChecked());
    }
    // With OV_SCREENSHOT_DIR set, the list is saved there for a person to look at.
    if (const QString folder = qEnvironmentVariable("OV_SCREENSHOT_DIR"); !folder.isEmpty()) {
        list.resize(375, 31 * 7 + 1);
        list.show();
        QApplication::processEvents();
        list.grab().save(QDir(folder).filePath(QStringLiteral("programlist_zh.png")));
    }
}

// Two programs on the real stage, the first current, and the list's rows.
struct ProgramRowsTest : ProgramEditTest
{
    void SetUp() override
    {
        ProgramEditTest::SetUp();
        makeCurrent(real);
        first = openProgram(real, QStringLiteral("first"));
        second = openProgram(real, QStringLiteral("second"));
        OvProgramManager::instance()->showProgramCanvas(first);
        list.rebuildRows(real);
        for (OvProgStatePanel *row : list.rows())
            (row->program() == first ? current : other) = row;
        ASSERT_TRUE(current && other);
    }
    OvProgramItem *first = nullptr;
    OvProgramItem *second = nullptr;
    OvProgListOnCanvasDlg list;
    OvProgStatePanel *current = nullptr;
    OvProgStatePanel *other = nullptr;
};

TEST_F(ProgramRowsTest, ARowHidesAndShowsAnotherProgramButNeverTheCurrentOne)
{

    current->visibleButton()->click();
    EXPECT_FALSE(current->visibleButton()->isChecked());
    EXPECT_TRUE(first->isVisible());
    other->visibleButton()->click();
    EXPECT_TRUE(other->visibleButton()->isChecked());
    EXPECT_FALSE(second->isVisible());
    other->visibleButton()->click();
    EXPECT_TRUE(second->isVisible());
}

TEST_F(ProgramRowsTest, ChoosingARowMakesItsProgramCurrentAndClosesTheList)
{
    int closes = 0;
    QObject::connect(&list, &OvProgListOnCanvasDlg::deleteDlg, [&closes] { ++closes; });
    other->nameButton()->click();
    EXPECT_EQ(real->currentProgram(), second);
    EXPECT_EQ(closes, 1);
}

TEST_F(ProgramEditTest, ALongProgramNameIsElidedToTheRowsWidth)
{
    makeCurrent(real);
    const QString name = QString(60, QChar(0x8282)) + QStringLiteral("end");
    openProgram(real, name);
    OvProgListOnCanvasDlg list;
    list.rebuildRows(real);
    ASSERT_EQ(list.rowCount(), 1);
    QPushButton *shown = list.rows().first()->nameButton();
    EXPECT_NE(shown->text(), name);
    EXPECT_TRUE(shown->text().contains(QChar(0x2026)));
    EXPECT_TRUE(shown->text().endsWith(QStringLiteral("end"))) << "elided in the middle";
    EXPECT_LE(QFontMetrics(shown->font()).horizontalAdvance(shown->text()), OvProgStatePanel::nameWidth);
    EXPECT_EQ(shown->toolTip(), name);
}

TEST(ProgramEditSaveTitles, TheActiveGroupChoosesTitleLabelAndKind)
{
    const auto kv = OvProgramEditWidget::saveTitlesFor(true, 8);
    EXPECT_EQ(kv.title, QStringLiteral("另存为主KV"));
    EXPECT_EQ(kv.label, QStringLiteral("主KV名称 :"));
    EXPECT_EQ(kv.kind, 0);
    const auto program = OvProgramEditWidget::saveTitlesFor(false, 256);
    EXPECT_EQ(program.title, QStringLiteral("另存为节目"));
    EXPECT_EQ(program.label, QStringLiteral("节目名称 :"));
    EXPECT_EQ(program.kind, 1);
    const auto plan = OvProgramEditWidget::saveTitlesFor(false, 8);
    EXPECT_EQ(plan.title, QStringLiteral("另存为播放预案"));
    EXPECT_EQ(plan.label, QStringLiteral("预案名称 :"));
    EXPECT_EQ(plan.kind, 0);
    EXPECT_EQ(OvProgramEditWidget::saveTitlesFor(false, 4).kind, 2);
}

} // namespace

namespace {

// With OV_SCREENSHOT_DIR set, the panel with a placed clip is saved at the
// two window sizes for a look; the check is that the bars fit the width.
TEST_F(ProgramEditTest, ThePanelsBarsFitAtBothWindowSizes)
{
    makeCurrent(real);
    OvProgramItem *program = openProgram(real, QStringLiteral("look"));
    placeClip(program, rectAt(0, 0, 1920, 1080));
    // OV_SCREENSHOT_QM names a translation to look at the panel in.
    QTranslator translator;
    const QString language = qEnvironmentVariable("OV_SCREENSHOT_QM");
    if (!language.isEmpty() && translator.load(language)) {
        QCoreApplication::installTranslator(&translator);
        panel = std::make_unique<OvProgramEditWidget>();
        makeCurrent(preedit);
        makeCurrent(real);
    }
    panel->show();
    for (const QSize &size : {QSize(1024, 768), QSize(1920, 1080)}) {
        panel->resize(size);
        QCoreApplication::processEvents();
        auto *ui = panel->widgetTree();
        EXPECT_LE(ui->pBtnBlack->geometry().right(), size.width());
        EXPECT_LE(ui->lbTcString->mapTo(panel.get(), QPoint(ui->lbTcString->width(), 0)).x(), size.width());
        EXPECT_GE(ui->realModeButton->width(), 165);
        const QByteArray folder = qgetenv("OV_SCREENSHOT_DIR");
        if (!folder.isEmpty())
            panel->grab().save(QStringLiteral("%1/programedit_%2x%3_%4.png")
                                   .arg(QString::fromLocal8Bit(folder))
                                   .arg(size.width())
                                   .arg(size.height())
                                   .arg(language.isEmpty() ? QStringLiteral("zh") : QStringLiteral("en")));
    }
    QCoreApplication::removeTranslator(&translator);
}

} // namespace

namespace {

// The head row at the panel's least width and on a wide stage, in both
// languages: no two of its controls overlap and none leaves the row, the
// work-mode tabs show their text whole with room for the pre-edit tab's
// mark left of it, and a wide stage keeps the tabs' full width. The tabs
// give way, so in Chinese the row fits the stage of a 1024 x 768 screen
// (the work page's middle column, 406 px).
TEST_F(ProgramEditTest, TheHeadRowFitsANarrowStageInBothLanguages)
{
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "en" : "zh");
        std::vector<std::unique_ptr<QTranslator>> catalogues;
        for (const char *file : {"orvanedll.qm", "ovuilib.qm"}) {
            if (!english)
                break;
            catalogues.push_back(std::make_unique<QTranslator>());
            ASSERT_TRUE(catalogues.back()->load(OvTest::buildDir() + QStringLiteral("/bin/Language/en/")
                                                + QLatin1String(file)));
            QCoreApplication::installTranslator(catalogues.back().get());
        }
        panel = std::make_unique<OvProgramEditWidget>();
        makeCurrent(real);
        panel->show();
        auto *ui = panel->widgetTree();
        if (!english)
            EXPECT_LE(ui->frame_head->minimumSizeHint().width(), 406);
        for (const int wanted : {0, 1056}) {
            const int width = std::max(wanted, panel->minimumSizeHint().width());
            SCOPED_TRACE(width);
            panel->resize(width, 600);
            QCoreApplication::processEvents();
            ASSERT_EQ(panel->width(), width);
            QList<QWidget *> shown;
            for (QWidget *child : ui->frame_head->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
                if (child->isVisible())
                    shown << child;
            std::sort(shown.begin(), shown.end(), [](QWidget *a, QWidget *b) { return a->x() < b->x(); });
            ASSERT_FALSE(shown.isEmpty());
            for (int i = 1; i < shown.size(); ++i)
                EXPECT_LT(shown[i - 1]->geometry().right(), shown[i]->x())
                    << qPrintable(shown[i - 1]->objectName()) << " over " << qPrintable(shown[i]->objectName());
            EXPECT_LE(shown.last()->geometry().right(), ui->frame_head->width() - 1)
                << qPrintable(shown.last()->objectName());
            for (OvUILIB::OvToolButton *tab : {ui->realModeButton, ui->preModeButton}) {
                const int text = tab->fontMetrics().horizontalAdvance(tab->text());
                const int textLeft = (tab->width() - text) / 2;
                const int markLeft = OvProgramEditWidgetUi::modeTabMarkLeft(tab->width(), text);
                EXPECT_GE(markLeft, 0) << qPrintable(tab->text());
                EXPECT_LE(markLeft + OvProgramEditWidgetUi::modeTabMarkSide, textLeft) << qPrintable(tab->text());
                if (wanted >= 1056) {
                    EXPECT_EQ(tab->width(), OvProgramEditWidgetUi::modeTabWidth) << qPrintable(tab->text());
                }
            }
        }
        panel.reset();
        for (const auto &catalogue : catalogues)
            QCoreApplication::removeTranslator(catalogue.get());
    }
    panel = std::make_unique<OvProgramEditWidget>();
}

} // namespace

namespace {

TEST_F(ProgramEditTest, LockingDisablesTheEditorAndLeavesNoCurrentRect)
{
    makeCurrent(real);
    OvProgramItem *program = openProgram(real, QStringLiteral("locked"));
    OvProgramFileItem *file = placeClip(program, rectAt(0, 0, 640, 360));
    OvRenderEditWidget *editor = panel->editorOf(real);
    editor->setCurrentRect(file->renderRect());
    ASSERT_EQ(panel->currentRect(), file->renderRect());
    // The lock switch as the shell carries it: "RT_Locked" and bus 1106.
    OvUserOperations::shared()->toggleLock(true);
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(panel->isLocked());
    EXPECT_EQ(panel->currentRect(), nullptr);
    EXPECT_EQ(editor->currentRect(), nullptr);
    EXPECT_FALSE(editor->isEnabled());
    EXPECT_FALSE(panel->widgetTree()->frame->isEnabled());
    OvConfiger::instance()->setConfigValue(QStringLiteral("RT_Locked"), false);
    OvMsgEngine::instance()->sendSignal(1106, false);
    EXPECT_FALSE(panel->isLocked());
    EXPECT_TRUE(editor->isEnabled());
    EXPECT_TRUE(panel->widgetTree()->pBtnBlack->isEnabled()) << "unlocking gives the controls back";
}

} // namespace

namespace {

TEST_F(ProgramEditTest, TheRecordingBadgeAndCompositionLabelFollowTheVideoMakingPage)
{
    panel->show();
    panel->resize(900, 500);
    OvMsgEngine::instance()->sendMessage(1632, std::pair<int, bool>(0, true), false);
    ASSERT_NE(panel->recordMark(), nullptr);
    EXPECT_EQ(panel->recordMark()->geometry(), QRect(900 - 102, 42, 54, 22));
    panel->resize(1000, 600);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(panel->recordMark()->geometry(), QRect(1000 - 102, 42, 54, 22)) << "kept in place on resize";
    OvMsgEngine::instance()->sendMessage(1632, std::pair<int, bool>(0, false), false);
    EXPECT_EQ(panel->recordMark(), nullptr);
    OvMsgEngine::instance()->sendMessage(1633, true, false);
    EXPECT_TRUE(panel->compositionLabel()->isVisibleTo(panel.get()));
    EXPECT_EQ(panel->compositionLabel()->geometry(), QRect(12, 600 - 35, 120, 30));
    OvMsgEngine::instance()->sendMessage(1633, false, false);
    EXPECT_FALSE(panel->compositionLabel()->isVisibleTo(panel.get()));
}

TEST_F(ProgramEditTest, ThePlayButtonsFollowTheCurrentStagesPlayState)
{
    makeCurrent(real);
    auto *ui = panel->widgetTree();
    for (const auto &[state, button] : {std::pair<int, QAbstractButton *>{0, ui->m_pBtnPlay},
                                        {2, ui->m_pBtnPlayStop}, {1, ui->m_pBtnPause}}) {
        real->setPlayState(state);
        QCoreApplication::sendPostedEvents();
        EXPECT_TRUE(button->isChecked()) << "state " << state;
    }
    // Another stage's state changes nothing here.
    preedit->setPlayState(0);
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(ui->m_pBtnPause->isChecked());
}

} // namespace

namespace {

// With "NoSavePrePlanConfirmationTip" the stage is saved at once, under the
// proposed name, into the active group; without a current program nothing
// is saved.
TEST_F(ProgramEditTest, SavingTheStageMakesAPrePlanInTheActiveGroup)
{
    OvMediaLibraryManager library;
    auto *cues = new OvMediaGroup(createGuid(), QStringLiteral("预案"), OvMediaLibraryManager::prePlansGroupType);
    library.root()->addChild(cues, -1, false);
    library.setActiveGroup(cues);
    setSetting("NoSavePrePlanConfirmationTip", true);
    makeCurrent(real);
    ASSERT_TRUE(OvSwitchDetector::instance()->isIdle());

    panel->addPrePlanMedia();
    EXPECT_EQ(cues->children().size(), 0) << "no program on the stage";

    OvProgramItem *program = openProgram(real, QStringLiteral("saved"));
    placeClip(program, rectAt(0, 0, 640, 360));
    OvProgramManager::instance()->showProgramCanvas(program);
    ASSERT_EQ(OvProgramManager::instance()->currentCanvasProgram(), program);
    const QString proposed = OvPrePlanMediaItem::makePrePlanName(0, false, QString());
    panel->addPrePlanMedia();
    ASSERT_EQ(cues->children().size(), 1);
    auto *saved = dynamic_cast<OvPrePlanMediaItem *>(cues->children().first());
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->name(), proposed);
    EXPECT_EQ(saved->programPack().childCount(), 1) << "the stage's programs merged into one";
    setSetting("NoSavePrePlanConfirmationTip", false);
    library.removeItem(saved);
}

} // namespace

namespace {

// Closing the project switches the black output off through the facade
// with its own short switch; the shared switch length is never written
// around the call.
TEST_F(ProgramEditTest, ClosingTheProjectTurnsTheBlackOffThroughTheFacadeAndLeavesTheSwitchLength)
{
    OvUserCallerImpl facade;
    setSetting("RT_BlackOutput", true);
    setSetting("SwitchEffLen", 800);
    makeCurrent(real);
    OvMsgEngine::instance()->sendMessage(1107, false, false);
    QStringList written;
    const QMetaObject::Connection watch = QObject::connect(
        OvConfiger::instance(), &OvConfiger::configChanged, [&written](const QStringList &keys) { written += keys; });
    QList<int> posted;
    facade.setPostObserver([&posted](const OvCMD::CommandPtr &command) { posted.append(command->type()); });
    OvMsgEngine::instance()->sendSignal(1160, false);
    QCoreApplication::sendPostedEvents();
    QObject::disconnect(watch);
    facade.setPostObserver({});
    EXPECT_FALSE(written.contains(QStringLiteral("SwitchEffLen")));
    EXPECT_EQ(OvConfiger::instance()->getConfigInt(QStringLiteral("SwitchEffLen")), 800);
    // The facade was asked: it posts the black switch (1102).
    EXPECT_TRUE(posted.contains(1102)) << posted.size();
    EXPECT_EQ(panel->currentRect(), nullptr);
    EXPECT_TRUE(panel->widgetTree()->realModeButton->isChecked());
    setSetting("RT_BlackOutput", false);
}

} // namespace

namespace {

// The program-list button's label follows the current program of the
// current stage as its canvas becomes current (bus 2113), cut by characters.
TEST_F(ProgramEditTest, TheProgramButtonsLabelNamesTheCurrentProgram)
{
    makeCurrent(real);
    QWidget anchor;
    OvPushButton button(&anchor);
    button.setProgListDlg(new OvProgListOnCanvasDlg);
    QLabel label;
    button.setNameLabel(&label);
    const QString name = QStringLiteral("第一个节目的名字很长很长很长很长的");
    OvProgramItem *program = openProgram(real, name);
    OvProgramManager::instance()->showProgramCanvas(program);
    EXPECT_EQ(label.text(), name.left(16) + QStringLiteral("..."));
    EXPECT_EQ(label.toolTip(), name);
}

} // namespace
