// The program editing area with the output manager on the host's registry
// and the real player core: the live output's truth table over local
// outputs, the screens' machine labels, the current rect's announcements,
// the recording-area frame, the pre-edit tab's has-file mark, and Tab
// reaching every enabled control.
#include "ui/programeditor/OvAddOutputHint.h"
#include "ui/programeditor/OvProgramEditWidget.h"
#include "ui/programeditor/OvProgramEditWidgetUi.h"
#include "ui/mainwindow/OvSlider.h"
#include "widgets/OvToolButton.h"

#include "../../../stage/tests/StageTestSupport.h"

#include "commands/MonitorModify.h"
#include "displays/OvMonitorItem.h"
#include "displays/OvMonitorManager.h"
#include "displays/OvMonitorMarker.h"
#include "displays/OvScreenItem.h"
#include "media/E_MediaType.h"
#include "media/OvFileMediaItem.h"
#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramFileKinds.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramLayerItem.h"
#include "programs/OvProgramSingleFile.h"
#include "shell/st_MonitorInfoStru.h"
#include "stage/OvRenderEditWidget.h"
#include "stage/OvRenderRectFrame.h"
#include "stage/OvStageExports.h"
#include "stage/OvStageItem.h"
#include "stage/OvStageManager.h"
#include "shell/OvProjectStateProbe.h"
#include "support/OvBusRecorder.h"
#include "support/OvDialogAutoAnswer.h"

#include "OutputPathsTestSupport.h"

#include "OvHostMonitorRegistry.h"
#include "OvHostStageRegistry.h"

#include "command/OvCommandManager.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"
#include "safeobject/OvGuid.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFrame>
#include <QImage>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace OvPointRectGeometry;

namespace {

OvStageItem *makeOutputsTestStage(const QString &id, const QString &name)
{
    return OvCreateStage(&id, &name);
}

st_MonitorInfoStru outputRecord(const QString &name, int x, const QString &address, bool closed, int port)
{
    st_MonitorInfoStru record;
    record.guid = createGuid();
    record.name = name;
    record.position = rectAt(x, 0, 1920, 1080);
    // Screens lie over outputs where the screen manager's layout puts them.
    record.posInSrceenMangeDlg = record.position;
    record.address = address;
    record.bClosed = closed;
    record.iBindPort = port;
    return record;
}

struct ProgramEditOutputsTest : ::testing::Test
{
    void SetUp() override
    {
        if (!StageTest::RealBinding::player())
            GTEST_SKIP() << "no player core";
        for (const char *key : {"BlackForbidEdit", "RT_BlackOutput", "OutputTop", "RT_Locked", "ShowFPS"})
            OvConfiger::instance()->setConfigValue(QString::fromLatin1(key), false);
        OvConfiger::instance()->setConfigValue(QStringLiteral("RealMode"), true);
        OvMonitorManager::instance()->setRegistry(
            std::make_shared<OvHostMonitorRegistry>(&OvCreateOutputItem, &OvCreateScreenItem));
        OvSetStageRegistry(new OvHostStageRegistry(makeOutputsTestStage));
        panel = std::make_unique<OvProgramEditWidget>();
        panel->resize(1024, 600);
        real = OvStageManager::instance()->stage(OvStageItem::realOutputGuid);
        OvStageManager::instance()->setCurrentStage(real);
        OvMsgEngine::instance()->sendMessage(2106, std::any(), false);
    }
    void TearDown() override
    {
        if (program)
            program->close();
        program.reset();
        media.reset();
        OvMonitorManager::instance()->clearAll();
        OvMonitorManager::instance()->setRegistry(nullptr);
        OvStageManager::instance()->setImplementation({});
        panel.reset();
    }
    OvMonitorItem *addOutput(const st_MonitorInfoStru &record)
    {
        return OvMonitorManager::instance()->addMonitor(record);
    }
    OvProgramFileItem *placePicture()
    {
        QImage tile(64, 36, QImage::Format_RGB32);
        tile.fill(Qt::darkCyan);
        const QString path = dir.filePath(QStringLiteral("tile.png"));
        tile.save(path);
        media = std::make_unique<OvFileMediaItem>(MT_Picture, createGuid(), path);
        media->initialize();
        program = std::make_unique<OvProgramItem>(createGuid(), QStringLiteral("p"));
        program->setFromPreplan(createGuid(), 1);
        EXPECT_TRUE(program->createProgCoreObj(StageTest::RealBinding::player()));
        program->open(real, true);
        auto layer = program->addLayer(createGuid(), QStringLiteral("l"), 0);
        st_ProgramFileInfoStru record = OvProgramSingleFile::newRecord(createGuid(), media.get());
        record.position = rectAt(10, 10, 640, 360);
        auto file = OvProgramFileKinds::makeFile(record, media.get(), nullptr);
        EXPECT_TRUE(program->addProgFile(layer.get(), file, true));
        OvMsgEngine::instance()->sendMessage(file.get(), OvProgramFileItem::MsgCloned, file.get(), false);
        return file.get();
    }
    bool liveOutputShown() const { return panel->renderEditWidget()->viewWindow()->isVisible(); }

    QTemporaryDir dir;
    std::unique_ptr<OvFileMediaItem> media;
    std::unique_ptr<OvProgramItem> program;
    std::unique_ptr<OvProgramEditWidget> panel;
    OvStageItem *real = nullptr;
};

struct LocalCase
{
    QString address;
    bool closed;
    int port;
    bool outputTop;
    bool shown;
};

class LiveOutputTable : public ProgramEditOutputsTest, public ::testing::WithParamInterface<LocalCase>
{
};

// "OutputTop" hides the live output only while a local output (this
// machine's, open, bound to no port) exists.
TEST_P(LiveOutputTable, OutputTopCountsOnlyWithALocalOutput)
{
    const LocalCase c = GetParam();
    addOutput(outputRecord(QStringLiteral("O"), 0, c.address, c.closed, c.port));
    OvConfiger::instance()->setConfigValue(QStringLiteral("OutputTop"), c.outputTop);
    panel->show();
    panel->updateRenderWindowEnabled();
    EXPECT_EQ(liveOutputShown(), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Table, LiveOutputTable,
                         ::testing::Values(LocalCase{QString(), false, 0, true, false},
                                           LocalCase{QString(), false, 0, false, true},
                                           LocalCase{QStringLiteral("10.1.2.3"), false, 0, true, true},
                                           LocalCase{QString(), true, 0, true, true},
                                           LocalCase{QString(), false, 3, true, true},
                                           LocalCase{QStringLiteral("127.0.0.1"), false, 0, true, false}));

TEST_F(ProgramEditOutputsTest, AScreensLabelNamesTheMachineOfItsOneOutput)
{
    OvMonitorItem *here = addOutput(outputRecord(QStringLiteral("Left"), 0, QStringLiteral("127.0.0.1"), false, 0));
    addOutput(outputRecord(QStringLiteral("Right"), 1920, QStringLiteral("10.0.0.7"), false, 0));
    ASSERT_NE(here, nullptr);
    st_MonitorInfoStru left = outputRecord(QStringLiteral("Screen L"), 0, QString(), false, 0);
    st_MonitorInfoStru right = outputRecord(QStringLiteral("Screen R"), 1920, QString(), false, 0);
    st_MonitorInfoStru wide = outputRecord(QStringLiteral("Wide"), 0, QString(), false, 0);
    wide.position = rectAt(0, 0, 3840, 1080);
    wide.posInSrceenMangeDlg = wide.position;
    QList<OvMonitorItem *> screens;
    // The manager announces each screen, and the editing area frames it.
    for (const st_MonitorInfoStru &record : {left, right, wide})
        screens.append(OvMonitorManager::instance()->addScreen(record));
    OvMsgEngine::instance()->sendSignal(1020, false);
    OvRenderEditWidget *editor = panel->renderEditWidget();
    auto label = [&](OvMonitorItem *screen) {
        const QList<OvRenderRectBase *> rects =
            editor->findEditRects([&](OvRenderRectBase *rect) { return rect->info().owner == screen; });
        return rects.size() == 1 ? rects.first()->subFrame(OvRenderRectBase::Border)->frameText(0) : QString();
    };
    EXPECT_EQ(label(screens.at(0)), QStringLiteral("Screen L:本机"));
    EXPECT_EQ(label(screens.at(1)), QStringLiteral("Screen R:10.0.0.7"));
    EXPECT_EQ(label(screens.at(2)), QStringLiteral("Wide")) << "two outputs under it: no machine";
    // A screen's new place restacks its frame in every editor.
    const int before = editor->indexOfEditRect(
        editor->findEditRects([&](OvRenderRectBase *r) { return r->info().owner == screens.at(2); }).first());
    OvMsgEngine::instance()->sendMessage(screens.at(2), 1206, 0, false);
    const int after = editor->indexOfEditRect(
        editor->findEditRects([&](OvRenderRectBase *r) { return r->info().owner == screens.at(2); }).first());
    EXPECT_LT(after, before);
}

TEST_F(ProgramEditOutputsTest, AFileRectIsAnnouncedAtOnceAndAnOutputRectLater)
{
    OvMonitorItem *output = addOutput(outputRecord(QStringLiteral("O"), 0, QString(), false, 0));
    OvProgramFileItem *file = placePicture();
    OvRenderEditWidget *editor = panel->renderEditWidget();
    OvBusRecorder heard({1004, 1005, 1290});
    editor->setCurrentRect(file->renderRect());
    EXPECT_EQ(heard.ids, (QList<int>{1004, 1290})) << "sent at once, then the program manager's choice";
    EXPECT_EQ(panel->currentRect(), file->renderRect());
    heard.ids.clear();
    OvRenderRectBase *frame =
        editor->findEditRects([&](OvRenderRectBase *r) { return r->info().owner == output; }).first();
    editor->setCurrentRect(frame);
    EXPECT_TRUE(heard.ids.isEmpty()) << "an output is posted";
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(heard.ids, (QList<int>{1005}));
    heard.ids.clear();
    editor->setCurrentRect(nullptr);
    EXPECT_EQ(heard.ids, (QList<int>{1005})) << "no rect: the output's null is sent at once";
}

TEST_F(ProgramEditOutputsTest, TheRecordFrameIsAHiddenUnrotatableFrameOfTheEditorsWindow)
{
    panel->createRecordFrame4Stage(real);
    OvRenderRectBase *frame = real->recordFrame();
    ASSERT_NE(frame, nullptr);
    OvRenderEditWidget *editor = panel->editorOf(real);
    EXPECT_EQ(frame->name(), QStringLiteral("Frame[VideoRecordFrame]->Widnow[%1]").arg(editor->viewWindow()->name()));
    EXPECT_EQ(editor->editFlags(frame), 0xFFFB);
    EXPECT_EQ(frame->subFrame(OvRenderRectBase::Border)->frameProperty().borderColor, 0xFFECCAFEu);
    EXPECT_FALSE(frame->isVisible());
    panel->createRecordFrame4Stage(real);
    EXPECT_EQ(real->recordFrame(), frame) << "one record frame per stage";
}

TEST_F(ProgramEditOutputsTest, ThePreEditTabMarksAStageWithFiles)
{
    OvStageItem *preedit = OvStageManager::instance()->stage(OvStageItem::preeditGuid);
    EXPECT_FALSE(OvProgramEditWidget::hasFileMark());
    QImage tile(32, 18, QImage::Format_RGB32);
    tile.fill(Qt::red);
    const QString path = dir.filePath(QStringLiteral("mark.png"));
    tile.save(path);
    OvFileMediaItem picture(MT_Picture, createGuid(), path);
    picture.initialize();
    OvProgramItem edited(createGuid(), QStringLiteral("edited"));
    edited.setFromPreplan(createGuid(), 1);
    ASSERT_TRUE(edited.createProgCoreObj(StageTest::RealBinding::player()));
    edited.open(preedit, true);
    auto layer = edited.addLayer(createGuid(), QStringLiteral("l"), 0);
    st_ProgramFileInfoStru record = OvProgramSingleFile::newRecord(createGuid(), &picture);
    auto file = OvProgramFileKinds::makeFile(record, &picture, nullptr);
    ASSERT_TRUE(edited.addProgFile(layer.get(), file, true));
    // The layer announces its content (1262) as it gains and loses files.
    OvMsgEngine::instance()->sendMessage(1262, &edited, false);
    EXPECT_TRUE(OvProgramEditWidget::hasFileMark());
    EXPECT_TRUE(layer->removeFile(file.get()));
    EXPECT_FALSE(OvProgramEditWidget::hasFileMark()) << "the removal's own announcement clears it";
    edited.close();
}

TEST_F(ProgramEditOutputsTest, TabReachesEveryEnabledVisibleButtonAndEveryOtherSaysWhy)
{
    panel->show();
    QApplication::processEvents();
    QList<QWidget *> chain;
    QWidget *at = panel.get();
    for (int i = 0; i < 400; ++i) {
        at = at->nextInFocusChain();
        if (at == panel.get())
            break;
        if (at->isVisible() && at->isEnabled() && (at->focusPolicy() & Qt::TabFocus))
            chain.append(at);
    }
    for (QPushButton *button : panel->findChildren<QPushButton *>()) {
        if (!button->isVisible())
            continue;
        // Of an exclusive group Tab reaches the checked button; the arrow
        // keys move between the group's buttons.
        if (button->group() && button->group()->exclusive() && !button->isChecked())
            continue;
        if (button->isEnabled())
            EXPECT_TRUE(chain.contains(button)) << qPrintable(button->objectName() + " " + button->toolTip());
        else
            EXPECT_FALSE(button->toolTip().isEmpty()) << qPrintable(button->objectName());
    }
}

} // namespace

namespace {

TEST_F(ProgramEditOutputsTest, AModifiedScreenMovesAndRenamesItsFrames)
{
    st_MonitorInfoStru record = outputRecord(QStringLiteral("Before"), 0, QString(), false, 0);
    OvMonitorItem *screen = OvMonitorManager::instance()->addScreen(record);
    ASSERT_NE(screen, nullptr);
    record.name = QStringLiteral("After");
    record.position = rectAt(100, 200, 1280, 720);
    record.bNameHidden = true;
    // The output-modify command sends 1203 with the output once it changed.
    OvCMD::executeCommand(std::make_shared<CmdImpl::Monitor::Modify>(screen->getInfo().guid, record));
    QCoreApplication::sendPostedEvents();
    for (OvStageItem *on : {real, OvStageManager::instance()->stage(OvStageItem::preeditGuid)}) {
        OvRenderEditWidget *editor = panel->editorOf(on);
        const QList<OvRenderRectBase *> rects =
            editor->findEditRects([&](OvRenderRectBase *r) { return r->info().owner == screen; });
        ASSERT_EQ(rects.size(), 1);
        EXPECT_TRUE(StageTest::samePointRect(rects.first()->dstRect(), rectAt(100, 200, 1280, 720)));
        OvRenderRectFrame *border = rects.first()->subFrame(OvRenderRectBase::Border);
        EXPECT_EQ(border->frameText(0), QStringLiteral("After"));
        EXPECT_EQ(editor->rectCategory(rects.first()), OvProgramEditWidget::ScreenKind);
    }
}

} // namespace

namespace {

struct ProgramEditOutputPathTest : ProgramEditOutputsTest, ::testing::WithParamInterface<OutputPaths::Path>
{
};

// The output manager's own announcement frames a new or loaded output and
// its screen on both stages, once each; the Remove command takes the frames.
TEST_P(ProgramEditOutputPathTest, AnOutputAndItsScreenAreFramedOnBothStages)
{
    OutputPaths::makeOutputWithScreen(GetParam(), QStringLiteral("Out"), 1920);
    ASSERT_EQ(OvMonitorManager::instance()->monitorCount(), 1);
    ASSERT_EQ(OvMonitorManager::instance()->screenCount(), 1);
    OvMonitorItem *output = OvMonitorManager::instance()->monitors().first();
    OvMonitorItem *screen = OvMonitorManager::instance()->screens().first();
    const auto framesOf = [](OvRenderEditWidget *editor, OvMonitorItem *item) {
        return editor->findEditRects([item](OvRenderRectBase *r) { return r->info().owner == item; });
    };
    for (OvStageItem *on : {real, OvStageManager::instance()->stage(OvStageItem::preeditGuid)}) {
        OvRenderEditWidget *editor = panel->editorOf(on);
        ASSERT_NE(editor, nullptr);
        const QList<OvRenderRectBase *> outputFrames = framesOf(editor, output);
        ASSERT_EQ(outputFrames.size(), 1);
        EXPECT_EQ(editor->rectCategory(outputFrames.first()), OvProgramEditWidget::PlainOutputKind);
        const QList<OvRenderRectBase *> screenFrames = framesOf(editor, screen);
        ASSERT_EQ(screenFrames.size(), 1);
        EXPECT_EQ(editor->rectCategory(screenFrames.first()), OvProgramEditWidget::ScreenKind);
        EXPECT_TRUE(StageTest::samePointRect(screenFrames.first()->dstRect(), rectAt(1920, 0, 1920, 1080)));
    }
    OvMonitorCommands::runLocally(OvMonitorCommands::remove(screen->getInfo().guid));
    QCoreApplication::sendPostedEvents();
    for (OvStageItem *on : {real, OvStageManager::instance()->stage(OvStageItem::preeditGuid)}) {
        OvRenderEditWidget *editor = panel->editorOf(on);
        const QList<OvRenderRectBase *> screenFrames = editor->findEditRects(
            [editor](OvRenderRectBase *r) { return editor->rectCategory(r) == OvProgramEditWidget::ScreenKind; });
        EXPECT_TRUE(screenFrames.isEmpty());
        EXPECT_EQ(framesOf(editor, output).size(), 1) << "the output's frame stays";
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, ProgramEditOutputPathTest,
                         ::testing::Values(OutputPaths::Path::AddCommand, OutputPaths::Path::StoredLayout),
                         [](const auto &info) { return std::string(OutputPaths::nameOf(info.param)); });

} // namespace

// The marks shown from inside the output editor go when the editor closes,
// however it is closed; they would otherwise stay over the show.
TEST_F(ProgramEditOutputsTest, MarksShownInTheOutputEditorAreHiddenWhenItCloses)
{
    addOutput(outputRecord(QStringLiteral("O"), 0, QString(), false, 0));
    OvMonitorMarker *marker = OvMonitorMarker::instance();
    panel->show();
    auto *editButton = panel->findChild<QPushButton *>(QStringLiteral("btnMonitorEdit"));
    ASSERT_NE(editButton, nullptr);
    for (const char *closing : {"Escape", "Ok"}) {
        bool shownInside = false;
        OvDialogAutoAnswer answers;
        answers.run([&shownInside, closing, marker](QWidget *dialog) {
            ASSERT_TRUE(OvDialogAutoAnswer::click(dialog, QStringLiteral("btnDisplayMark")));
            shownInside = marker->isShowing();
            if (qstrcmp(closing, "Ok") == 0)
                OvDialogAutoAnswer::click(dialog, QStringLiteral("确认"));
            else
                OvDialogAutoAnswer::sendKey(dialog, Qt::Key_Escape);
        });
        editButton->click();
        EXPECT_EQ(answers.answered(), 1) << closing;
        EXPECT_TRUE(shownInside) << "the editor's mark button shows the marks (" << closing << ")";
        EXPECT_FALSE(marker->isShowing()) << "closed with " << closing;
        marker->hideMarks();
    }
}

namespace {

int openProjectState()
{
    return OvProjectState::Open;
}

TEST_F(ProgramEditOutputsTest, WithoutAnOutputTheStageTellsHowToAddOneAndTheNoteOpensTheScreenManagement)
{
    OvProjectStateProbe::install(openProjectState);
    panel->show();
    OvMsgEngine::instance()->sendMessage(1158, std::any(), false);
    QApplication::processEvents();
    OvAddOutputHint *hint = panel->addOutputHint();
    ASSERT_TRUE(hint->isVisible()) << "a project without outputs";
    EXPECT_TRUE(hint->text().contains(QStringLiteral("添加显示口")));
    // Over the stage's view, clear of the tools beside it, on a wide stage
    // and on the narrow one of a 1024 x 768 screen.
    for (const int width : {panel->width(), 410}) {
        panel->resize(width, panel->height());
        QApplication::processEvents();
        const QWidget *view = panel->renderEditWidget()->renderArea();
        const QRect viewArea(view->mapTo(panel.get(), QPoint(0, 0)), view->size());
        EXPECT_TRUE(viewArea.contains(hint->geometry())) << "laid over the stage's view at " << width;
    }

    OvDialogAutoAnswer answers;
    QString opened;
    answers.run([&](QWidget *dialog) {
        opened = dialog->windowTitle();
        OvDialogAutoAnswer::sendKey(dialog, Qt::Key_Escape);
    });
    QTest::mouseClick(hint, Qt::LeftButton, Qt::NoModifier, hint->rect().center());
    EXPECT_EQ(answers.answered(), 1);
    EXPECT_EQ(opened, QStringLiteral("屏幕管理")) << "the screen management, whose output list adds outputs";

    OvMonitorItem *output = addOutput(outputRecord(QStringLiteral("Hall"), 0, QString(), false, -1));
    EXPECT_FALSE(hint->isVisible()) << "an output exists";
    OvMonitorManager::instance()->removeMonitor(output);
    EXPECT_TRUE(hint->isVisible()) << "the last output removed";

    OvStageManager::instance()->setCurrentStage(OvStageManager::instance()->stage(OvStageItem::preeditGuid));
    OvMsgEngine::instance()->sendMessage(2106, std::any(), false);
    QApplication::processEvents();
    EXPECT_FALSE(hint->isVisible()) << "the pre-edit stage shows on no output";
    OvStageManager::instance()->setCurrentStage(real);
    OvMsgEngine::instance()->sendMessage(2106, std::any(), false);
    QApplication::processEvents();
    EXPECT_TRUE(hint->isVisible());

    OvProjectStateProbe::install(nullptr);
    OvMsgEngine::instance()->sendMessage(1160, std::any(), false);
    QApplication::processEvents();
    EXPECT_FALSE(hint->isVisible()) << "no project";
}

} // namespace
